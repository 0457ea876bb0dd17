/*
 * Finds the row for the prompt from the screen's cells and its cursor.
 */
#include "console/prompt_row.hpp"

#include <algorithm>

namespace tallix {

namespace {

bool visible(const Cell& cell) {
  const bool blank = cell.character == ' ' || cell.character == 0;
  // The mask 0x70 picks the background colour: a blank with attribute 0x17 is visible, one with
  // 0x07 is not.
  return !blank || (cell.attribute & 0x70) != 0;
}

bool row_in_use(const Screen& screen, int row) {
  for (int column = 1; column <= Screen::columns; ++column)
    if (visible(screen.cell(column, row))) return true;
  return false;
}

}  // namespace

int prompt_row(const Screen& screen) {
  // Stays 0 on an empty screen, where the cursor row is the result.
  int last_used = 0;
  for (int row = 1; row <= Screen::rows; ++row)
    if (row_in_use(screen, row)) last_used = row;
  return std::max(last_used + 1, screen.cursor_row());
}

}  // namespace tallix
