/*
 * Runs the command line and the editor in the current directory to make import inputs and the
 * histories to compare. An export's text passes through a cell or member replacement into an
 * import. The replacements search plain text without parsing, so the row must exist and hold no
 * quoted separators.
 */
#include "import_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/day_columns.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"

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

std::size_t column_index(std::string_view name) {
  return static_cast<std::size_t>(
      std::find(day_column_names.begin(), day_column_names.end(), name) - day_column_names.begin());
}

std::string with_cell(std::string csv, int back, std::size_t column, const std::string& value) {
  // The line break in the search keeps an equal counter from matching; + 2 steps past it.
  std::size_t at = csv.find("\r\n" + std::to_string(back) + ",") + 2;
  for (std::size_t i = 0; i < column; ++i) at = csv.find(',', at) + 1;
  // The last column has no comma after it, so the line end bounds it.
  const std::size_t end = std::min(csv.find(',', at), csv.find("\r\n", at));
  return csv.replace(at, end - at, value);
}

std::string with_member(std::string json, int back, std::string_view member,
                        const std::string& value) {
  const std::size_t record = json.find("{\"days_back\":" + std::to_string(back) + ",");
  // + 3 passes two quotes and the colon: 7 + 3 = 10 for callers.
  const std::size_t at = json.find("\"" + std::string(member) + "\":", record) + member.size() + 3;
  const std::size_t end = std::min(json.find(',', at), json.find('}', at));
  return json.replace(at, end - at, value);
}

std::vector<std::uint8_t> edited_by_e(const std::vector<std::uint8_t>& history, int days_back,
                                      int step, const std::string& value) {
  // Overwrites the current history, so read an import's result before calling this.
  const std::filesystem::path path = "DATA/HISTORY.DAT";
  BbsDirectory::write_file(path, history);
  KeyScript keys;
  keys.enter().text("e").line(std::to_string(days_back));
  for (int field = 0; field < 12; ++field) keys.line(field == step ? value : "");
  keys.text("qn");
  EXPECT_EQ(run_editor(keys).status, 0);
  return BbsDirectory::read_file(path);
}

}  // namespace tallix::test
