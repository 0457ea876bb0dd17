// The program on the real platform: the operator's terminal, the files of the current
// directory, the system's date. With a command on the command line it needs no terminal.
#include <cstdio>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/run_command_line.hpp"
#include "sys/clock.hpp"
#include "sys/command_line_arguments.hpp"
#include "sys/file_system.hpp"

#ifndef TALLIX_WITHOUT_TERMINAL
#include "platform_terminal.hpp"
#endif

namespace {

#ifdef TALLIX_WITHOUT_TERMINAL
// A build without a terminal (TALLIX_TERMINAL=OFF) runs the commands only.
int run_editor(tallix::FileSystem&, const tallix::DriveMap&) {
  std::fputs("tallix: this build has no terminal; give it a command (see tallix --help)\n", stderr);
  return tallix::exit_status::no_terminal;
}
#else
int run_editor(tallix::FileSystem& files, const tallix::DriveMap& drives) {
  std::string report;
  int status = 0;
  try {
    tallix::PlatformTerminal terminal;
    tallix::SystemClock clock;
    status = tallix::run_tallix(
        terminal, files, clock, [&report](std::string_view text) { report += text; }, drives);
  } catch (const std::exception& error) {  // no usable terminal, above all
    std::fprintf(stderr, "tallix: %s\n", error.what());
    return tallix::exit_status::no_terminal;
  }
  // The terminal is restored by now, so the report stands below the final screen.
  std::fwrite(report.data(), 1, report.size(), stdout);
  std::fflush(stdout);
  return status;
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args = tallix::command_line_arguments(argc, argv);
  tallix::PlatformFileSystem files;
  tallix::DescriptorBuffer out_buffer(files, 1), err_buffer(files, 2);
  std::ostream out(&out_buffer), err(&err_buffer);
  return tallix::run_command_line(args, files, out, err, [&files](const tallix::DriveMap& drives) {
    return run_editor(files, drives);
  });
}
