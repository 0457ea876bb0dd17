// export: one table of the small fixture by day, by month and by year, each rendered byte for
// byte as CSV, JSON and JSON Lines, so that a fault shows as a format's or as a number's.
#include <gtest/gtest.h>

#include <sstream>

#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"

namespace tallix::test {
namespace {

// A cell as CSV and as JSON write it.
struct Cell {
  // Both spellings carry their own quotes and escapes, since csv() and objects() paste them in as
  // they are.
  std::string csv;
  std::string json;
};

// Text with nothing to quote or escape.
Cell text(const std::string& value) {
  // An empty value gives nothing at all between the commas in CSV but a pair of quotes in JSON, as
  // in the days whose date has no reading.
  return {value, "\"" + value + "\""};
}

struct Table {
  std::vector<std::string> columns;
  // Each row needs a cell for each column, in the same order: objects() takes a cell's name from
  // its position in columns.
  std::vector<std::vector<Cell>> rows;
};

// The leading cells, then numbers written the same in every format, given as "1,2,3".
std::vector<Cell> row(std::vector<Cell> cells, const std::string& numbers) {
  // The numbers stay text and are never parsed, so "70.8" and "-5" reach the expected output
  // exactly as typed.
  std::istringstream in(numbers);
  for (std::string number; std::getline(in, number, ',');) cells.push_back({number, number});
  return cells;
}

// The order of the 13 numbers in each row's string. Two of them are computed from the others:
// pct_active and minutes_per_caller.
const std::vector<std::string> counters = {
    "active_minutes", "callers",       "pct_active",     "new_users", "minutes_per_caller",
    "public_posts",   "private_posts", "feedback",       "errors",    "uploads",
    "upload_kbytes",  "downloads",     "download_kbytes"};

std::vector<std::string> columns(std::vector<std::string> leading) {
  leading.insert(leading.end(), counters.begin(), counters.end());
  return leading;
}

// The computed numbers follow from the stored ones: 1020 minutes of a day's 1440 are 70.8 percent,
// and 1020 minutes over 37 callers round to 28. A day without callers shows 0 minutes per caller.
// The date with quotes in it has them doubled in CSV and behind backslashes in JSON.
const Table by_day = {
    columns({"days_back", "date", "iso_date"}),
    {row({{"6", "6"}, text("12/30/99"), text("1999-12-30")},
         "1020,37,70.8,2,28,45,12,1,0,5,2150,48,18320"),
     row({{"5", "5"}, text("12/31/99"), text("1999-12-31")}, "18,4,1.3,0,5,0,0,0,0,0,0,0,0"),
     row({{"4", "4"}, text("1/1/00"), text("2000-01-01")},
         "65535,65535,4551.0,65535,1,65535,65535,65535,65535,65535,2147483647,65535,-5"),
     row({{"3", "3"}, text(""), text("")}, "100,0,6.9,0,0,0,0,0,0,0,0,0,0"),
     row({{"2", "2"}, text("01/0\xC3\xA4/00"), text("")}, "846,2,58.7,0,423,0,0,0,0,0,0,0,0"),
     row({{"1", "1"}, {"\"01,\"\"2\"\",0\"", "\"01,\\\"2\\\",0\""}, text("")},
         "0,5,0.0,0,0,0,0,0,0,0,0,0,0"),
     row({{"0", "0"}, text("01/03/00"), text("2000-01-03")}, "378,10,26.2,0,38,0,0,0,0,0,0,0,0")}};

// The periods' sums are the same by month and by year on this fixture; only the names differ.
Table by_period(const std::string& first, const std::string& second) {
  // Computed numbers come from the sums: 1020 + 18 = 1038 minutes of 2 * 1440 are 36.0 percent,
  // and over 41 callers 25 each. The three days without a readable date share the period with an
  // empty name, though they lie between the two days of the second one.
  return {columns({"period", "days"}),
          {row({text(first)}, "2,1038,41,36.0,2,25,45,12,1,0,5,2150,48,18320"),
           row({text(second)},
               "2,65913,65545,2288.6,65535,1,65535,65535,65535,65535,65535,2147483647,65535,-5"),
           row({text("")}, "3,946,7,21.9,0,135,0,0,0,0,0,0,0,0")}};
}

// Ends every line with CR LF, the last one too.
std::string csv(const Table& table) {
  std::string out;
  for (std::size_t i = 0; i < table.columns.size(); ++i) out += (i ? "," : "") + table.columns[i];
  out += "\r\n";
  for (const auto& cells : table.rows) {
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i].csv;
    out += "\r\n";
  }
  return out;
}

// One object for each row, without blanks, for json() and json_lines() to frame in their own way.
std::vector<std::string> objects(const Table& table) {
  std::vector<std::string> out;
  for (const auto& cells : table.rows) {
    std::string object = "{";
    for (std::size_t i = 0; i < cells.size(); ++i)
      object += (i ? ",\"" : "\"") + table.columns[i] + "\":" + cells[i].json;
    out.push_back(object + "}");
  }
  return out;
}

std::string json(const Table& table) {
  std::string out = "[\n";
  const auto all = objects(table);
  // A comma follows each object but the last, which JSON does not allow.
  for (std::size_t i = 0; i < all.size(); ++i) out += all[i] + (i + 1 < all.size() ? ",\n" : "\n");
  return out + "]\n";
}

std::string json_lines(const Table& table) {
  std::string out;
  for (const std::string& object : objects(table)) out += object + "\n";
  return out;
}

struct Case {
  std::vector<std::string> options;
  std::string expected;
};

// The first case gives no options, so it also pins the defaults, CSV by day. The others mix
// "--name value" with "--name=value", and both forms have to work.
TEST(Export, EveryTableInEveryFormat) {
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days());
  const Table by_month = by_period("1999-12", "2000-01"), by_year = by_period("1999", "2000");
  const std::vector<Case> cases = {
      {{}, csv(by_day)},
      {{"--format", "json"}, json(by_day)},
      {{"--format=jsonl", "--by=day"}, json_lines(by_day)},
      {{"--by", "month"}, csv(by_month)},
      {{"--by", "month", "--format", "json"}, json(by_month)},
      {{"--by", "month", "--format", "jsonl"}, json_lines(by_month)},
      {{"--by", "year", "--format=csv"}, csv(by_year)},
      {{"--by", "year", "--format", "json"}, json(by_year)},
      {{"--by=year", "--format", "jsonl"}, json_lines(by_year)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"export"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string shown;
    for (const std::string& arg : args) shown += " " + arg;
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << shown << ": " << run.err;
    EXPECT_EQ(run.err, "") << shown;
    EXPECT_EQ(run.out, c.expected) << shown;
  }
}

}  // namespace
}  // namespace tallix::test
