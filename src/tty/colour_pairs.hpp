// The colour pairs of ncurses, made as colours are first used: a terminal may offer as few
// as 64, and the program needs only a handful.
#pragma once

#include <array>

#include "tty/cell_colour.hpp"

namespace tallix {

class ColourPairs {
 public:
  // The pair showing `colour`; 0 (the terminal's own colours) for no colour, or when the
  // terminal has no pair left.
  short pair_for(const CellColour& colour);

 private:
  std::array<short, 16 * 8> pairs_{};  // by foreground + 16 * background; 0 = not made yet
  short next_ = 1;
};

}  // namespace tallix
