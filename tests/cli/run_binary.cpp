/*
 * Puts the TALLIX_BINARY path ahead of the caller's arguments, gives the words to run_tool with
 * 120 seconds, and copies its result into a CliRun.
 */
#include <chrono>

#include "support/cli_run.hpp"
#include "support/program_run.hpp"

namespace tallix::test {

CliRun run_binary(const std::vector<std::string>& args, bool close_output) {
  std::vector<std::string> words{TALLIX_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  const ToolRun run = run_tool(words, std::chrono::seconds(120), close_output);
  CliRun result;
  result.status = run.status;
  result.out = run.out;
  result.err = run.err;
  return result;
}

}  // namespace tallix::test
