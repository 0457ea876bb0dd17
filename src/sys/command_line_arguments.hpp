// The words of the command line after the program's name, as UTF-8.
#pragma once

#include <string>
#include <vector>

namespace tallix {

// `argc` and `argv` as main() receives them. On Windows those are in the ANSI code page, which
// cannot hold every name, so the words are taken from the system's UTF-16 command line instead.
std::vector<std::string> command_line_arguments(int argc, char* argv[]);

}  // namespace tallix
