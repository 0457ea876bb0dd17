// A terminal screen as tmux prints it with `capture-pane -p -e`: text with SGR colour escapes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallix::screenshot {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// xterm's 256 colours in ANSI numbering, the first 16 as a VGA card shows them.
Rgb palette_colour(std::uint8_t index);

struct Cell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;  // palette indices
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row by row
  const Cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
};

// Decodes the UTF-8 capture onto a grid of the given size; text past the grid is dropped and
// cells it never reaches stay blank on black. Colours carry over from line to line, as tmux
// only prints their changes.
Screen parse_capture(std::string_view text, int columns, int rows);

}  // namespace tallix::screenshot
