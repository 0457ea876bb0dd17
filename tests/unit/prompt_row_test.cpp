#include "console/prompt_row.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tallix {
namespace {

void write_at(Screen& screen, int column, int row, std::string_view text) {
  screen.move_cursor(column, row);
  for (char c : text) screen.put(static_cast<std::uint8_t>(c));
}

struct PromptCase {
  int text_row;  // 0: no text
  int cursor_column, cursor_row;
  int prompt_row;
};

TEST(PromptRow, BelowTheLastVisibleRowOrAtTheCursor) {
  const PromptCase cases[] = {
      {0, 1, 1, 1},     // nothing shown
      {10, 1, 11, 11},  // after a line end
      {3, 15, 3, 4},    // the cursor inside the last row with text
      {5, 1, 20, 20},   // the cursor lower than the text
      {25, 9, 25, 26},  // text on the bottom row
  };
  for (const PromptCase& c : cases) {
    Screen screen;
    if (c.text_row > 0) write_at(screen, 1, c.text_row, "Save changes? ");
    screen.move_cursor(c.cursor_column, c.cursor_row);
    EXPECT_EQ(prompt_row(screen), c.prompt_row) << "text on row " << c.text_row;
  }
}

TEST(PromptRow, BlanksShowOnlyOnAColouredBackground) {
  Screen screen;
  screen.set_attribute(0x03);
  write_at(screen, 1, 9, "   ");
  screen.move_cursor(1, 1);
  EXPECT_EQ(prompt_row(screen), 1);
  screen.set_attribute(0x10);
  write_at(screen, 1, 7, " ");
  screen.move_cursor(1, 1);
  EXPECT_EQ(prompt_row(screen), 8);
}

}  // namespace
}  // namespace tallix
