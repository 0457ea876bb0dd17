// The numbers typed into the table's entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallix {

// Blanks, an optional sign, then decimal digits or "$" and hexadecimal digits, to the end of
// the text; nullopt for anything else and for a number that does not fit in 32 bits.
std::optional<std::int32_t> parse_whole_number(std::string_view text);
// Whether the text has that form, whatever the size of its number.
bool has_whole_number_form(std::string_view text);
// Whether the text is blanks and at most a sign, which name no number.
bool is_blanks_and_sign(std::string_view text);

// The number of the text, 0 when it is not a whole number.
inline std::int32_t parse_number(std::string_view text) {
  return parse_whole_number(text).value_or(0);
}

}  // namespace tallix
