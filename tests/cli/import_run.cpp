#include "import_run.hpp"

#include <gtest/gtest.h>

#include "support/bbs_directory.hpp"

namespace tallix::test {

std::string exported(const char* format) {
  const CliRun run = run_cli({"export", "--format", format});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

CliRun import(const std::string& text, const std::string& name, std::vector<std::string> options) {
  BbsDirectory::write_text(name, text);
  options.insert(options.begin(), {"import", name});
  return run_cli(options);
}

}  // namespace tallix::test
