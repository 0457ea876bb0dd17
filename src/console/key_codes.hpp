// Character codes of the keys the console gives a meaning to, as the PC keyboard sends them.
#pragma once

#include <cstdint>

namespace tallix::key {

inline constexpr std::uint8_t ctrl_a = 1;
inline constexpr std::uint8_t ctrl_d = 4;
inline constexpr std::uint8_t ctrl_f = 6;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrl_s = 19;
inline constexpr std::uint8_t ctrl_z = 26;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t ctrl_backslash = 28;  // the break, where a console delivers it

}  // namespace tallix::key
