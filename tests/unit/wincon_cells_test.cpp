/*
 * Checks how screen cells become Windows console cells, and which columns of a row have to be
 * written again. The span tests compare a shown screen with a changed copy, one row at a time.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "wincon/console_cells.hpp"

namespace tallix {
namespace {

struct CellCase {
  Cell cell;
  WCHAR glyph;
  WORD attributes;
};

// The top bit of the colour byte is dropped: 0xF7 becomes 0x77.
TEST(WinconCells, GlyphsOfCodePage437AndTheColourByteWithoutBlink) {
  const CellCase cases[] = {
      {{'A', 14}, L'A', 14},
      {{' ', 0x1F}, L' ', 0x1F},
      {{0xB1, 3}, L'\u2592', 3},
      {{0x82, 12}, L'\u00E9', 12},
      {{0xDB, 0x8E}, L'\u2588', 0x0E},  // blink off
      {{0xFA, 0xF7}, L'\u00B7', 0x77},
      {{7, 7}, L' ', 7},  // a control code shows blank
      {{0, 9}, L' ', 9},
  };
  for (const CellCase& c : cases) {
    const CHAR_INFO info = console_cell(c.cell);
    EXPECT_EQ(info.Char.UnicodeChar, c.glyph) << int{c.cell.character};
    EXPECT_EQ(info.Attributes, c.attributes) << int{c.cell.character};
  }
}

TEST(WinconCells, ChangedSpanRunsFromTheFirstChangedCellToTheLast) {
  Screen shown;
  shown.move_cursor(1, 5);
  for (char c : std::string("old text")) shown.put(static_cast<std::uint8_t>(c));

  Screen wanted = shown;
  EXPECT_EQ(changed_span(shown, wanted, 5), std::nullopt);
  wanted.move_cursor(80, 3);  // the cursor alone changes no cell
  EXPECT_EQ(changed_span(shown, wanted, 3), std::nullopt);

  wanted.move_cursor(2, 5);
  wanted.put('L');
  wanted.move_cursor(6, 5);
  wanted.put('T');
  // Columns 3 to 5 are unchanged but lie inside the span, since a row has one span at most.
  EXPECT_EQ(changed_span(shown, wanted, 5), (ColumnSpan{2, 6}));

  wanted.set_attribute(12);
  wanted.move_cursor(80, 25);
  // The scroll makes row 25 into row 24, so the coloured blank is found there, and the text of row
  // 5 is now in row 4.
  wanted.put(' ');  // only the colour differs (and the screen scrolls)
  EXPECT_EQ(changed_span(shown, wanted, 24), (ColumnSpan{80, 80}));
  EXPECT_EQ(changed_span(shown, wanted, 4), (ColumnSpan{1, 8})) << "the row scrolled up";
}

}  // namespace
}  // namespace tallix
