// The runs the import tests are made of: what export writes of the current BBS, and an import
// of a text written to a file first.
#pragma once

#include <string>
#include <vector>

#include "support/cli_run.hpp"

namespace tallix::test {

// What export writes in the format, of the BBS in the current directory.
std::string exported(const char* format);

// `text` written to `name`, then imported with `options`.
CliRun import(const std::string& text, const std::string& name = "in.csv",
              std::vector<std::string> options = {});

}  // namespace tallix::test
