// The PC keyboard's extended keys: the scan code each delivers after its 0, and the codes it
// delivers with Shift, Ctrl or Alt held down. Every terminal backend speaks them.
#pragma once

#include <cstdint>
#include <optional>

#include "console/terminal.hpp"

namespace tallix::pc {

inline constexpr std::uint8_t scan_ctrl_at = 3;  // Ctrl-@ delivers 0 and then 3
inline constexpr std::uint8_t scan_shift_tab = 15;

// One modifier counts at a time.
enum class Modifier { none, shift, alt, ctrl };

enum class CursorKey { home, up, page_up, left, right, end, down, page_down, insert, del };

// Shift leaves a cursor key as it is; Ctrl and Alt give other scan codes.
Key cursor_key(CursorKey key, Modifier modifier);
// F1 to F12; nullopt for any other number.
std::optional<Key> function_key(int number, Modifier modifier);

}  // namespace tallix::pc
