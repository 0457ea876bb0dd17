#include "tty/cell_colour.hpp"

namespace tallix {

namespace {

// PC colours count blue as bit 0 and red as bit 2; ANSI colours the other way round.
short ansi_colour(int pc_colour) {
  return static_cast<short>((pc_colour & 0b1010) | (pc_colour & 1) << 2 | (pc_colour & 4) >> 2);
}

}  // namespace

CellColour cell_colour(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4 & 0x07;
  const bool bright = (foreground & 8) != 0;
  switch (depth) {
    case ColourDepth::sixteen:
      return {ansi_colour(foreground), ansi_colour(background), false};
    case ColourDepth::eight:
      return {ansi_colour(foreground & 7), ansi_colour(background), bright};
    case ColourDepth::none:
      break;
  }
  return {-1, -1, bright};
}

}  // namespace tallix
