// PC colour bytes as a terminal can show them.
#pragma once

#include <cstdint>

namespace tallix {

// How many colours the terminal has: none (monochrome), the 8 ANSI colours, or 16 and more.
enum class ColourDepth { none, eight, sixteen };

// Colours as terminal colour numbers (ANSI order), -1 where the terminal has none.
struct CellColour {
  short foreground = -1;
  short background = -1;
  bool bold = false;
  friend bool operator==(const CellColour&, const CellColour&) = default;
};

// Foreground from the low four bits, background from the next three; the blink bit is ignored.
// The background is always explicit, so the screen looks the same on light and dark themes.
// With 8 colours a bright foreground shows as bold; without colours bold is all that is left.
CellColour cell_colour(std::uint8_t attribute, ColourDepth depth);

}  // namespace tallix
