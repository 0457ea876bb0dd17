// The runs the import tests are made of: what export writes of the current BBS, an import of a
// text written to a file first, and what E writes, to hold an import against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/cli_run.hpp"

namespace tallix::test {

// What export writes in the format, of the BBS in the current directory.
std::string exported(const char* format);

// `text` written to `name`, then imported with `options`.
CliRun import(const std::string& text, const std::string& name = "in.csv",
              std::vector<std::string> options = {});

// The place of a column in export's rows by day.
std::size_t column_index(std::string_view name);

// The history, from `history` as HISTORY.DAT, after E of one field of the day `days_back`:
// `value` typed at its step of E's twelve (0 the date), Enter at every other.
std::vector<std::uint8_t> edited_by_e(const std::vector<std::uint8_t>& history, int days_back,
                                      int step, const std::string& value);

}  // namespace tallix::test
