#include "import/input_cell.hpp"

#include "table/parse_number.hpp"

namespace tallix {

std::optional<std::int64_t> whole_number(const InputCell& cell) {
  if (cell.kind != InputCell::Kind::text && cell.kind != InputCell::Kind::number)
    return std::nullopt;
  return parse_whole_number(cell.text);
}

namespace {

// The bytes of the UTF-8 character at `at` that a terminal shows as a glyph, or 0 for a control
// character (C0, DEL, C1) or a byte of no valid character.
std::size_t glyph_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead < 0x20 || lead == 0x7F ? 0 : 1;
  const std::size_t length = (lead >> 5) == 0x6    ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return 0;  // C1
  return length;
}

}  // namespace

std::string shortened(std::string_view text, std::size_t characters) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string shown;
  std::size_t counted = 0;  // characters shown, an escape as the characters it takes
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t glyph = glyph_at(text, at);
    const auto byte = static_cast<unsigned char>(text[at]);
    // Anything else as JSON escapes a control character, or as \xNN a byte that is none.
    std::string piece = glyph > 0     ? std::string(text.substr(at, glyph))
                        : byte < 0x80 ? std::string("\\u00")
                                      : std::string("\\x");
    if (glyph == 0) piece.append(1, hex[byte >> 4]).append(1, hex[byte & 0xF]);
    counted += glyph > 0 ? 1 : piece.size();
    if (counted > characters) return shown + "...";
    shown += piece;
    at += glyph > 0 ? glyph : 1;
  }
  return shown;
}

std::string quoted(std::string_view text) {
  return '"' + shortened(text) + '"';
}

std::string shown(const InputCell& cell) {
  if (cell.kind == InputCell::Kind::text) return quoted(cell.text);
  return shortened(cell.text);
}

}  // namespace tallix
