// One cell of a row as a reader hands it on, how a number is read from it in every format, and
// how a message shows it: never more than a short piece, whatever the input holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// What a reader holds of one row at most. A day's row has 16 cells, the longest 24 bytes (a
// date of 8 characters of 3 bytes in UTF-8; in JSON's escapes 48): a row or a cell past these
// is never a day, and the rest of it is not kept.
inline constexpr std::size_t most_cells = 64;
inline constexpr std::size_t longest_cell = 64;

struct InputCell {
  enum class Kind {
    text,        // a CSV cell or a JSON string
    number,      // a JSON number, `text` as JSON writes it
    null,        // JSON's null
    other,       // another JSON value, `text` saying which
    unreadable,  // `text` says why: a control character, a cell too long
  } kind = Kind::text;
  std::string text;
};

// The cell's number, read as E reads a typed number (blanks, a sign, decimal digits or $hex,
// within 32 bits): a JSON number by its text, so that 1e3 or 4294967695 reads in JSON exactly
// as the same text does in CSV. nullopt for anything else.
std::optional<std::int64_t> whole_number(const InputCell& cell);

// Text as a message quotes it: at most `characters`, then "...", a control character as JSON
// escapes it (C1's too) and a byte of no UTF-8 character as \xNN, so that no input makes a long
// line or drives the terminal.
inline constexpr std::size_t shown_characters = 40;
std::string shortened(std::string_view text, std::size_t characters = shown_characters);
// The same between double quotes.
std::string quoted(std::string_view text);
// The cell as a message shows it: a text quoted, a JSON value as JSON writes it.
std::string shown(const InputCell& cell);

}  // namespace tallix
