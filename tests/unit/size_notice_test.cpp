/*
 * Checks when the terminal is large enough for the screen and what is shown in its place when it
 * is not. shows_screen makes the decision, size_notice_text picks the wording that fits, and
 * size_notice places that text on an otherwise blank Screen. The table drives the last two
 * together, so text, position, cursor and colour are checked for the same size.
 */
#include "console/size_notice.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tallix {
namespace {

// Both dimensions must suffice, so 200x10 and 40x60 fail. 24 rows are enough although Screen has
// 25.
TEST(SizeNotice, EightyByTwentyFourAndLargerShowTheScreen) {
  for (const TerminalSize size :
       {TerminalSize{80, 24}, TerminalSize{80, 25}, TerminalSize{200, 60}})
    EXPECT_TRUE(shows_screen(size)) << size.columns << "x" << size.rows;
  for (const TerminalSize size : {TerminalSize{79, 24}, TerminalSize{80, 23}, TerminalSize{60, 20},
                                  TerminalSize{200, 10}, TerminalSize{40, 60}})
    EXPECT_FALSE(shows_screen(size)) << size.columns << "x" << size.rows;
}

struct NoticeCase {
  TerminalSize size;
  std::string text;
  int column, row;  // where the text starts
};

// Centred in what the terminal shows of the screen; the short form where the long one does not
// fit, cut where not even that fits.
TEST(SizeNotice, OneCentredLineWithTheSizeNeededAndTheSizeThere) {
  // The visible part is at most 80x25. The long text has 51 characters: at 60x20 it starts at (60
  // - 51) / 2 + 1 = column 5, row (20 + 1) / 2 = 10. At 40x60 the 22 characters of the short form
  // start at column 10, and the rows count as 25, giving row 13. Eight columns leave only its
  // first eight characters.
  const NoticeCase cases[] = {
      {{60, 20}, "The terminal is 60x20; TALLIX needs at least 80x24.", 5, 10},
      {{79, 24}, "The terminal is 79x24; TALLIX needs at least 80x24.", 15, 12},
      {{80, 23}, "The terminal is 80x23; TALLIX needs at least 80x24.", 15, 12},
      {{200, 9}, "The terminal is 200x9; TALLIX needs at least 80x24.", 15, 5},
      {{40, 60}, "Needs 80x24, has 40x60", 10, 13},
      {{8, 2}, "Needs 80", 1, 1},
  };
  for (const NoticeCase& c : cases) {
    const std::string name = std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows);
    EXPECT_EQ(size_notice_text(c.size), c.text) << name;
    const Screen notice = size_notice(c.size);
    const int width = static_cast<int>(c.text.size());
    // Columns count from 1 and string positions from 0, hence the - 1.
    EXPECT_EQ(notice.row_text(c.row).substr(c.column - 1, c.text.size()), c.text) << name;
    EXPECT_EQ(notice.cursor_row(), c.row) << name;
    EXPECT_EQ(notice.cursor_column(), c.column + width) << name;
    // Light grey on black, nothing else on the screen.
    std::string everything;
    bool grey = true;
    for (int row = 1; row <= Screen::rows; ++row) {
      everything += notice.row_text(row);
      for (int column = 1; column <= Screen::columns; ++column)
        grey = grey && notice.cell(column, row).attribute == 7;
    }
    EXPECT_TRUE(grey) << name;
    // The rows are joined into one string, so row 10, column 5 is index 9 * 80 + 4 = 724. Together
    // with the last non-blank position, 775 less one for 51 characters, this shows that nothing
    // stands outside the notice.
    EXPECT_EQ(everything.find_first_not_of(' '),
              static_cast<std::size_t>((c.row - 1) * Screen::columns + c.column - 1))
        << name;
    EXPECT_EQ(everything.find_last_not_of(' ') + 1,
              static_cast<std::size_t>((c.row - 1) * Screen::columns + c.column - 1 + width))
        << name;
  }
}

}  // namespace
}  // namespace tallix
