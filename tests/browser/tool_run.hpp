// Runs the outside programs the page's tests ask (a validator, the browser) with a deadline,
// and tells whether one is there at all.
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

// Whether `program` is an executable file on PATH (or at the path given).
bool tool_installed(const std::string& program);

// A tool the proof needs that is missing: the test skips, or fails where the environment
// variable TALLIX_REQUIRE_TOOLS is 1 (CI), so that a missing install never passes unnoticed.
#define TALLIX_NEED_TOOL(present, what)                                            \
  do {                                                                             \
    if (!(present)) {                                                              \
      if (::tallix::test::tools_required())                                        \
        FAIL() << (what) << " is missing, and TALLIX_REQUIRE_TOOLS=1 requires it"; \
      GTEST_SKIP() << (what) << " is not installed";                               \
    }                                                                              \
  } while (false)

bool tools_required();

}  // namespace tallix::test
