// Runs the outside programs the page's tests ask (a validator, the browser) with a deadline;
// whether one is there at all, support/required_tool.hpp tells.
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

// `arguments[0]` found on PATH, standard input empty. The program and every process it started
// are ended when it ends or at `timeout`, whichever comes first.
ToolRun run_tool(const std::vector<std::string>& arguments, std::chrono::seconds timeout);

}  // namespace tallix::test
