// The operator's terminal on the platform the program is built for.
#pragma once

#ifdef _WIN32
#include "wincon/windows_console_terminal.hpp"
namespace tallix {
using PlatformTerminal = WindowsConsoleTerminal;
}
#else
#include "tty/ncurses_terminal.hpp"
namespace tallix {
using PlatformTerminal = NcursesTerminal;
}
#endif
