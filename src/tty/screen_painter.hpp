// Brings the terminal from what it shows to a new screen: only the cells that differ go out,
// each in its own colours (blanks too, for a terminal erases in its background colour only),
// with the cheapest cursor move and the fewest colour changes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "console/screen.hpp"
#include "tty/cell_colour.hpp"

namespace tallix {

// The terminal's control strings, as terminfo gives them. Positions are counted from 0; a
// function left empty is a capability the terminal lacks.
struct TerminalControls {
  std::function<std::string(int row, int column)> move;
  std::function<std::string(int column)> move_in_row;
  std::function<std::string(int row)> move_in_column;
  std::function<std::string(int count)> move_right;
  std::string line_start;  // to column 0 of the same row
  std::string down;        // one row down; on the bottom row it would scroll
  std::string clear;       // the whole terminal, in its own colours; cursor to the top left
  std::string normal;      // every attribute off, the terminal's own colours
  std::string bold;
  std::function<std::string(short colour)> foreground;
  std::function<std::string(short colour)> background;
  // `character` written `count` times; for a run of one character only.
  std::function<std::string(char character, int count)> repeat;
  bool auto_margin = true;      // writing the last column moves to the next row...
  bool wrap_is_delayed = true;  // ...but only at the next character (no scroll at the corner)
};

class ScreenPainter {
 public:
  ScreenPainter(TerminalControls controls, ColourDepth depth, bool unicode);

  // The bytes that show `screen` at the top left of a terminal of `rows` x `columns`, as much
  // of it as fits, with the cursor where the screen has it.
  std::string paint(const Screen& screen, int rows, int columns);
  // The terminal's contents are unknown (a resize): the next paint clears and draws anew.
  void forget() { known_ = false; }
  // Attributes back to the terminal's own, for what comes after the program.
  std::string finish();

 private:
  struct Shown {
    char32_t glyph = ' ';
    CellColour colour;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  struct Position {
    int row = 0, column = 0;  // from 0
  };

  Shown wanted(const Cell& cell) const;
  bool scrolls_if_written(Position at) const;
  void move_to(std::string& out, Position target);
  std::optional<std::string> rewritten(int row, int from, int to) const;
  int run_length(const Screen& screen, Position from, int painted_columns) const;
  void put(std::string& out, Position at, const Shown& cell, int count);
  void set_colour(std::string& out, const CellColour& colour);
  Shown& shown(Position at) {
    return shown_[static_cast<std::size_t>(at.row * Screen::columns + at.column)];
  }
  const Shown& shown(Position at) const {
    return shown_[static_cast<std::size_t>(at.row * Screen::columns + at.column)];
  }

  TerminalControls controls_;
  ColourDepth depth_;
  bool unicode_;
  bool known_ = false;
  int terminal_rows_ = 0;
  int terminal_columns_ = 0;
  std::array<Shown, Screen::columns * Screen::rows> shown_{};
  // At the terminal's last column + 1 after a write into the last column, where the terminal
  // wraps at the next character.
  std::optional<Position> cursor_;
  std::optional<CellColour> colour_;  // unknown until the first clear
};

}  // namespace tallix
