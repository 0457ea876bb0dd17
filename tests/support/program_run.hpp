// Runs a program as a separate process with a deadline and keeps what it printed (POSIX): the
// built tallix, or an outside program a test asks (a validator, the browser), whether one is
// there at all support/required_tool.hpp tells.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tallix::test {

struct ToolRun {
  int status = -1;  // 128 + the signal for a program a signal ended
  std::string out;
  std::string err;
  bool timed_out = false;
};

// `arguments[0]` found on PATH, in a session of its own (no controlling terminal), standard
// input empty and standard output closed where asked. The program and every process it started
// are ended when it ends or at `timeout`, whichever comes first.
ToolRun run_tool(const std::vector<std::string>& arguments, std::chrono::seconds timeout,
                 bool close_output = false);

}  // namespace tallix::test
