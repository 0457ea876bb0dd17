// The program on the real platform: the operator's terminal, the files of the current
// directory, the system's date. Command-line arguments are not read.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "app/program.hpp"
#include "sys/clock.hpp"
#include "sys/file_system.hpp"
#include "tty/ncurses_terminal.hpp"

int main() {
  std::string report;
  int status = EXIT_FAILURE;
  try {
    tallix::NcursesTerminal terminal;
    tallix::PosixFileSystem files;
    tallix::SystemClock clock;
    status = tallix::run_tallix(terminal, files, clock,
                                [&report](std::string_view text) { report += text; });
  } catch (const std::exception& error) {  // no usable terminal, above all
    std::fprintf(stderr, "tallix: %s\n", error.what());
    return EXIT_FAILURE;
  }
  // The terminal is restored by now, so the report stands below the final screen.
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::fflush(stdout);
  return status;
}
