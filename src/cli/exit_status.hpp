// The exit statuses of the commands, and the editor's where it finds no terminal. They keep
// clear of the editor's run-time error numbers (2 to 6, 12, 32, 100 to 162, 201) and of 255,
// its break, so a script can tell them apart.
#pragma once

#include <stdexcept>
#include <string>

namespace tallix::exit_status {

constexpr int success = 0;
constexpr int findings = 1;        // check: something to report
constexpr int usage = 64;          // an unknown command or option, or a bad value
constexpr int bad_data = 65;       // a file that reads but cannot be used as it is
constexpr int no_input = 66;       // a file or directory that cannot be opened
constexpr int no_terminal = 69;    // the editor: no terminal to run on
constexpr int cannot_create = 73;  // an output file that cannot be created
constexpr int io_error = 74;       // a read or a write that failed
constexpr int in_use = 75;         // totals --write while the editor runs: try again later

}  // namespace tallix::exit_status

namespace tallix {

// Ends a command: `message` ("FILE: reason") goes to standard error after "tallix: ".
struct CommandFailure : std::runtime_error {
  CommandFailure(int exit_status, const std::string& message)
      : std::runtime_error(message), status(exit_status) {}
  int status;
};

// "FILE: reason" with the system's text for `error`, the file named as the platform writes it.
std::string file_reason(const std::string& file, int error);

}  // namespace tallix
