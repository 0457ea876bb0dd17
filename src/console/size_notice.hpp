// A terminal too small for the screen shows one line in its place, saying so.
#pragma once

#include <string>

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace tallix {

// Every row but the 25th, where only the cursor rests after a key or a line has been read.
inline constexpr TerminalSize smallest_terminal{Screen::columns, Screen::rows - 1};

bool shows_screen(TerminalSize size);

// The size needed and the size there is, in as many words as the width allows.
std::string size_notice_text(TerminalSize size);

// The notice centred in what a terminal of `size` shows of the screen (its top left 80x25 at
// most), the cursor after it.
Screen size_notice(TerminalSize size);

}  // namespace tallix
