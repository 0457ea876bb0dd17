// import: the round trip of every format, a changed cell against E of the same field, bad inputs
// that change nothing, the spreadsheet forms of CSV, the lock and a left intent, the listing of
// --dry-run, the backups and --totals.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>

#include "data/day_columns.hpp"
#include "import_run.hpp"
#include "stats/calendar_date.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/editor_run.hpp"
#include "support/faulty_file_system.hpp"
#include "support/field_entries.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;

// Dates export cannot write as they are stored: control codes, a NUL (written as a blank), a
// length byte above 8, bytes past a short date's length; code page 437 letters in all 8
// characters; every day with its uncounted fields set.
std::vector<DayRecord> odd_days() {
  // Seven fixture days and the five added here make the 12 days that a later test expects to be
  // written.
  std::vector<DayRecord> days = fixture_days();
  DayRecord control;
  control.date.length = 8;
  control.date.chars = {1, '\t', '\r', '\n', 127, 0, ' ', 'x'};
  days.push_back(control);
  DayRecord letters;
  letters.date.length = 8;
  letters.date.chars = {0x80, 0x84, 0x94, 0x9A, 0xE1, 0xB0, 0xDB, 0xFF};
  days.push_back(letters);
  DayRecord long_length = sample_day(3);
  // A length far beyond the 8 characters a date has room for, which has to survive the round trip
  // as well.
  long_length.date.length = 200;
  days.push_back(long_length);
  DayRecord short_date = sample_day(4);
  short_date.date.assign("1/2/9");  // "/95" stays past the length
  days.push_back(short_date);
  days.push_back(sample_day(5));
  days.back().date.assign("3/5/1997");  // the form E would shorten, stored as it is
  // No export column holds these counts, so an import has to take them from the history it
  // replaces. They differ from day to day, so that counts joined to the wrong day change the
  // bytes.
  for (std::size_t i = 0; i < days.size(); ++i)
    days[i].extra_counts = {std::uint16_t(i), 7, 65535, 0, std::uint16_t(100 + i)};
  return days;
}

// These names serve as values of --format and as file extensions, so an import of "days." plus one
// of them needs no option.
const char* const formats[] = {"csv", "json", "jsonl"};

TEST(Import, TheRoundTripOfEachFormatLeavesTheHistoryAsItWas) {
  // The ends of the range: a history without days, and one with 32767, the most a history holds.
  const std::pair<const char*, std::vector<DayRecord>> histories[] = {
      {"odd dates", odd_days()}, {"no days", {}}, {"32767 days", consecutive_days(32767)}};
  for (const auto& [name, days] : histories)
    for (const char* format : formats) {
      SCOPED_TRACE(std::string(name) + ", " + format);
      BbsDirectory bbs;
      bbs.with_config().with_history(days);
      const auto before = bbs.history_bytes();
      // Equal bytes alone would not tell an untouched file from one rewritten with the same
      // content; the time of writing does. The list of names shows that no backup and no working
      // file was left.
      const auto written = fs::last_write_time(bbs.history_path());
      const auto files = BbsDirectory::names_in(bbs.root() / "DATA");
      const CliRun run = import(exported(format), std::string("days.") + format);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, as_shown("DATA/HISTORY.DAT: no change, nothing written\n"));
      EXPECT_EQ(bbs.history_bytes(), before);
      EXPECT_EQ(fs::last_write_time(bbs.history_path()), written);
      EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), files);
    }
}

// The replace path: a changed export written, then the first export brings back every byte.
TEST(Import, AnOlderExportWritesTheHistoryBackByteForByte) {
  for (const char* format : formats) {
    SCOPED_TRACE(format);
    BbsDirectory bbs;
    bbs.with_config().with_history(odd_days());
    const auto before = bbs.history_bytes();
    const std::string first = exported(format);
    // The number is replaced by one of the same length and is spelled alike in CSV, JSON and JSON
    // Lines, so one edit of the text serves all three.
    std::string changed = first;
    const std::size_t at = changed.rfind("378");  // the active minutes of 01/03/00
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 3, "379");
    const CliRun once = import(changed, std::string("changed.") + format);
    ASSERT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(once.out, as_shown("1 day changed\nDATA/HISTORY.DAT: 12 days written; the old "
                                 "history is kept as DATA/HISTORY.001\n"));
    EXPECT_NE(bbs.history_bytes(), before);
    EXPECT_EQ(BbsDirectory::read_file(bbs.root() / "DATA/HISTORY.001"), before);
    // The history now holds 379, so this import has a change to write. Bytes that the export
    // cannot show, such as those past a short date's length, must come through both imports.
    ASSERT_EQ(import(first, std::string("first.") + format).status, 0);
    EXPECT_EQ(bbs.history_bytes(), before);
  }
}

// Days back 1 of four, its date with bytes past the length: a CSV cell changed, against E of
// that field with Enter at every other prompt. E writes a date out of order, so import is told
// to as well.
TEST(Import, OneChangedCellGivesWhatEOfThatFieldGives) {
  struct Case {
    const char* column;
    const char* value;
    const char* iso_date;  // the date's reading, where the date changes
    int step;              // of E's twelve
  };
  const Case cases[] = {
      {"date", "07/04/97", "1997-07-04", 0},
      {"date", "7/4/1997", "1997-07-04", 0},
      {"date", "x", "", 0},
      {"active_minutes", "1440", nullptr, 1},
      {"callers", "65535", nullptr, 2},
      {"new_users", "0", nullptr, 3},
      {"public_posts", "7", nullptr, 4},
      {"private_posts", "8", nullptr, 5},
      {"feedback", "9", nullptr, 6},
      {"errors", "10", nullptr, 7},
      {"uploads", "11", nullptr, 8},
      {"upload_kbytes", "-5", nullptr, 9},
      {"downloads", "12", nullptr, 10},
      {"download_kbytes", "2147483647", nullptr, 11},
  };
  std::vector<DayRecord> days = sample_days(4);
  days[2].date.assign("1/2/90");  // "90" of its earlier text stays past the length
  days[2].date.chars[6] = '9';
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.value);
    BbsDirectory bbs;
    bbs.with_config().with_history(days);
    std::string csv = with_cell(exported("csv"), 1, column_index(c.column), c.value);
    if (c.iso_date) csv = with_cell(csv, 1, column_index("iso_date"), c.iso_date);
    const CliRun run = import(csv, "in.csv", {"--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto imported = bbs.history_bytes();
    EXPECT_NE(imported, encode_days(days));
    EXPECT_EQ(edited_by_e(encode_days(days), 1, c.step, c.value), imported);
  }
}

// Every kind of entry E takes or refuses, typed into E and given to import as the cell of its
// field: what one stores the other stores, byte for byte, and what one refuses the other refuses.
// An entry of nothing is the one that differs for a counter: E keeps the field, import refuses an
// empty counter (export writes every number); an empty date is one not given, and the day keeps
// its date, as E keeps it. E writes dates out of order, so import is told to as well.
TEST(Import, EveryEntryOfEIsTakenOrRefusedAsEDoes) {
  std::vector<FieldEntryCase> cases = every_kind_of_entry();
  for (int step = 1; step <= 12; ++step) cases.push_back({step, "", std::nullopt});
  const std::vector<DayRecord> days = sample_days(4);
  for (const FieldEntryCase& c : cases) {
    const DayField& field = day_fields.at(static_cast<std::size_t>(c.step - 1));
    SCOPED_TRACE(std::string(field.name) + " '" + c.entry + "'");
    BbsDirectory bbs;
    bbs.with_config().with_history(days);
    const std::string csv = exported("csv");
    KeyScript keys;
    keys.enter().text("e").line("1");
    for (int step = 1; step <= 12; ++step) keys.line(step == c.step ? c.entry : "");
    keys.enter().text("qn");  // the field asked again, where E refused
    const RunResult edited = run_editor(keys);
    ASSERT_EQ(edited.status, 0);
    const bool e_refused = !edited.terminal->bells().empty();
    const std::vector<DayRecord> after_e = bbs.history();
    EXPECT_EQ(e_refused, !c.stored && !c.entry.empty());

    bbs.with_history(days);
    std::string cells = with_cell(csv, 1, column_index(field.name), c.entry);
    const bool no_date = c.entry.empty() && !field.is_number();
    cells =
        with_cell(cells, 1, column_index("iso_date"), no_date ? "" : iso_reading(after_e[2].date));
    const CliRun run = import(cells, "in.csv", {"--force"});
    if (c.entry.empty() && field.is_number()) {
      EXPECT_EQ(run.status, 65);
      EXPECT_EQ(run.err, "tallix: in.csv:4: " + std::string(field.name) + ": an empty cell\n");
      EXPECT_EQ(bbs.history(), days);
    } else if (e_refused) {
      EXPECT_EQ(run.status, 65);
      EXPECT_EQ(run.err.rfind("tallix: in.csv:4: " + std::string(field.name) + ": ", 0), 0u)
          << run.err;
      EXPECT_EQ(bbs.history(), days);
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(bbs.history(), after_e);
    }
  }
}

// Each bad input: its status and exactly one line, and nothing changed anywhere.
TEST(Import, EveryBadInputIsRefusedWithOneLineAndChangesNothing) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const std::string csv = exported("csv");
  const std::string json = exported("json");
  struct Case {
    std::string name, text, file = "in.csv";
    int status = 65;
  };
  std::vector<Case> cases;
  for (const DayField& column : day_fields) {
    if (!column.is_number()) continue;
    const bool wide = column.type == FieldType::kbytes;
    for (const char* value : {wide ? "2147483648" : "65536", wide ? "-2147483649" : "-1"})
      cases.push_back({std::string(column.name) + ": \"" + value +
                           "\" is not a whole number from " +
                           (wide ? "-2147483648 to 2147483647" : "0 to 65535"),
                       with_cell(csv, 1, column_index(column.name), value)});
  }
  const std::size_t callers = column_index("callers"), date = column_index("date");
  const auto header_end = csv.find("\r\n");
  std::string rows_32768 = csv.substr(0, header_end + 2);
  for (int i = 0; i < 32768; ++i)
    rows_32768 += ",01/01/90,1990-01-01,1,2,0,3,0,4,5,6,7,8,9,10,11\r\n";
  std::string no_callers;  // the lines without their callers cell
  for (std::size_t at = 0; at < csv.size(); at = csv.find("\r\n", at) + 2) {
    std::size_t cell = at;
    for (std::size_t i = 0; i < callers; ++i) cell = csv.find(',', cell) + 1;
    no_callers +=
        csv.substr(at, cell - at) +
        csv.substr(csv.find(',', cell) + 1, csv.find("\r\n", at) + 2 - csv.find(',', cell) - 1);
  }
  std::string record = exported("jsonl");
  record.resize(record.find('\n'));
  const std::size_t callers_at = record.find("\"callers\":") + 10;
  record.replace(callers_at, record.find(',', callers_at) - callers_at, "70000");
  std::string header_only = csv.substr(0, header_end);
  cases.insert(
      cases.end(),
      {{"callers: \"12x\" is not a whole number from 0 to 65535",
        with_cell(csv, 1, callers, "12x")},
       {"callers: \"4.0\" is not a whole number from 0 to 65535",
        with_cell(csv, 1, callers, "4.0")},
       {"callers: an empty cell", with_cell(csv, 1, callers, "")},
       {"callers: a missing column", no_callers},
       {"comment: an unknown column", header_only + ",comment\r\n"},
       {"callers: a column given twice", header_only + ",callers\r\n"},
       {"more than the 32767 days a history holds", rows_32768},
       {"date: \"123456789\" is longer than 8 characters",
        with_cell(with_cell(csv, 1, date, "123456789"), 1, date + 1, "")},
       {"date: not valid UTF-8", with_cell(csv, 1, date, "01/0\x81/90")},  // not Windows-1252
       {"date: \"01/0\xE2\x82\xAC/90\" has a character that code page 437 lacks",
        with_cell(csv, 1, date, "01/0\xE2\x82\xAC/90")},
       {"iso_date: \"1990-01-03\" disagrees with date \"02/02/91\", which reads as 1991-02-02",
        with_cell(csv, 1, date + 1, "1990-01-03")},
       {"days_back: \"one\" is not a whole number from -2147483648 to 2147483647",
        with_cell(csv, 1, 0, "one")},
       {"a quote opened on line 5 is never closed", csv + "\"0,"},
       {"a quote inside a cell that does not begin with one", with_cell(csv, 1, date, "0\"1")},
       {"15 cells where the header has 16", csv + "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n"},
       {"no header line", ""},
       {"syntax error while parsing array - unexpected end of input; expected ']'",
        json.substr(0, json.size() - 2), "in.json"},
       {"callers: 70000 is not a whole number from 0 to 65535", "[" + record + "]", "in.json"},
       {"not an object", "5\n", "in.jsonl"},
       {system_error_text(system_errors::not_found), "", "", 66}});
  const auto history = bbs.history_bytes();
  const auto config = bbs.config_bytes();
  const auto files = BbsDirectory::names_in(bbs.root() / "DATA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = c.file.empty() ? run_cli({"import", "none.csv"}) : import(c.text, c.file);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("tallix: ") && run.err.ends_with(": " + c.name + "\n"))
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(bbs.history_bytes(), history);
    EXPECT_EQ(bbs.config_bytes(), config);
    EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), files);
  }
}

// A spreadsheet's plain "CSV" on Windows is in Windows-1252: one line says how to save it
// instead, before what it made of the cells; nothing is read as that code page.
TEST(Import, ACsvInWindows1252SaysToSaveItAsCsvUtf8) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const auto history = bbs.history_bytes();
  const std::size_t date = column_index("date");
  const CliRun run =
      import(with_cell(with_cell(exported("csv"), 1, date, "Ao\xFBt 25"), 2, date, "F\xE9v 02"));
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.err,
            "tallix: in.csv: text that is not UTF-8 but reads as Windows-1252 (a spreadsheet's "
            "\"CSV\" on Windows): save the sheet as \"CSV UTF-8\"\n"
            "tallix: in.csv:2: date: not valid UTF-8 (likewise on 1 more row)\n");
  EXPECT_EQ(bbs.history_bytes(), history);
}

// As spreadsheets save it: a byte-order mark, ';' between the cells (and a decimal comma in the
// computed columns, which are not read), LF line ends; a quoted cell keeps its separators.
TEST(Import, TheSpreadsheetFormsOfCsvReadBackEqual) {
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days());  // one date quoted: 01,"2",0
  const std::string csv = exported("csv");
  std::string semicolons;
  bool quoted = false;
  for (const char c : csv) {
    // A doubled quote inside a cell flips the state twice and leaves it as it was, so the commas
    // of the quoted date are kept. One pass handles both characters: 70.8 becomes 70,8, and its
    // new comma is not taken for a separator and changed again.
    quoted ^= c == '"';
    semicolons += quoted ? c : c == ',' ? ';' : c == '.' ? ',' : c;
  }
  const std::string lf = replaced(csv, "\r\n", "\n");
  const std::string both = replaced("\xEF\xBB\xBF" + semicolons, "\r\n", "\n");
  const auto before = bbs.history_bytes();
  // Each form alone, then the byte-order mark, semicolons and LF together. An answer of no change
  // means that every stored cell was read as the plain export gives it.
  for (const std::string& form : {"\xEF\xBB\xBF" + csv, semicolons, lf, both}) {
    SCOPED_TRACE(form.substr(0, 40));
    const CliRun run = import(form, "sheet.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, as_shown("DATA/HISTORY.DAT: no change, nothing written\n"));
    EXPECT_EQ(bbs.history_bytes(), before);
  }
}

// --format first, then the extension in any letter case, then the first character.
TEST(Import, TheFormatComesFromTheOptionTheExtensionOrTheFirstCharacter) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const std::string json = exported("json"), jsonl = exported("jsonl");
  const std::string unchanged = as_shown("DATA/HISTORY.DAT: no change, nothing written\n");
  // The output of no change shows that the text was read in the right format. In order: an
  // extension in capitals, one that names no format, --format against the extension, and no
  // extension, where the byte-order mark and blanks before the first character are skipped.
  EXPECT_EQ(import(json, "DAYS.JSON").out, unchanged);
  EXPECT_EQ(import(jsonl, "days.txt").out, unchanged);
  EXPECT_EQ(import(json, "days.csv", {"--format", "json"}).out, unchanged);
  EXPECT_EQ(import("\xEF\xBB\xBF\n " + json, "days").out, unchanged);
  EXPECT_EQ(import(json, "days.jsonl").status, 65);  // the extension wins over the text
}

// Days back 3 changed, 1 removed, 0 moved before 2, a day added at the end; as the move puts
// the dates out of order, with --force.
TEST(Import, DryRunListsEveryChangeAndWritesNothing) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(5));
  std::string csv = with_cell(exported("csv"), 3, column_index("callers"), "44");
  const auto line = [&csv](int back) {
    const std::size_t at = csv.find("\r\n" + std::to_string(back) + ",") + 2;
    return csv.substr(at, csv.find("\r\n", at) + 2 - at);
  };
  const std::string header = csv.substr(0, csv.find("\r\n") + 2);
  csv = header + line(4) + line(3) + line(0) + line(2) +
        ",1/1/00,2000-01-01,1,2,0,3,0,4,5,6,7,8,9,10,11\r\n";
  const auto before = bbs.history_bytes();
  const CliRun dry = import(csv, "in.csv", {"--dry-run", "--force"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, as_shown("days back 3 (date \"02/02/91\"): callers 2 -> 44\n"
                              "moved: days back 2 (date \"03/03/92\"), now days back 1\n"
                              "added: days back 0 (date \"1/1/00\")\n"
                              "removed: days back 1 (date \"04/04/93\")\n"
                              "1 day changed\n1 day added\n1 day removed\n1 day moved\n"
                              "DATA/HISTORY.DAT: would change, nothing written\n"));
  EXPECT_EQ(bbs.history_bytes(), before);
  EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), std::set<std::string>{"HISTORY.DAT"});
  const CliRun run = import(csv, "in.csv", {"--force"});
  EXPECT_EQ(run.out, as_shown("1 day changed\n1 day added\n1 day removed\n1 day moved\n"
                              "DATA/HISTORY.DAT: 5 days written; the old history is kept as "
                              "DATA/HISTORY.001\n"));
  std::vector<DayRecord> expected = sample_days(5);
  expected[1].callers = 44;
  DayRecord added = empty_day();  // its counters 1 to 11 in the order of the columns
  added.date.assign("1/1/00");
  int n = 0;
  for (const DayField& field : day_fields)
    if (field.is_number()) store_field(added, field, ++n);
  EXPECT_EQ(bbs.history(),
            (std::vector<DayRecord>{expected[0], expected[1], expected[4], expected[2], added}));
}

// Each import keeps the history it replaces under the next free number; a name taken in any
// letter case, by a file the import did not make, is passed over and left as it is.
TEST(Import, EachReplacedHistoryIsKeptUnderANewName) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  // The lower-case name takes number 2, so the first import uses 001 and the second has to go on
  // to 003.
  BbsDirectory::write_file("DATA/history.002", {'m', 'i', 'n', 'e'});
  std::vector<std::vector<std::uint8_t>> replaced;
  // Two different values, since an import that changes nothing writes nothing and keeps no backup.
  for (const std::string callers : {"41", "42"}) {
    replaced.push_back(bbs.history_bytes());
    const CliRun run = import(with_cell(exported("csv"), 0, column_index("callers"), callers));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(BbsDirectory::read_file(bbs.root() / "DATA/HISTORY.001"), replaced[0]);
  EXPECT_EQ(BbsDirectory::read_file(bbs.root() / "DATA/history.002"),
            (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(BbsDirectory::read_file(bbs.root() / "DATA/HISTORY.003"), replaced[1]);
  EXPECT_EQ(bbs.history().back().callers, 42);
}

TEST(Import, IsRefusedWhileTheEditorHoldsTheHistoryOrAMoveWasCutShort) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const std::string csv = with_cell(exported("csv"), 0, column_index("callers"), "41");
  const auto before = bbs.history_bytes();
  PlatformFileSystem real;
  const int editor = real.open("DATA/HISTORY.DAT", OpenMode::read_write);
  ASSERT_EQ(real.lock(editor), 0);
  for (const char* option : {"--totals", "--dry-run"}) {
    const CliRun refused = import(csv, "in.csv", {option});
    EXPECT_EQ(refused.status, 75);
    EXPECT_EQ(refused.err,
              as_shown("tallix: DATA/HISTORY.DAT: another TALLIX edits this history\n"));
    EXPECT_EQ(refused.out, "");
  }
  // The input is checked before the lock is taken: a bad one is told as such.
  const CliRun bad = import(with_cell(csv, 1, column_index("callers"), "x"));
  EXPECT_EQ(bad.status, 65);
  EXPECT_EQ(bad.err, "tallix: in.csv:3: callers: \"x\" is not a whole number from 0 to 65535\n");
  real.close(editor);
  BbsDirectory::write_file("DATA/HISTORY.JNL", {1, 2, 3});
  const CliRun left = import(csv);
  EXPECT_EQ(left.status, 75);
  EXPECT_EQ(left.err, as_shown("tallix: DATA/HISTORY.JNL: a delete or insert was cut short; "
                               "start the editor, which settles it, then try again\n"));
  EXPECT_EQ(bbs.history_bytes(), before);
  EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"),
            (std::set<std::string>{"HISTORY.DAT", "HISTORY.JNL"}));
}

// --totals stores what totals --write stores for the new history, and says so the same way.
TEST(Import, TotalsThenDoWhatTotalsWriteDoes) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const auto stored = bbs.config_bytes();
  const CliRun run =
      import(with_cell(exported("csv"), 0, column_index("callers"), "41"), "in.csv", {"--totals"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Taken before the second folder is made, because from then on the commands run in that one.
  const auto config = bbs.config_bytes();
  const auto history = bbs.history_bytes();
  BbsDirectory again;
  // The same configuration as the first folder had at the start, and a history that is then
  // overwritten with the imported bytes. Only the way to the totals differs between the two.
  again.with_config().with_history({});
  BbsDirectory::write_file(again.history_path(), history);
  const CliRun totals = run_cli({"totals", "--write"});
  ASSERT_EQ(totals.status, 0) << totals.err;
  EXPECT_EQ(again.config_bytes(), config);
  // Import prints its own result first, so only the end of its output can equal that of totals.
  EXPECT_TRUE(run.out.ends_with(totals.out)) << run.out;
  // Shows that the totals did change; two untouched configurations would be equal as well.
  EXPECT_NE(config, stored);
}

// A failure on the way (a read of the input, at its start or once its first chunk is used up,
// a write, a sync) leaves the old history and nothing beside it; one past the rename, the new
// history and its backup. Each is one line with the disk's reason, status 74.
TEST(Import, AFailedWriteLeavesTheOldHistoryAndNothingElse) {
  struct Case {
    FileCall call;
    int nth;
    bool replaced;
  };
  const Case cases[] = {{FileCall::read, 1, false},
                        {FileCall::read, 2, false},
                        {FileCall::pwrite, 1, false},
                        {FileCall::fsync, 1, false},
                        {FileCall::sync_directory_entry, 1, false},
                        {FileCall::pwrite, 2, false},
                        {FileCall::fsync, 2, false},
                        {FileCall::rename, 1, false},
                        {FileCall::sync_directory_entry, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + " #" + std::to_string(c.nth));
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(3));
    BbsDirectory::write_text("in.csv",
                             with_cell(exported("csv"), 0, column_index("callers"), "41"));
    const auto before = bbs.history_bytes();
    PlatformFileSystem real;
    FaultyFileSystem files(real);
    files.fail(c.call, c.nth, system_errors::io);
    const CliRun run = run_cli({"import", "in.csv"}, &files);
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with(": " + system_error_text(system_errors::io) + "\n")) << run.err;
    if (c.replaced) {
      EXPECT_EQ(bbs.history().back().callers, 41);
      EXPECT_EQ(BbsDirectory::read_file(bbs.root() / "DATA/HISTORY.001"), before);
    } else {
      EXPECT_EQ(bbs.history_bytes(), before);
      EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), std::set<std::string>{"HISTORY.DAT"});
    }
  }
}

#ifndef _WIN32
// "-" reads standard input, whose format only its first character tells.
TEST(Import, ReadsStandardInput) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  std::vector<DayRecord> changed = sample_days(3);
  changed.back().callers = 41;
  for (const char* format : formats) {
    SCOPED_TRACE(format);
    BbsDirectory::write_file(bbs.history_path(), encode_days(changed));
    BbsDirectory::write_text("in", exported(format));
    BbsDirectory::write_file(bbs.history_path(), encode_days(sample_days(3)));
    const int saved = dup(0);
    const int input = open("in", O_RDONLY);
    ASSERT_GE(input, 0);
    dup2(input, 0);
    close(input);
    const CliRun run = run_cli({"import", "-"});
    dup2(saved, 0);
    close(saved);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(bbs.history(), changed);
  }
}
#endif

}  // namespace
}  // namespace tallix::test
