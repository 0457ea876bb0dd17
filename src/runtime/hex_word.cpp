/*
 * Formats a 16-bit word in hexadecimal, filling from the right so leading zeros remain: 0x2F gives
 * "002F".
 */
#include "runtime/hex_word.hpp"

namespace tallix {

std::string HexWord(std::uint16_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    value = static_cast<std::uint16_t>(value >> 4);
  }
  return text;
}

}  // namespace tallix
