// The terminfo strings of the current ncurses terminal that the backend sends itself: ncurses
// reads the keys, the screen goes out through the painter.
#pragma once

#include <cstdio>

#include "tty/screen_painter.hpp"

namespace tallix {

bool can_address_cursor();

// The control strings of the terminal, their padding applied.
TerminalControls terminfo_controls();

// Back from the alternate screen at once, and never into it again: the program's final screen
// then stays in the terminal after the end, with the shell's prompt below it.
void leave_alternate_screen(std::FILE* output);

// Cursor to column 1 of `row` (counted from 0), the way the terminal wants it.
void put_cursor_at_row(std::FILE* output, int row);

}  // namespace tallix
