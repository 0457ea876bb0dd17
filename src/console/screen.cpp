/*
 * Keeps the cells, the cursor and the current attribute in memory; every change of the cursor
 * leaves it inside the grid.
 */
#include "console/screen.hpp"

#include <algorithm>

namespace tallix {

Screen::Screen() {
  cells_.fill(Cell{});
}

void Screen::clear() {
  cells_.fill(Cell{' ', attribute_});
  column_ = 1;
  row_ = 1;
}

void Screen::move_cursor(int column, int row) {
  if (column < 1 || column > columns || row < 1 || row > rows) return;
  column_ = column;
  row_ = row;
}

void Screen::put(std::uint8_t character) {
  cells_[index(column_, row_)] = Cell{character, attribute_};
  // The wrap comes with the character in column 80, not with the one after it, so writing at (80,
  // 25) scrolls at once.
  if (++column_ > columns) {
    column_ = 1;
    line_feed();
  }
}

void Screen::end_line() {
  column_ = 1;
  line_feed();
}

void Screen::line_feed() {
  if (row_ < rows) {
    ++row_;
    return;
  }
  // Every row moves up by one, and the cursor stays on the last. Copying forwards suits the
  // overlap, as the target lies before the source.
  std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns, cells_.end(), Cell{' ', attribute_});
}

std::string Screen::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns; ++column)
    text += static_cast<char>(cell(column, row).character);
  return text;
}

}  // namespace tallix
