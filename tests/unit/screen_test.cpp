/*
 * Drives a new Screen in each test through cursor moves, writes, clears and line ends, then reads
 * back its cells, cursor and trimmed rows. Columns run from 1 to 80 and rows from 1 to 25. A write
 * puts a character at the cursor and advances it, so the tests place the cursor first and check
 * where it ends up.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include "support/editor_run.hpp"

namespace tallix {
namespace {

using test::trimmed_row;

TEST(Screen, MoveCursorOutsideTheScreenDoesNothing) {
  Screen screen;
  screen.move_cursor(10, 4);
  // The first four pairs each miss one bound by one. Staying at 10, 4 shows that a bad move is
  // ignored whole, not clamped: 81 would otherwise give column 80.
  for (auto [column, row] : {std::pair{0, 4}, {81, 4}, {5, 0}, {5, 26}, {-1, -1}}) {
    screen.move_cursor(column, row);
    EXPECT_EQ(screen.cursor_column(), 10);
    EXPECT_EQ(screen.cursor_row(), 4);
  }
  screen.move_cursor(80, 25);
  EXPECT_EQ(screen.cursor_column(), 80);
  EXPECT_EQ(screen.cursor_row(), 25);
}

TEST(Screen, ClearBlanksInTheCurrentAttributeAndHomesTheCursor) {
  Screen screen;
  screen.move_cursor(40, 12);
  screen.put('x');
  screen.set_attribute(3);
  screen.clear();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(screen.cell(column, row), (Cell{' ', 3}));
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 1);
}

TEST(Screen, WritingColumnEightyWrapsAndALineEndThenLeavesAnEmptyRow) {
  Screen screen;
  screen.move_cursor(1, 10);
  // The 80th put wraps to row 11 at once, so the line end moves on from there to row 12.
  for (int i = 0; i < 80; ++i) screen.put('a');
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 11);
  screen.end_line();
  EXPECT_EQ(screen.cursor_row(), 12);
  EXPECT_EQ(trimmed_row(screen, 10), std::string(80, 'a'));
  EXPECT_EQ(trimmed_row(screen, 11), "");
}

TEST(Screen, LineEndOnTheBottomRowScrollsInTheCurrentAttribute) {
  Screen screen;
  for (int row = 1; row <= 25; ++row) {
    screen.move_cursor(1, row);
    screen.put(static_cast<std::uint8_t>('A' + row - 1));
  }
  screen.set_attribute(12);
  screen.move_cursor(5, 25);
  screen.end_line();
  EXPECT_EQ(trimmed_row(screen, 1), "B");
  EXPECT_EQ(trimmed_row(screen, 24), "Y");
  EXPECT_EQ(trimmed_row(screen, 25), "");
  EXPECT_EQ(screen.cell(1, 25).attribute, 12);
  EXPECT_EQ(screen.cell(1, 24).attribute, 7);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 25);
}

TEST(Screen, WritingTheLastCellScrollsToo) {
  Screen screen;
  screen.move_cursor(1, 1);
  screen.put('t');
  screen.move_cursor(80, 25);
  // Writing here wraps past the bottom, so the rows move up: 'z' ends in row 24 and 't' leaves the
  // top.
  screen.put('z');
  EXPECT_EQ(trimmed_row(screen, 1), "");
  EXPECT_EQ(screen.cell(80, 24).character, 'z');
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cursor_row(), 25);
}

}  // namespace
}  // namespace tallix
