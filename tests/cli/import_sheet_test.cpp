// What spreadsheets do to an export, imported back on a history whose days carry what the table
// does not show: the same days come back as "no change", anything else is refused in one line
// that names the problem and the way out. Rows without days_back keep the days of their dates;
// dates that would run backwards or repeat are refused but with --force.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "data/day_fields.hpp"
#include "import_run.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;

// Days with their uncounted counters set (sample_day's) and a short date with bytes past it,
// and what check finds that was there before: a date before that of the day before it, and a
// day twice in a row.
std::vector<DayRecord> hidden_days() {
  std::vector<DayRecord> days = consecutive_days(12);
  days[3].date.assign("1/4/80");  // "80" of "01/04/80" stays past the length
  days[6].date.assign("01/02/80");
  days[9] = days[8];
  return days;
}

// Export's CSV as cells, to do to it what a spreadsheet does (no cell of these days is quoted).
class Sheet {
 public:
  using Row = std::vector<std::string>;

  explicit Sheet(const std::string& csv) {
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with('\r')) line.pop_back();
      Row cells;
      std::istringstream cell_text(line);
      for (std::string cell; std::getline(cell_text, cell, ',');) cells.push_back(cell);
      if (line.ends_with(',')) cells.emplace_back();
      rows_.push_back(cells);
    }
  }

  Sheet& drop(std::string_view column) {
    const std::size_t at = index(column);
    for (Row& row : rows_) row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
    return *this;
  }
  // Each cell of the column, data row by data row (0 the oldest day), made anew.
  Sheet& each(std::string_view column,
              const std::function<std::string(std::size_t row, const std::string& cell)>& made) {
    const std::size_t at = index(column);
    for (std::size_t i = 1; i < rows_.size(); ++i) rows_[i][at] = made(i - 1, rows_[i][at]);
    return *this;
  }
  Sheet& newest_first() {
    std::reverse(rows_.begin() + 1, rows_.end());
    return *this;
  }
  // `row` put before data row `at` (at the end for the number of rows).
  Sheet& insert(std::size_t at, Row row) {
    rows_.insert(rows_.begin() + 1 + static_cast<std::ptrdiff_t>(at), std::move(row));
    return *this;
  }
  // Data row `from` put before data row `before`.
  Sheet& move(std::size_t from, std::size_t before) {
    Row row = rows_[1 + from];
    remove(from);
    return insert(before - (before > from ? 1 : 0), row);
  }
  Sheet& remove(std::size_t at) {
    rows_.erase(rows_.begin() + 1 + static_cast<std::ptrdiff_t>(at));
    return *this;
  }
  const Row& row(std::size_t at) const { return rows_[1 + at]; }
  Row empty_row() const { return Row(rows_[0].size()); }

  std::string text(char separator = ',', std::string_view line_end = "\r\n") const {
    std::string text;
    for (const Row& row : rows_) {
      for (std::size_t i = 0; i < row.size(); ++i)
        text += (i > 0 ? std::string(1, separator) : "") + row[i];
      text += line_end;
    }
    return text;
  }

 private:
  std::size_t index(std::string_view column) const {
    return static_cast<std::size_t>(std::find(rows_[0].begin(), rows_[0].end(), column) -
                                    rows_[0].begin());
  }

  std::vector<Row> rows_;
};

// ASCII text as UTF-16, with or without its byte-order mark.
std::string utf16(const std::string& text, bool big_endian, bool mark) {
  std::string bytes = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (const char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

const std::string unchanged = "DATA/HISTORY.DAT: no change, nothing written\n";
const std::string force = "; --force writes the rows in this order";

TEST(ImportSheet, WhatASpreadsheetDoesComesBackAsItWasOrIsRefusedInOneLine) {
  BbsDirectory bbs;
  bbs.with_config().with_history(hidden_days());
  const std::string csv = exported("csv");
  const Sheet sheet(csv);
  const auto every_other = [](std::size_t row, const std::string& cell) {
    return row % 2 == 0 ? "" : cell;
  };
  const auto us_form = [](std::size_t, const std::string& iso) {  // 1980-01-02 as 01/02/1980
    return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4);
  };
  const auto own_form = [](std::size_t, const std::string& date) {  // 01/02/80 as 1/2/1980
    const std::size_t slash = date.find('/'), second = date.find('/', slash + 1);
    return std::to_string(std::stoi(date.substr(0, slash))) + "/" +
           std::to_string(std::stoi(date.substr(slash + 1, second - slash - 1))) + "/19" +
           date.substr(second + 1);
  };
  Sheet copied = sheet;
  copied.insert(5, sheet.row(4));
  Sheet spaced = sheet;
  spaced.insert(4, {""}).insert(5, sheet.empty_row());
  Sheet new_day = sheet;
  Sheet::Row undated = sheet.row(11);
  undated[0] = undated[1] = undated[2] = "";
  new_day.insert(12, undated);
  Sheet short_row = sheet;
  short_row.insert(3, {"x"});
  const std::string utf16_line =
      "in.csv: UTF-16 text, where import reads UTF-8: save the sheet as CSV in UTF-8";
  const std::string by_period = "; import takes the export by day ('tallix export' without --by)";
  struct Case {
    std::string what, text, line;  // no line: no change
    std::string name = "in.csv";
  };
  const Case cases[] = {
      {"days_back deleted", Sheet(sheet).drop("days_back").text(), ""},
      {"days_back emptied on every other row", Sheet(sheet).each("days_back", every_other).text(),
       ""},
      {"days_back and iso_date deleted", Sheet(sheet).drop("days_back").drop("iso_date").text(),
       ""},
      {"days_back and date deleted", Sheet(sheet).drop("days_back").drop("date").text(), ""},
      {"date emptied", Sheet(sheet).each("date", every_other).text(), ""},
      {"dates in a sheet's form", Sheet(sheet).each("date", own_form).text(), ""},
      {"dates in a sheet's form, days_back deleted",
       Sheet(sheet).each("date", own_form).drop("days_back").text(), ""},
      {"iso_date emptied", Sheet(sheet).each("iso_date", every_other).text(), ""},
      {"an empty line at the end", csv + "\r\n", ""},
      {"rows of separators at the end", csv + ",,,,,,,,,,,,,,,\r\n,,,,,,,,,,,,,,,\n", ""},
      {"sep=; and semicolons", "sep=;\r\n" + sheet.text(';'), ""},
      {"sep=,", "sep=,\r\n" + csv, ""},
      {"sep= and tabs", "sep=\t\r\n" + sheet.text('\t'), ""},
      {"tabs", sheet.text('\t', "\n"), ""},
      {"tabs, days_back deleted", Sheet(sheet).drop("days_back").text('\t'), ""},
      {"sorted newest first", Sheet(sheet).newest_first().text(),
       "in.csv:3: date \"01/11/80\" comes before \"01/12/80\" of the dated day before it" + force},
      {"sorted newest first, days_back deleted",
       Sheet(sheet).newest_first().drop("days_back").text(),
       "in.csv:3: date \"01/11/80\" comes before \"01/12/80\" of the dated day before it" + force},
      {"a row copied below itself", copied.text(),
       "in.csv:7: date \"01/05/80\" repeats the date of the dated day before it" + force},
      {"a row copied below itself, days_back deleted", Sheet(copied).drop("days_back").text(),
       "in.csv:7: date \"01/05/80\" repeats the date of the dated day before it" + force},
      {"empty rows between days", spaced.text(), "in.csv:6: an empty row (likewise on 1 more row)"},
      {"a row of one cell", short_row.text(), "in.csv:5: 1 cell where the header has 16"},
      {"a new day without a date", new_day.text(),
       "in.csv:14: date and iso_date: both empty, where a new day needs one"},
      {"iso_date in another form", Sheet(sheet).each("iso_date", us_form).text(),
       "in.csv:2: iso_date: \"01/01/1980\" is not of the form YYYY-MM-DD (likewise on 11 more "
       "rows)"},
      {"iso_date in another form, date deleted",
       Sheet(sheet).each("iso_date", us_form).drop("date").text(),
       "in.csv:2: iso_date: \"01/01/1980\" is not of the form YYYY-MM-DD (likewise on 11 more "
       "rows)"},
      {"a number with a decimal point in every row",
       Sheet(sheet).each("callers", [](std::size_t, const std::string&) { return "1.5"; }).text(),
       "in.csv:2: callers: \"1.5\" is not a whole number from 0 to 65535 (likewise on 11 more "
       "rows)"},
      {"UTF-16, little-endian", utf16(csv, false, true), utf16_line},
      {"UTF-16, big-endian", utf16(csv, true, true), utf16_line},
      {"UTF-16 without a byte-order mark", utf16(csv, false, false), utf16_line},
      {"UTF-16, big-endian, without a byte-order mark", utf16(csv, true, false), utf16_line},
      {"an export by month", run_cli({"export", "--by", "month"}).out,
       "in.csv:1: an export by month" + by_period},
      {"an export by year", run_cli({"export", "--by", "year"}).out,
       "in.csv:1: an export by year" + by_period},
      {"an export by month as JSON", run_cli({"export", "--by", "month", "--format", "json"}).out,
       "in.json: record 1: an export by month" + by_period, "in.json"},
  };
  const auto history = bbs.history_bytes();
  const auto written = fs::last_write_time(bbs.history_path());
  const auto files = BbsDirectory::names_in(bbs.root() / "DATA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun run = import(c.text, c.name);
    if (c.line.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, as_shown(unchanged));
    } else {
      EXPECT_EQ(run.status, 65);
      EXPECT_EQ(run.err, "tallix: " + c.line + "\n");
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(bbs.history_bytes(), history);
    EXPECT_EQ(fs::last_write_time(bbs.history_path()), written);
    EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), files);
  }
}

TEST(ImportSheet, ADryRunShowsTheRefusalAndForceWritesTheRowsInTheirOrder) {
  BbsDirectory bbs;
  bbs.with_config().with_history(hidden_days());
  const std::string newest_first = Sheet(exported("csv")).newest_first().text();
  const std::string line =
      "tallix: in.csv:3: date \"01/11/80\" comes before \"01/12/80\" of the dated day before "
      "it" +
      force + "\n";
  const auto before = bbs.history_bytes();
  const CliRun dry = import(newest_first, "in.csv", {"--dry-run"});
  EXPECT_EQ(dry.status, 65);
  EXPECT_EQ(dry.err, line);
  EXPECT_TRUE(dry.out.ends_with(
      as_shown("11 days moved\nDATA/HISTORY.DAT: the import would be refused, nothing written\n")))
      << dry.out;
  EXPECT_EQ(bbs.history_bytes(), before);
  const CliRun forced_dry = import(newest_first, "in.csv", {"--dry-run", "--force"});
  EXPECT_EQ(forced_dry.status, 0) << forced_dry.err;
  EXPECT_EQ(forced_dry.out, dry.out.substr(0, dry.out.rfind('\n', dry.out.size() - 2) + 1) +
                                as_shown("DATA/HISTORY.DAT: would change, nothing written\n"));

  const CliRun forced = import(newest_first, "in.csv", {"--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  std::vector<DayRecord> reversed = hidden_days();
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(bbs.history(), reversed);  // each day whole, as its row's days_back names it
}

// A new day's date from either cell; both give the day that E gives for that date.
TEST(ImportSheet, OneDateCellIsEnoughForANewDay) {
  std::vector<std::uint8_t> first;
  for (const auto& [date, iso] : {std::pair{"01/13/80", ""}, std::pair{"", "1980-01-13"}}) {
    SCOPED_TRACE(std::string(date) + iso);
    BbsDirectory bbs;
    bbs.with_config().with_history(hidden_days());
    Sheet sheet(exported("csv"));
    Sheet::Row row = sheet.row(11);
    row[0] = "";
    row[1] = date;
    row[2] = iso;
    const CliRun run = import(sheet.insert(12, row).text());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(bbs.history().back().date.text(), "01/13/80");
    if (first.empty())
      first = bbs.history_bytes();
    else
      EXPECT_EQ(bbs.history_bytes(), first);
  }
}

// A day as a new row makes it: the empty day with the row's date and counters.
DayRecord anew(const DayRecord& day) {
  DayRecord made = empty_day();
  made.date.assign(day.date.text());
  for (const DayField& field : day_fields)
    if (field.is_number()) store_field(made, field, field_value(day, field));
  return made;
}

// Without days_back, against the days as the edits leave them: a row removed, a value changed,
// a row moved (which the dates cannot follow: a day removed and one added), a row added.
TEST(ImportSheet, WithoutDaysBackEachRowKeepsTheDayOfItsDate) {
  BbsDirectory bbs;
  bbs.with_config().with_history(hidden_days());
  Sheet edited = Sheet(exported("csv")).drop("days_back");
  edited.each("callers",
              [](std::size_t row, const std::string& cell) { return row == 4 ? "999" : cell; });
  Sheet::Row added = edited.row(11);
  added[0] = "01/13/80";
  added[1] = "1980-01-13";
  Sheet moved = edited;
  moved.move(7, 11).insert(12, added).remove(2);
  edited.remove(2);

  std::vector<DayRecord> days = hidden_days();
  days[4].callers = 999;
  DayRecord new_day = days[11];
  new_day.date.assign("01/13/80");
  const auto before = bbs.history_bytes();
  const CliRun refused = import(moved.text());
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(refused.err,
            "tallix: in.csv:11: date \"01/08/80\" comes before \"01/11/80\" of the dated day "
            "before it" +
                force + "\n");
  const CliRun dry = import(moved.text(), "in.csv", {"--dry-run", "--force"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_TRUE(dry.out.ends_with(as_shown(
      "1 day changed\n2 days added\n2 days removed\n1 day made anew loses what the table does "
      "not show (the five uncounted counters, the bytes past the date); rows with their "
      "days_back keep it\nDATA/HISTORY.DAT: would change, nothing written\n")))
      << dry.out;
  EXPECT_EQ(bbs.history_bytes(), before);
  const CliRun forced = import(moved.text(), "in.csv", {"--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(bbs.history(),
            (std::vector<DayRecord>{days[0], days[1], days[3], days[4], days[5], days[6], days[8],
                                    days[9], days[10], anew(days[7]), days[11], anew(new_day)}));

  // The dates in order, and the odd ones that were there kept: no --force needed.
  BbsDirectory::write_file(bbs.history_path(), before);
  const CliRun run = import(edited.text());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(bbs.history(),
            (std::vector<DayRecord>{days[0], days[1], days[3], days[4], days[5], days[6], days[7],
                                    days[8], days[9], days[10], days[11]}));
}

}  // namespace
}  // namespace tallix::test
