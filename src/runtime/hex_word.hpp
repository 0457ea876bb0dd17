#pragma once

#include <cstdint>
#include <string>

namespace tallix {

// A 16-bit value as exactly four upper-case hexadecimal digits.
std::string HexWord(std::uint16_t value);

}  // namespace tallix
