/*
 * Converts cells for the console and finds the part of a row that differs between two screens.
 */
#include "wincon/console_cells.hpp"

#include "data/cp437.hpp"

namespace tallix {

CHAR_INFO console_cell(const Cell& cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(cp437_glyph(cell.character));
  info.Attributes = static_cast<WORD>(cell.attribute & 0x7F);
  return info;
}

// Changes at columns 3 and 7 alone give {3, 7}; an unchanged row gives nullopt.
std::optional<ColumnSpan> changed_span(const Screen& shown, const Screen& wanted, int row) {
  std::optional<ColumnSpan> span;
  for (int column = 1; column <= Screen::columns; ++column) {
    if (shown.cell(column, row) == wanted.cell(column, row)) continue;
    if (!span) span = ColumnSpan{column, column};
    span->last = column;
  }
  return span;
}

}  // namespace tallix
