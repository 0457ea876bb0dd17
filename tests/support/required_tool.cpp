/*
 * Looks for an executable and settles whether the calling test goes on, is skipped or fails.
 */
#include "support/required_tool.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace tallix::test {

bool program_installed(const std::string& program) {
  // A name with a slash is taken as a path and PATH is not searched, as in a shell.
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(directory) / program;
    // Empty entries, as between the colons of "/bin::/usr/bin", are passed over.
    if (!directory.empty() && access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

void require_tool(bool present, const std::string& what) {
  if (present) return;
  const char* required = std::getenv("TALLIX_REQUIRE_TOOLS");
  // FAIL() returns from this function, so the skip below is not reached.
  if (required != nullptr && std::string_view(required) == "1")
    FAIL() << what << " is missing, and TALLIX_REQUIRE_TOOLS=1 asks for every tool";
  GTEST_SKIP() << what << " is missing";
}

void require_program(const std::string& program) {
  require_tool(program_installed(program), program);
}

}  // namespace tallix::test
