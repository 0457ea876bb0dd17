// A test whose proof needs a program that may not be installed here (tmux, Wine, an emulator, a
// browser). Where it is missing the test is skipped, except where TALLIX_REQUIRE_TOOLS=1 (CI sets
// it: scripts/test.sh): there it fails, so that a missing install step cannot pass as a green
// run. Scripts and CMake use the same rule through require_tool.sh beside this file.
#pragma once

#include <string>

namespace tallix::test {

// True where an executable of that name is on the PATH (or at the path given).
bool program_installed(const std::string& program);

// Passes where `present`; else skips the test, or fails it in CI, naming `what`. Call it from
// SetUp, or at the top of a test body followed by a return when IsSkipped() or HasFatalFailure().
void require_tool(bool present, const std::string& what);

// require_tool for a program on the PATH.
void require_program(const std::string& program);

}  // namespace tallix::test
