// Where the shell's prompt comes when the program has ended, so that the final screen stays
// readable above it.
#pragma once

#include "console/screen.hpp"

namespace tallix {

// The row after the last row with anything visible on it, or the cursor row if that is lower
// (a row number of 26 lies below the screen). A blank shows when its background is black.
int prompt_row(const Screen& screen);

}  // namespace tallix
