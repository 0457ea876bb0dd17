/*
 * Checks the exact bytes a ScreenPainter sends to turn the screen a terminal shows into a new one.
 * The controls spell out their own names, so an expected string reads as a list of moves, colours
 * and characters. The tests of updates paint a first screen, drop its bytes and compare the second
 * paint, which depends on the cells, colours and cursor the first one left behind. Screen
 * positions are 1-based with the column first, while the controls take 0-based numbers with the
 * row first.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tty/screen_painter.hpp"

namespace tallix {
namespace {

// Control strings that name themselves; {row,column} with 0-based numbers.
TerminalControls named_controls() {
  TerminalControls controls;
  controls.move = [](int row, int column) {
    return "{" + std::to_string(row) + "," + std::to_string(column) + "}";
  };
  controls.move_in_row = [](int column) { return "{," + std::to_string(column) + "}"; };
  controls.move_in_column = [](int row) { return "{" + std::to_string(row) + ",}"; };
  controls.line_start = "\r";
  controls.down = "\n";
  controls.move_right = [](int count) { return "{>" + std::to_string(count) + "}"; };
  controls.clear = "{clear}";
  controls.normal = "{n}";
  controls.bold = "{b}";
  controls.foreground = [](short colour) { return "{f" + std::to_string(colour) + "}"; };
  controls.background = [](short colour) { return "{g" + std::to_string(colour) + "}"; };
  // The count includes the character itself: 78 blanks are " {*78}", not a blank and 78 more.
  controls.repeat = [](char character, int count) {
    return std::string(1, character) + "{*" + std::to_string(count) + "}";
  };
  return controls;
}

// Leaves the cursor behind the text, so a caller that checks the final move must place the cursor
// again.
void write_at(Screen& screen, int column, int row, std::uint8_t attribute, std::string_view text) {
  screen.move_cursor(column, row);
  screen.set_attribute(attribute);
  for (char c : text) screen.put(static_cast<std::uint8_t>(c));
}

// A painter that has shown `before` on an 80x25 terminal.
struct Painted {
  explicit Painted(const Screen& before, ColourDepth depth = ColourDepth::sixteen,
                   TerminalControls controls = named_controls())
      : painter(std::move(controls), depth, true) {
    // The bytes are dropped; the call is there so that the next paint has a known screen to differ
    // from.
    painter.paint(before, 25, 80);
  }
  ScreenPainter painter;
};

TEST(ScreenPainter, FirstPaintClearsAndWritesEveryCellInItsOwnColour) {
  Screen screen;
  screen.clear();
  // Attribute 9 is 8 + 1, bright blue in PC order. Terminals give blue the 4 and red the 1, so it
  // goes out as 8 + 4 = 12; likewise 3 becomes 6 and 11 becomes 14.
  write_at(screen, 1, 1, 9, "ab");
  screen.move_cursor(1, 1);
  ScreenPainter painter(named_controls(), ColourDepth::sixteen, true);
  const std::string bytes = painter.paint(screen, 25, 80);
  // Light grey blanks are written, not left to the clear; row by row, each with its line start.
  std::string expected = "{n}{clear}{f12}{g0}ab{f7} {*78}";
  for (int row = 1; row < 25; ++row) expected += "\r\n {*80}";
  EXPECT_EQ(bytes, expected + "{0,0}");
  EXPECT_EQ(painter.paint(screen, 25, 80), "") << "nothing changed, nothing sent";
}

struct Piece {
  int column, row;
  std::uint8_t attribute;
  std::string_view text;
};

Screen with_pieces(Screen screen, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces)
    write_at(screen, piece.column, piece.row, piece.attribute, piece.text);
  // One resting place for the cursor makes the closing move the same {24,0} wherever the terminal
  // has 25 rows.
  screen.move_cursor(1, 25);
  return screen;
}

TEST(ScreenPainter, OnlyChangedCellsGoOutWithTheShortestMove) {
  const Screen before = with_pieces(Screen(), {{1, 5, 3, "   1 01/01/90"}});
  struct Change {
    const char* what;
    Screen after;
    std::string bytes;  // the cursor back to (1, 25) after each
  };
  // Moves compete by length. After column 4 the cursor is at 0-based column 4: reaching 12 takes
  // {>8}, a byte shorter than {,12}, while for 9 both forms have four bytes and the column form is
  // expected. Rewriting the two cells between columns 4 and 7 costs two bytes, less than either
  // move.
  const Change changes[] = {
      {"one cell, same colour", with_pieces(before, {{4, 5, 3, "2"}}), "{4,3}{f6}2{24,0}"},
      {"a blank in a colour of its own", with_pieces(before, {{1, 5, 11, " "}}),
       "{4,}{f14} {24,0}"},
      {"a gap of two alike is written again", with_pieces(before, {{4, 5, 3, "2"}, {7, 5, 3, "9"}}),
       "{4,3}{f6}2 09{24,0}"},
      {"a long gap is moved over", with_pieces(before, {{4, 5, 3, "2"}, {13, 5, 3, "9"}}),
       "{4,3}{f6}2{>8}9{24,0}"},
      {"a move along the row, never by tab stops",
       with_pieces(before, {{4, 5, 3, "2"}, {10, 5, 3, "7"}}), "{4,3}{f6}2{,9}7{24,0}"},
      {"the next row's start", with_pieces(before, {{13, 5, 3, "1"}, {1, 6, 3, "5"}}),
       "{4,12}{f6}1\r\n5{24,0}"},
      {"a run of one character repeated", with_pieces(before, {{1, 7, 3, "        "}}),
       "{6,}{f6} {*8}{24,0}"},
      {"a short run written out", with_pieces(before, {{1, 7, 3, "  "}}), "{6,}{f6}  {24,0}"},
  };
  for (const Change& change : changes)
    EXPECT_EQ(Painted(before).painter.paint(change.after, 25, 80), change.bytes) << change.what;
}

TEST(ScreenPainter, BoldOffAndTheTerminalsOwnColoursStartOverFromNormal) {
  Screen before;
  before.move_cursor(1, 25);
  Screen after = before;
  write_at(after, 1, 1, 11, "a");
  // Dropping from 11 to 3 turns bold off, which only {n} can do here. That also resets both
  // colours, so {g0} is sent again although the background did not change.
  write_at(after, 2, 1, 3, "b");
  after.move_cursor(1, 25);
  // With eight colours light cyan is bold cyan; plain cyan after it needs normal first.
  EXPECT_EQ(Painted(before, ColourDepth::eight).painter.paint(after, 25, 80),
            "{0,}{b}{f6}a{n}{f6}{g0}b{24,0}");
  // Without colours only bold is left.
  EXPECT_EQ(Painted(before, ColourDepth::none).painter.paint(after, 25, 80), "{0,}{b}a{n}b{24,0}");
}

TEST(ScreenPainter, TheLastColumnAndTheCorner) {
  Screen before;
  before.move_cursor(1, 1);
  // The cursor is left in row 25. On ten rows it is held to the last one, which is why the first
  // result ends with a bare \r from the corner to {9,0}.
  const Screen after = with_pieces(before, {{40, 3, 3, "x"}, {1, 4, 3, "y"}, {40, 10, 3, "z"}});
  // A terminal of 40x10 that wraps at the next character waits at the margin, near the next
  // row's start.
  auto painted = [&](const TerminalControls& controls, int rows, int columns) {
    ScreenPainter painter(controls, ColourDepth::sixteen, true);
    painter.paint(before, rows, columns);
    return painter.paint(after, rows, columns);
  };
  EXPECT_EQ(painted(named_controls(), 10, 40), "{2,39}{f6}x\r\ny{9,39}z\r");
  // One that wraps at once would scroll at the corner, which is left alone, and after the last
  // column its cursor is not trusted.
  TerminalControls at_once = named_controls();
  at_once.wrap_is_delayed = false;
  EXPECT_EQ(painted(at_once, 10, 40), "{2,39}{f6}x{3,0}y{9,0}");
  // In a wider terminal column 40 is no edge.
  EXPECT_EQ(painted(named_controls(), 30, 100), "{2,39}{f6}x\r\ny{9,39}z{24,0}");
}

TEST(ScreenPainter, SmallerTerminalShowsTheTopLeftAndForgetPaintsAnew) {
  Screen screen;
  write_at(screen, 1, 1, 3, "abc");
  write_at(screen, 1, 3, 3, "def");
  screen.move_cursor(10, 20);
  ScreenPainter painter(named_controls(), ColourDepth::sixteen, true);
  // The cursor at (10, 20) is held to the corner, {1,1}. The last blank leaves the terminal
  // waiting at the margin, so {,1} is sent to settle the column.
  EXPECT_EQ(painter.paint(screen, 2, 2), "{n}{clear}{f6}{g0}ab\r\n{f7}  {,1}");
  EXPECT_EQ(painter.paint(screen, 0, 0), "");
  painter.forget();
  const std::string full = painter.paint(screen, 25, 80);
  EXPECT_TRUE(full.starts_with("{n}{clear}{f6}{g0}abc{f7} {*77}\r\n")) << full;
  EXPECT_NE(full.find("def"), std::string::npos);
  EXPECT_TRUE(full.ends_with("{19,9}")) << full;
}

TEST(ScreenPainter, GlyphsAndTheEnd) {
  Screen before;
  before.move_cursor(1, 2);
  Screen after = before;
  write_at(after, 1, 1, 7, "\xB0\x82");
  after.move_cursor(1, 2);
  EXPECT_EQ(Painted(before).painter.paint(after, 25, 80), "{0,}\u2591\u00E9\r\n");
  ScreenPainter ascii(named_controls(), ColourDepth::sixteen, false);
  ascii.paint(before, 25, 80);
  const std::string bytes = ascii.paint(after, 25, 80);
  // Each glyph must shrink to one ASCII byte, or the columns after it would shift. Only the length
  // and the range are checked, not which character replaces it.
  EXPECT_EQ(bytes.size(), std::string_view("{0,}..\r\n").size()) << bytes;
  for (char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << bytes;
  // The first call resets the colours; a second has nothing left to undo and returns no bytes.
  EXPECT_EQ(ascii.finish(), "{n}");
  EXPECT_EQ(ascii.finish(), "");
}

}  // namespace
}  // namespace tallix
