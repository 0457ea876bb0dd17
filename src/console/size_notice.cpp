/*
 * Tests whether the terminal can hold the screen and otherwise builds a screen with one line
 * naming both sizes, which `size_notice` centres.
 */
#include "console/size_notice.hpp"

#include <algorithm>

namespace tallix {

namespace {

std::string dimensions(TerminalSize size) {
  return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

}  // namespace

bool shows_screen(TerminalSize size) {
  return size.columns >= smallest_terminal.columns && size.rows >= smallest_terminal.rows;
}

std::string size_notice_text(TerminalSize size) {
  const std::string needed = dimensions(smallest_terminal), there = dimensions(size);
  std::string text = "The terminal is " + there + "; TALLIX needs at least " + needed + ".";
  // At 40x20 the full sentence has 51 characters, so the short form with 22 is used.
  if (static_cast<int>(text.size()) > size.columns) text = "Needs " + needed + ", has " + there;
  // Keeps at least one character, even for a width of zero or less.
  text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(size.columns, 1))));
  return text;
}

Screen size_notice(TerminalSize size) {
  const std::string text = size_notice_text(size);
  const int width = static_cast<int>(text.size());
  // The lower bound `width` keeps the starting column from falling below 1.
  const int columns = std::clamp(size.columns, width, Screen::columns);
  const int rows = std::clamp(size.rows, 1, Screen::rows);
  Screen notice;
  // For 40x20 and 22 characters this is column (40 - 22) / 2 + 1 = 10 and row 21 / 2 = 10.
  notice.move_cursor((columns - width) / 2 + 1, (rows + 1) / 2);
  for (char c : text) notice.put(static_cast<std::uint8_t>(c));
  return notice;
}

}  // namespace tallix
