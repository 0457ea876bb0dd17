// The import tests' inputs: exports of the current BBS, one cell changed, and an import run of
// a text written to a file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/day_columns.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"

namespace tallix::test {

inline const char* const import_formats[] = {"csv", "json", "jsonl"};

inline std::string exported(const char* format) {
  const CliRun run = run_cli({"export", "--format", format});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

inline CliRun import(const std::string& text, const std::string& name = "in.csv",
                     std::vector<std::string> options = {}) {
  BbsDirectory::write_text(name, text);
  options.insert(options.begin(), {"import", name});
  return run_cli(options);
}

// A CSV export with the cell of `column` in the row of days back `back` replaced.
inline std::string with_cell(std::string csv, int back, std::size_t column,
                             const std::string& value) {
  std::size_t at = csv.find("\r\n" + std::to_string(back) + ",") + 2;
  for (std::size_t i = 0; i < column; ++i) at = csv.find(',', at) + 1;
  const std::size_t end = std::min(csv.find(',', at), csv.find("\r\n", at));
  return csv.replace(at, end - at, value);
}

// A JSON or JSON Lines export with the value of `member` in the record of days back `back`
// replaced by the JSON text `value`.
inline std::string with_member(std::string json, int back, std::string_view member,
                               const std::string& value) {
  const std::size_t record = json.find("{\"days_back\":" + std::to_string(back) + ",");
  const std::size_t at = json.find("\"" + std::string(member) + "\":", record) + member.size() + 3;
  const std::size_t end = std::min(json.find(',', at), json.find('}', at));
  return json.replace(at, end - at, value);
}

inline std::size_t column_index(std::string_view name) {
  return static_cast<std::size_t>(
      std::find(day_column_names.begin(), day_column_names.end(), name) - day_column_names.begin());
}

}  // namespace tallix::test
