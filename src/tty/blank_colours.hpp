// The colour each cell of a row is shown in. A blank's foreground never shows, so a blank
// between two pieces of text of one colour takes that colour, and every other blank one plain
// colour on its background: ncurses, finding more cells alike, sends fewer colour changes and
// can clear to the end of a line. Text typed after a blank leaves the blank as it was.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.hpp"

namespace tallix {

// The plain colour of blanks: light grey on the background of `attribute`.
std::uint8_t plain_blank(std::uint8_t attribute);

std::array<std::uint8_t, Screen::columns> shown_attributes(const Screen& screen, int row);

}  // namespace tallix
