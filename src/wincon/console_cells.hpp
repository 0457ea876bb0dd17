// Screen cells as the Windows console holds them.
#pragma once

#include <windows.h>

#include <optional>

#include "console/screen.hpp"

namespace tallix {

// The glyph of the code page 437 byte, the control codes as blanks; the colour byte without
// the blink bit, which the program never sets.
CHAR_INFO console_cell(const Cell& cell);

// The columns (from 1) of a row from its first changed cell to its last one.
struct ColumnSpan {
  int first = 0;
  int last = 0;
  friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};
std::optional<ColumnSpan> changed_span(const Screen& shown, const Screen& wanted, int row);

}  // namespace tallix
