// A tmux pane read back cell by cell, colours included, and held against the screen the
// program should show: every cell's character, foreground, background and boldness.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.hpp"

namespace tallix::test {

// A colour as the pane holds it: 0..255 as the terminal numbers them, -1 for the terminal's own.
struct PaneCell {
  char32_t glyph = ' ';
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool other = false;  // any other attribute: dim, italic, underline, blink, reverse, hidden
  friend bool operator==(const PaneCell&, const PaneCell&) = default;
};

using PaneCells = std::vector<std::vector<PaneCell>>;

// What `capture-pane -p -e -N` prints, as `columns` cells per row; the SGR state carries on
// from row to row, as tmux writes it.
PaneCells parse_capture(const std::string& capture, int columns);

// How many colours the terminal type shows.
enum class Colours { sixteen, eight, none };

// The pane cell that shows a PC cell: on 16 colours the PC colour in ANSI order, on 8 colours
// a bright foreground as bold, without colours bold alone.
PaneCell expected_cell(const Cell& cell, Colours colours);

// The cells of `pane` that differ from `screen` within the top left `columns` x `rows`, and
// every cell outside the screen that is not blank, each as one line of text; at most `limit`.
std::vector<std::string> differences(const PaneCells& pane, const Screen& screen, Colours colours,
                                     std::size_t limit = 8);

// The text rows of a screen as a pane of `columns` x `rows` shows them at its top left, in
// UTF-8 without trailing blanks.
std::vector<std::string> visible_rows(const Screen& screen, int columns, int rows);

}  // namespace tallix::test
