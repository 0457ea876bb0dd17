// The number parser against a second, plainly written reading of the accepted form: blanks,
// an optional sign, then decimal digits or "$" and hexadecimal digits, to the end of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "table/parse_number.hpp"

namespace {

int digit_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Range by counting significant digits first, so the value is only ever formed when it fits
// in 64 bits: a different road to the limits than the product's running check.
std::optional<std::int32_t> reference(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool minus = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) minus = text[at++] == '-';
  const bool hex = at < text.size() && text[at] == '$';
  if (hex) ++at;
  if (at == text.size()) return std::nullopt;
  const int base = hex ? 16 : 10;
  for (std::size_t i = at; i < text.size(); ++i) {
    const int digit = digit_of(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
  }
  while (at + 1 < text.size() && text[at] == '0') ++at;
  if (text.size() - at > (hex ? 8u : 10u)) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = at; i < text.size(); ++i)
    value =
        value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit_of(text[i]));
  if (hex) {
    const auto pattern = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(minus ? ~pattern + 1u : pattern);
  }
  if (value > (minus ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(minus ? -static_cast<std::int64_t>(value)
                                         : static_cast<std::int64_t>(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = reference(text);
  if (tallix::parse_whole_number(text) != expected) std::abort();
  if (tallix::parse_number(text) != expected.value_or(0)) std::abort();
  return 0;
}
