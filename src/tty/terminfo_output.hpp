// The few terminfo strings the terminal backend sends itself, around what ncurses sends.
// Works on the current ncurses terminal.
#pragma once

#include <cstdio>

namespace tallix {

bool can_address_cursor();

// Back from the alternate screen at once, and never into it again: the program's final screen
// then stays in the terminal after the end, with the shell's prompt below it.
void leave_alternate_screen(std::FILE* output);

// Cursor to column 1 of `row` (counted from 0), the way the terminal wants it.
void put_cursor_at_row(std::FILE* output, int row);

}  // namespace tallix
