/*
 * Runs the TALLIX binary with the given arguments and returns its status and output as a CliRun.
 */
#include <chrono>

#include "support/cli_run.hpp"
#include "support/process.hpp"

namespace tallix::test {

CliRun run_binary(const std::vector<std::string>& args, bool close_output) {
  std::vector<std::string> words{TALLIX_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  // Only `output` depends on close_output; every other option keeps run_process's default.
  const ProcessEnd end = run_process(words, std::chrono::seconds(120),
                                     {.output = close_output ? Stream::closed : Stream::captured});
  CliRun result;
  result.status = end.status;
  result.out = end.out;
  result.err = end.err;
  return result;
}

}  // namespace tallix::test
