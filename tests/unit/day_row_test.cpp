/*
 * Checks the text of one day's row and how that row and the page header land on the console
 * screen. Expected rows are written out in full, while the two computed cells, percent active and
 * minutes per caller, are cut from formatted rows by position and compared with integer arithmetic
 * done here. The screen tests drive a real `Console` over a scripted terminal, draw the header or
 * fill rows first, then read back characters, colours and the cursor. `format_day_row` supplies
 * the expected text for the screen tests, so the literal rows checked earlier are what anchors
 * them.
 */
#include "console/page_rows.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "support/scripted_terminal.hpp"
#include "table/day_row.hpp"

namespace tallix {
namespace {

// The last line is the ruler. It is 79 characters long, as is a row with a full date and narrow
// values; the first line stops at 74 and the second at 78.
constexpr std::string_view header_lines[] = {
    "Days:        :Mins:    :     :#New:Tim/:Pub :Priv:Fed:   :    :     :    :",
    "Back:  Date  :Actv:Call:%Actv:User:User:Post:Post:Bck:Ers:#ULs:UL-k :#DLs:DL-k",
    "====:========:====:====:=====:====:====:====:====:===:===:====:=====:====:=====",
};

ShortDate date_of(std::string_view text) {
  ShortDate date;
  date.assign(text);
  return date;
}

// The record is taken by value, so the caller's copy keeps its date.
DayRecord redated(DayRecord record, std::string_view date) {
  record.date = date_of(date);
  return record;
}

// The two computed cells follow from these values: 1020 of 1440 minutes is 70.83, shown as 70.8,
// and 1020 minutes over 37 callers is 27.57, shown as 28.
DayRecord worked_example() {
  return DayRecord{.date = date_of("04/03/96"),
                   .active_minutes = 1020,
                   .callers = 37,
                   .new_users = 2,
                   .public_posts = 45,
                   .private_posts = 12,
                   .feedback = 1,
                   .errors = 0,
                   .uploads = 5,
                   .downloads = 48,
                   .upload_kbytes = 2150,
                   .download_kbytes = 18320};
}

// Feedback wider than its cell of 4 makes the row 80 characters long.
DayRecord eighty_wide() {
  DayRecord record = worked_example();
  record.feedback = 65535;
  return record;
}

// The row of `worked_example()` under label 3, which several cases below reuse.
constexpr std::string_view worked_row =
    "   3 04/03/96 1020   37  70.8    2   28   45   12   1   0    5  2150   48 18320";

// The product's row, cut where the cells meet: each piece in its place.
TEST(DayRow, WorkedExamplePieceByPiece) {
  // Except for the lone blank after the label and the date itself, a piece includes its leading
  // padding. The widths add up to 4+1+8+5+5+6+5+5+5+5+4+4+5+6+5+6 = 79.
  const std::vector<std::string_view> pieces = {
      "   3",  " ",     "04/03/96", " 1020", "   37", "  70.8", "    2", "   28",
      "   45", "   12", "   1",     "   0",  "    5", "  2150", "   48", " 18320"};
  const std::string row = format_day_row(worked_example(), 3);
  std::size_t at = 0;
  for (std::string_view piece : pieces) {
    EXPECT_EQ(row.substr(at, piece.size()), piece) << "at " << at;
    at += piece.size();
  }
  // Without this, extra characters after the last piece would go unnoticed by the loop.
  EXPECT_EQ(at, row.size());
  EXPECT_EQ(row, worked_row);
  EXPECT_EQ(row.size(), 79u);
}

// Each ":" of the ruler the header draws stands over the blank that opens a cell of the row,
// right after the last character of the cell before it.
TEST(DayRow, RulerMarksTheCellsOfAFullDateRow) {
  test::ScriptedTerminal terminal{test::KeyScript{}};
  Console console{terminal};
  draw_page_header(console);
  const std::string ruler = console.screen().row_text(3);
  const std::string row = format_day_row(worked_example(), 3);
  int marks = 0;
  for (std::size_t at = 0; at < ruler.size(); ++at) {
    if (ruler[at] != ':') continue;
    SCOPED_TRACE(at);
    ++marks;
    EXPECT_EQ(row[at], ' ');
    // Reading `at - 1` needs a mark that is not in the first position; the ruler's first ":" is at
    // index 4.
    EXPECT_NE(row[at - 1], ' ');
  }
  // A blank or misread ruler would skip every check in the loop and pass, so the number of marks
  // is pinned too.
  EXPECT_EQ(marks, 14);
}

TEST(DayRow, Texts) {
  DayRecord long_length = worked_example();
  // The length claims more than the eight characters of a full date; the row must still come out
  // exactly as `worked_row`.
  long_length.date.length = 12;
  // Values too wide for their cells are never cut but lengthen the row: feedback and errors by 1
  // each, the upload kilobytes by 4 (10 digits in a cell of 6), so 79 + 6 = 85.
  const DayRecord maximal{.date = date_of("04/07/96"),
                          .active_minutes = 65535,
                          .callers = 1,
                          .new_users = 65535,
                          .public_posts = 65535,
                          .private_posts = 65535,
                          .feedback = 65535,
                          .errors = 65535,
                          .uploads = 65535,
                          .downloads = 65535,
                          .upload_kbytes = 2147483647,
                          .download_kbytes = -5};
  const struct {
    const char* name;
    DayRecord record;
    std::int32_t label;
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"all zero, empty date",
       {},
       0,
       "   0 00/00/00    0    0   0.0    0    0    0    0   0   0    0     0    0     0",
       79},
      {"short date pulls left", redated(worked_example(), "3/9/96"), 3,
       "   3 3/9/96 1020   37  70.8    2   28   45   12   1   0    5  2150   48 18320", 77},
      {"length byte past 8", long_length, 3, worked_row, 79},
      {"65535 minutes fill their cell",
       DayRecord{.date = date_of("04/03/96"), .active_minutes = 65535}, 1,
       "   1 04/03/9665535    04551.0    0    0    0    0   0   0    0     0    0     0", 79},
      {"wide feedback pushes right", eighty_wide(), 3,
       "   3 04/03/96 1020   37  70.8    2   28   45   1265535   0    5  2150   48 18320", 80},
      {"wide label pushes right", worked_example(), 10000,
       "10000 04/03/96 1020   37  70.8    2   28   45   12   1   0    5  2150   48 18320", 80},
      {"negative label", worked_example(), -1,
       "  -1 04/03/96 1020   37  70.8    2   28   45   12   1   0    5  2150   48 18320", 79},
      {"wide row", maximal, 1234,
       "1234 04/07/9665535    14551.065535655356553565535655356553565535214748364765535    -5", 85},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_day_row(c.record, c.label), c.text);
    // Tests the literal itself, so that a miscounted blank in the expected text shows up as such.
    EXPECT_EQ(c.text.size(), c.length);
  }
}

// The %Actv and Tim/User cells of a row with a full date and narrow values.
struct ComputedCells {
  std::string active_percent;
  std::string minutes_per_caller;
};

// Formats a row with label 0 and all other counts zero, then cuts out the two cells. The offsets
// hold only while everything before them keeps its width: label 4, blank 1, date 8, minutes 5 and
// callers 5 make 23; %Actv 6 and new users 5 bring it to 34.
ComputedCells computed_cells(std::uint16_t minutes, std::uint16_t callers) {
  const std::string row = format_day_row(
      DayRecord{.date = date_of("04/03/96"), .active_minutes = minutes, .callers = callers}, 0);
  return {row.substr(23, 6), row.substr(34, 5)};
}

// `text` must be no longer than `width`: the subtraction is unsigned and would wrap to a huge
// count. The widest percentage used here, "4551.0", just fits its 6.
std::string right_aligned(std::string text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// `tenths` as the %Actv cell shows it.
std::string percent_cell(std::uint64_t tenths) {
  return right_aligned(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), 6);
}

TEST(DayRow, ComputedCellsAtTheEdges) {
  const struct {
    std::uint16_t minutes, callers;
    const char* active_percent;
    const char* minutes_per_caller;
  } cases[] = {
      {1020, 0, "  70.8", "    0"},       // no callers
      {0, 5, "   0.0", "    0"},          // no minutes
      {18, 4, "   1.3", "    5"},         // 1.25 and 4.5 round up
      {1, 1, "   0.1", "    1"},          // 0.0694
      {1440, 1, " 100.0", " 1440"},       // the whole day
      {65535, 65535, "4551.0", "    1"},  // a %Actv that fills its cell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minutes << " / " << c.callers);
    const ComputedCells cells = computed_cells(c.minutes, c.callers);
    EXPECT_EQ(cells.active_percent, c.active_percent);
    EXPECT_EQ(cells.minutes_per_caller, c.minutes_per_caller);
  }
}

// Exact value minutes / 1440 × 100 = 25 × minutes / 36 tenths.
TEST(DayRow, ActivePercentRoundsToNearestAwayFromHalves) {
  // The counter is wider than the 16-bit field on purpose; a `std::uint16_t` would wrap after
  // 65535 and the loop would not end.
  for (std::uint64_t minutes = 0; minutes <= 65535; ++minutes) {
    // Doubling keeps the rounding in whole numbers: tenths are 50 × minutes / 72, and adding 36
    // before dividing rounds to nearest with halves up. For 1020 minutes, 51036 / 72 gives 708,
    // shown as 70.8.
    const std::uint64_t twice_tenths = 50 * minutes;
    const std::uint64_t nearest = (twice_tenths + 36) / 72;
    const std::string shown = computed_cells(static_cast<std::uint16_t>(minutes), 0).active_percent;
    if (twice_tenths % 72 == 36) {  // an exact half: either neighbour, pinned below up to 100
      if (shown != percent_cell(nearest)) {
        ASSERT_EQ(shown, percent_cell(nearest - 1)) << minutes;
      }
    } else {
      ASSERT_EQ(shown, percent_cell(nearest)) << minutes;
    }
  }
}

TEST(DayRow, ActivePercentHalvesUpToAHundred) {
  int halves = 0;
  // Halves recur every 36 minutes from 18 on: 50 × 18 = 900 leaves 36 modulo 72, and a step of 36
  // minutes adds 1800, which is 25 × 72. Up to 1440 that makes 40, the last at 1422.
  for (std::uint64_t minutes = 18; minutes <= 1440; minutes += 36, ++halves) {
    const std::uint64_t up = (50 * minutes + 36) / 72;
    // These two halves go down, to 26.2 and 58.7, while the other 38 go up; the expectation
    // follows the formatter and not one rounding rule.
    const bool down = minutes == 378 || minutes == 846;  // 26.25 and 58.75
    EXPECT_EQ(computed_cells(static_cast<std::uint16_t>(minutes), 0).active_percent,
              percent_cell(down ? up - 1 : up))
        << minutes;
  }
  EXPECT_EQ(halves, 40);
  EXPECT_EQ(computed_cells(1422, 0).active_percent, "  98.8");
}

TEST(DayRow, MinutesPerCallerRoundsToNearestAwayFromHalves) {
  for (std::uint64_t minutes = 0; minutes <= 1440; ++minutes) {
    // Starts at 1 because the formula below divides by `callers`; a day without callers is covered
    // by the edge cases above.
    for (std::uint64_t callers = 1; callers <= 200; ++callers) {
      // Rounds to nearest with halves up in whole numbers: 18 minutes over 4 callers gives (36 +
      // 4) / 8 = 5.
      const std::uint64_t nearest = (2 * minutes + callers) / (2 * callers);
      const bool half = (2 * minutes) % (2 * callers) == callers;
      // A half with `nearest` equal to 10 is 9.5 and is still checked; 10.5 gives 11 and is the
      // first one skipped.
      if (half && nearest > 10) continue;  // from 10 up a half may go either way
      ASSERT_EQ(
          computed_cells(static_cast<std::uint16_t>(minutes), static_cast<std::uint16_t>(callers))
              .minutes_per_caller,
          right_aligned(std::to_string(nearest), 5))
          << minutes << " / " << callers;
    }
  }
}

// Pins halves that the sweep above skips. They follow neither half-up nor half-to-even: 10.5 shows
// 10 and 11.5 shows 11, but 12.5 shows 13 and 22.5 shows 23.
TEST(DayRow, MinutesPerCallerHalvesFromTen) {
  const struct {
    std::uint16_t minutes, callers;
    const char* cell;
  } cases[] = {
      {21, 2, "   10"}, {42, 4, "   10"}, {23, 2, "   11"}, {25, 2, "   13"}, {45, 2, "   23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minutes << " / " << c.callers);
    EXPECT_EQ(computed_cells(c.minutes, c.callers).minutes_per_caller, c.cell);
  }
}

// Gives each test a fresh console and terminal. Rows and columns count from 1, as on the screen,
// so loops over them start there.
class DayRowScreen : public testing::Test {
 protected:
  const Screen& screen() const { return console_.screen(); }

  // Leaves the cursor moved and `attribute` set, so a test must set both again before it writes
  // what it wants to check.
  void fill_row(int row, char character, std::uint8_t attribute) {
    console_.move_cursor(1, row);
    console_.set_text_attribute(attribute);
    console_.write_text(std::string(Screen::columns, character));
  }

  // Looks only at the columns that `text` covers: what stands to the right is not checked, and an
  // empty `text` checks nothing. The colour check stops at the first wrong cell, but the calling
  // test goes on.
  void expect_row(int row, std::string_view text, std::uint8_t attribute) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(screen().row_text(row).substr(0, text.size()), text);
    for (int column = 1; column <= static_cast<int>(text.size()); ++column)
      ASSERT_EQ(screen().cell(column, row).attribute, attribute) << "column " << column;
  }

  // Must stay declared before `console_`, which is constructed from it; members are initialised in
  // order of declaration.
  test::ScriptedTerminal terminal_{test::KeyScript{}};
  Console console_{terminal_};
};

TEST_F(DayRowScreen, HeaderClearsTheScreenAndLeavesTheCursorOnRowFour) {
  // Dirties the screen so that clearing can be seen. The bottom row is left out, since a full row
  // carries the cursor on to the row below.
  for (int row = 1; row < Screen::rows; ++row) fill_row(row, '#', colour::light_red);
  // The colour set before the call is the one the cleared cells must have; the header's own yellow
  // and white may show only under its text.
  console_.set_text_attribute(colour::light_grey);
  draw_page_header(console_);

  const std::uint8_t colours[] = {colour::yellow, colour::yellow, colour::white};
  for (int line = 0; line < 3; ++line) {
    expect_row(line + 1, header_lines[line], colours[line]);
    const int length = static_cast<int>(header_lines[line].size());
    for (int column = length + 1; column <= Screen::columns; ++column)
      ASSERT_EQ(screen().cell(column, line + 1), (Cell{' ', colour::light_grey}));
  }
  for (int row = 4; row <= Screen::rows; ++row)
    EXPECT_EQ(screen().row_text(row), std::string(Screen::columns, ' ')) << row;
  EXPECT_EQ(screen().cursor_column(), 1);
  EXPECT_EQ(screen().cursor_row(), 4);
  EXPECT_EQ(screen().attribute(), colour::white);
}

TEST_F(DayRowScreen, APageOfRowsInTheCallersColour) {
  draw_page_header(console_);
  // Set after the header, which leaves the attribute white. The rows must take this colour and
  // leave it in force.
  console_.set_text_attribute(colour::cyan);
  std::vector<std::string> expected;
  for (int label = 14; label >= 0; --label) {
    // Labels 10, 5 and 0 have no date, so undated rows stand between dated ones.
    const bool undated = label % 5 == 0;
    DayRecord buffer{.date = undated ? ShortDate{} : date_of("04/03/96"),
                     .active_minutes = static_cast<std::uint16_t>(100 * label)};
    // Formatted before the write, while an undated record is still empty: `write_day_row` puts
    // "00/00/00" into the caller's record, as the checks below require.
    expected.push_back(format_day_row(buffer, label));
    write_day_row(console_, buffer, label);
    EXPECT_EQ(buffer.date.length, 8);
    EXPECT_EQ(buffer.date.text(), undated ? "00/00/00" : "04/03/96");
  }
  for (int row = 4; row <= 18; ++row)
    expect_row(row, expected[static_cast<std::size_t>(row - 4)], colour::cyan);
  EXPECT_EQ(screen().cursor_column(), 1);
  EXPECT_EQ(screen().cursor_row(), 19);
  EXPECT_EQ(screen().attribute(), colour::cyan);
}

// A row of exactly 80 characters fills its screen row and ends at column 1 of the next, with no
// empty row after it; a longer row runs on into the next row and ends the line there.
TEST_F(DayRowScreen, RowsOfEightyCharactersTakeOneRowLongerOnesTwo) {
  // 79 characters plus 1 for feedback and 4 for each of the two kilobyte cells make 88, so 8 run
  // on into row 5 and the next row is 6.
  const DayRecord wider{.date = date_of("04/07/96"),
                        .callers = 1,
                        .feedback = 65535,
                        .upload_kbytes = 2147483647,
                        .download_kbytes = -123456789};
  const struct {
    DayRecord record;
    std::int32_t label;
    int next_row;
  } cases[] = {{eighty_wide(), 3, 5}, {worked_example(), 12345, 5}, {wider, 3, 6}};
  for (const auto& c : cases) {
    // A copy, because `write_day_row` may change the record it is given and the cases are const.
    DayRecord record = c.record;
    const std::string text = format_day_row(record, c.label);
    SCOPED_TRACE(text.size());
    // Drawn again for each case, to clear the rows of the one before and put the cursor back on
    // row 4.
    draw_page_header(console_);
    console_.set_text_attribute(colour::cyan);
    write_day_row(console_, record, c.label);
    expect_row(4, text.substr(0, Screen::columns), colour::cyan);
    // For 80 characters this part is empty and checks nothing; the search below then covers the
    // whole of row 5 and proves it blank.
    expect_row(5, text.substr(Screen::columns), colour::cyan);
    EXPECT_EQ(screen().row_text(5).find_first_not_of(' ', text.size() - Screen::columns),
              std::string::npos);
    EXPECT_EQ(screen().cursor_column(), 1);
    EXPECT_EQ(screen().cursor_row(), c.next_row);
  }
}

TEST_F(DayRowScreen, CellsRightOfAShortRowKeepWhatTheyHeld) {
  fill_row(20, 'x', colour::light_red);
  // `fill_row` has carried the cursor past row 20, so it is brought back to write over the filled
  // cells.
  console_.move_cursor(1, 20);
  console_.set_text_attribute(colour::light_red);
  DayRecord buffer = redated(worked_example(), "3/9/96");
  write_day_row(console_, buffer, 3);
  // The date "3/9/96" is two characters short, so the row has 77 and the last three of the 80
  // cells keep their "x".
  EXPECT_EQ(screen().row_text(20), format_day_row(buffer, 3) + "xxx");
  EXPECT_EQ(screen().cursor_row(), 21);
}

}  // namespace
}  // namespace tallix
