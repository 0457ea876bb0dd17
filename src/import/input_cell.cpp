#include "import/input_cell.hpp"

#include "table/parse_number.hpp"

namespace tallix {

std::optional<std::int64_t> whole_number(const InputCell& cell) {
  if (cell.kind != InputCell::Kind::text && cell.kind != InputCell::Kind::number)
    return std::nullopt;
  return parse_whole_number(cell.text);
}

std::string shortened(std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool continues = (byte & 0xC0) == 0x80;  // a later byte of a UTF-8 sequence
    if (!continues && characters++ == shown_characters) return shown + "...";
    if (byte < 0x20 || byte == 0x7F)
      shown.append("\\u00").append(1, hex[byte >> 4]).append(1, hex[byte & 0xF]);
    else
      shown += static_cast<char>(byte);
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
