/*
 * Reads a typed number in two steps: strip_sign removes the blanks and the sign, then digits adds
 * up the rest in decimal or, after "$", in hexadecimal. The form checks use the same helpers, so a
 * caller can tell a malformed text from a number that is merely too large.
 */
#include "table/parse_number.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tallix {

namespace {

std::optional<unsigned> digit_value(char c, unsigned base) {
  unsigned value;
  if (c >= '0' && c <= '9') {
    value = static_cast<unsigned>(c - '0');
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = static_cast<unsigned>(c - 'A' + 10);
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = static_cast<unsigned>(c - 'a' + 10);
  } else {
    return std::nullopt;
  }
  return value;
}

// The digits up to the end of the text, or nullopt when there are none, another character
// follows, or the value passes `limit`.
std::optional<std::uint64_t> digits(std::string_view text, unsigned base, std::uint64_t limit) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const auto digit = digit_value(c, base);
    if (!digit) return std::nullopt;
    // The limits passed in fit in 32 bits and value is checked after each digit, so this step
    // cannot overflow 64 bits however long the text is.
    value = value * base + *digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

// The text after its leading blanks and its sign; whether the sign was "-".
bool strip_sign(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = !text.empty() && text.front() == '-';
  // One sign at most is removed: "--5" leaves "-5", which then fails as digits.
  if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
  return negative;
}

}  // namespace

bool has_whole_number_form(std::string_view text) {
  strip_sign(text);
  const unsigned base = !text.empty() && text.front() == '$' ? 16 : 10;
  if (base == 16) text.remove_prefix(1);
  // The empty test rejects a lone "$" or sign, which all_of would accept.
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [base](char c) { return digit_value(c, base).has_value(); });
}

bool is_blanks_and_sign(std::string_view text) {
  strip_sign(text);
  return text.empty();
}

std::optional<std::int32_t> parse_whole_number(std::string_view text) {
  const bool negative = strip_sign(text);
  if (!text.empty() && text.front() == '$') {
    // Hexadecimal digits name a 32-bit pattern, so "$FFFFFFFF" is -1, and so is "-$1".
    const auto value = digits(text.substr(1), 16, 0xFFFFFFFFu);
    if (!value) return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(*value);
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }
  // The negative range reaches one further. 2147483648 has no positive 32-bit signed form, hence
  // the negation in 64 bits below.
  const auto value = digits(text, 10, negative ? 2147483648u : 2147483647u);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(negative ? 0 - static_cast<std::int64_t>(*value)
                                            : static_cast<std::int64_t>(*value));
}

}  // namespace tallix
