/*
 * Works out a row's display attributes from left to right, one run of blanks or one character of
 * text at a time, carrying the attribute of the last text along.
 */
#include "tty/blank_colours.hpp"

#include <optional>

namespace tallix {

namespace {

constexpr std::uint8_t background_bits = 0x70;
constexpr std::uint8_t light_grey = 7;

bool blank(const Cell& cell) {
  return cell.character == ' ' || cell.character == 0;
}

}  // namespace

// Drops the foreground and the top bit: 0x9E becomes 0x17.
std::uint8_t plain_blank(std::uint8_t attribute) {
  return static_cast<std::uint8_t>((attribute & background_bits) | light_grey);
}

std::array<std::uint8_t, Screen::columns> shown_attributes(const Screen& screen, int row) {
  std::array<std::uint8_t, Screen::columns> shown{};
  std::optional<std::uint8_t> text_before;
  int column = 1;
  while (column <= Screen::columns) {
    int end = column;  // past the run of blanks (or the one character) from `column`
    while (end <= Screen::columns && blank(screen.cell(end, row))) ++end;
    // No blank here: text keeps its own attribute and becomes the left neighbour of the next run.
    if (end == column) {
      text_before = screen.cell(column, row).attribute;
      shown[static_cast<std::size_t>(column - 1)] = *text_before;
      ++column;
      continue;
    }
    // A run that touches either edge of the row has text on one side at most, so it does not
    // count.
    const bool between_alike =
        text_before && end <= Screen::columns && screen.cell(end, row).attribute == *text_before;
    for (; column < end; ++column) {
      const std::uint8_t own = screen.cell(column, row).attribute;
      const bool same_background = (own & background_bits) == (*text_before & background_bits);
      shown[static_cast<std::size_t>(column - 1)] =
          between_alike && same_background ? *text_before : plain_blank(own);
    }
  }
  return shown;
}

}  // namespace tallix
