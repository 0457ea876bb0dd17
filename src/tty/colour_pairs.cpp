/*
 * Looks a colour up in a table and defines its ncurses pair on the first request.
 */
#include "tty/colour_pairs.hpp"

#include <curses.h>

#include <cstddef>

namespace tallix {

short ColourPairs::pair_for(const CellColour& colour) {
  if (colour.foreground < 0 || colour.background < 0) return 0;
  short& pair = pairs_[static_cast<std::size_t>(colour.foreground + 16 * colour.background)];
  // A failed attempt leaves the entry 0, so the next request tries again.
  if (pair == 0 && next_ < COLOR_PAIRS &&
      init_pair(next_, colour.foreground, colour.background) == OK)
    pair = next_++;
  return pair;
}

}  // namespace tallix
