// import on input made to hurt it: each ends soon, in little memory, with a line or two of
// bounded length and nothing changed; a number reads one way in every format; nothing is
// written unless the bytes would change; the lock waits for the checked input.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "support/process.hpp"
#endif

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "import_run.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/forwarding_file_system.hpp"

namespace tallix::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

struct Outcome {
  int status = -1;
  std::string err;
  long peak_kib = -1;  // where measured
};

// import of `input` (a file, or "-" for standard input from `from`): through the real program
// and peak_memory where the figure is the program's own (a native build without sanitizers),
// with a deadline; else in-process.
Outcome run_import(const std::string& input, const std::string& from = "") {
#ifdef TALLIX_PEAK_MEMORY
  ProcessSetup setup;
  if (!from.empty()) setup.input = open(from.c_str(), O_RDONLY);
  const ProcessEnd run = run_process({TALLIX_PEAK_MEMORY, TALLIX_BINARY, "import", input},
                                     std::chrono::seconds(60), setup);
  if (setup.input >= 0) close(setup.input);
  EXPECT_FALSE(run.timed_out);
  return {run.status, run.err, std::stol(run.out)};
#else
  if (!from.empty()) return {};
  const CliRun run = run_cli({"import", input});
  return {run.status, run.err};
#endif
}

// Each input: refused with 65 in the lines it should have (a line or two, or the capped count),
// none of them long, in a small peak of memory, and nothing changed.
TEST(ImportHostile, EveryInputEndsSoonInLittleMemoryWithShortLines) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const std::string csv = exported("csv");
  const std::string header = csv.substr(0, csv.find("\r\n") + 2);
  // A new day's row after its date cell.
  const std::string rest = ",,1,2,0,3,0,4,5,6,7,8,9,10,11\r\n";
  std::string jsonl = exported("jsonl");
  const std::string record = jsonl.substr(0, jsonl.find('\n'));
  std::string unknown_names;  // a record of a name of its own in every line
  for (int i = 0; i < 1000; ++i) unknown_names += "{\"x" + std::to_string(i) + "\":1}\n";
  std::string bad_callers;  // the same mistake in every row
  for (int i = 0; i < 1000; ++i)
    bad_callers += ",01/01/90,1990-01-01,1,70000,0,0,0,0,0,0,0,0,0,0,0\r\n";
  const std::string long_name(60, 'x');
  // Zeros are no UTF-16 text: an endless run of them ends at the size no export reaches.
  const std::string csv_size = "longer than 8 MiB: no export of 32767 days as CSV is";
  struct Case {
    std::string name, file, text;  // `text` written to `file`, or `file` read as it is
    std::string line;              // the first line after "tallix: "
    std::string last = "";         // where there are more lines, the last
    std::size_t lines = 1;
    std::string from = "";  // standard input from this file, `file` being "-"
  };
  const std::vector<Case> cases = {
      {"4 MiB of commas", "in.csv", std::string(4 << 20, ','), "in.csv:1: more than 64 cells"},
      {"4 MiB of semicolons", "in.csv", std::string(4 << 20, ';'), "in.csv:1: more than 64 cells"},
      {"4 MiB of NULs after a header", "in.csv", header + std::string(4 << 20, '\0'),
       "in.csv:2: 1 cell where the header has 16"},
      {"a NUL inside a cell", "in.csv", header + "," + std::string("foo\0bar", 7) + rest,
       "in.csv:2: date: a control character (0x00)"},
      {"an escape inside a cell", "in.csv", header + ",\x1b[2J" + rest,
       "in.csv:2: date: a control character (0x1B)"},
      {"a row of 10^6 cells", "in.csv", header + repeated("1,", 1000000) + "\r\n",
       "in.csv:2: more than 64 cells"},
      {"a column name of 1 MiB", "in.csv", std::string(1 << 20, 'x') + "," + header,
       "in.csv:1: column 1: a cell of more than 64 bytes"},
      {"a column name of 60 characters", "in.csv", long_name + "," + header,
       "in.csv:1: " + long_name.substr(0, 40) + "...: an unknown column"},
      {"a column given 41 times", "in.csv",
       header.substr(0, header.size() - 2) + repeated(",callers", 40) + "\r\n",
       "in.csv:1: callers, callers, callers and 37 more: columns given twice"},
      {"a line of 9 MiB without an end", "in.csv", header + std::string(9 << 20, '1'),
       "in.csv: " + csv_size},
      {"the same mistake in 1000 rows", "in.csv", header + bad_callers,
       "in.csv:2: callers: \"70000\" is not a whole number from 0 to 65535 (likewise on 999 "
       "more rows)"},
      {"1000 rows of a name each", "in.jsonl", unknown_names, "in.jsonl:1: x0: an unknown column",
       "in.jsonl: 902 more errors", 101},
      {"empty records past the days a history holds", "in.jsonl", repeated("{}\n", 40000),
       "in.jsonl:1: active_minutes, callers, new_users, public_posts, private_posts, feedback, "
       "errors, uploads, upload_kbytes, downloads, download_kbytes: missing columns (likewise on "
       "32767 more rows)",
       "in.jsonl:32768: more than the 32767 days a history holds", 3},
      {"a record of 10^6 members", "in.json", "[{" + repeated("\"k\":1,", 1000000) + "\"k\":1}]",
       "in.json: record 1: more than 64 members"},
      {"a JSON Lines record of 10^6 members", "in.jsonl",
       "{" + repeated("\"k\":1,", 1000000) + "\"k\":1}\n", "in.jsonl:1: more than 64 members"},
      {"a number of 1 MB", "in.json", "[{\"callers\":" + std::string(1000000, '1') + "}]",
       "in.json:1:77: a number of more than 64 characters"},
      {"a string of 1 MB", "in.jsonl", "{\"date\":\"" + std::string(1000000, 'a') + "\"}\n",
       "in.jsonl:1:74: a string of more than 64 bytes"},
      {"a number past any double", "in.jsonl", with_member(record, 2, "callers", "1e400") + "\n",
       "in.jsonl:1: number overflow parsing '1e400'"},
      {"16 MiB of brackets", "in.json", "[{\"date\":" + std::string(16 << 20, '['),
       "in.json:1:265: more than 256 bytes between two values"},
      {"an unclosed string of 60 bytes", "in.json", "[{\"date\":\"" + std::string(60, 'a'),
       "in.json:1:71: syntax error while parsing value - invalid string: missing closing "
       "quote; last read: '\"" +
           std::string(19, 'a') + "...'"},
      {"JSON after a NUL", "in.json", "[\n" + record + "]" + std::string(1, '\0') + "[",
       "in.json:2:" + std::to_string(record.size() + 2) + ": a NUL byte"},
      {"33 MiB of blank lines", "in.jsonl", std::string(33 << 20, '\n'),
       "in.jsonl: longer than 32 MiB: no export of 32767 days as JSON is"},
#ifndef _WIN32
      {"/dev/zero", "/dev/zero", "", "/dev/zero: " + csv_size},
      {"a link to /dev/zero", "zero.csv", "", "zero.csv: " + csv_size},
      {"/dev/zero as JSON", "zero.json", "", "zero.json:1:1: a NUL byte"},
      {"standard input from /dev/zero", "-", "", "standard input: " + csv_size, "", 1, "/dev/zero"},
#endif
  };
#ifndef _WIN32
  fs::create_symlink("/dev/zero", "zero.csv");
  fs::create_symlink("/dev/zero", "zero.json");
#endif
  const auto history = bbs.history_bytes();
  const auto config = bbs.config_bytes();
  const auto files = BbsDirectory::names_in(bbs.root() / "DATA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.text.empty()) BbsDirectory::write_text(c.file, c.text);
    const Outcome run = run_import(c.file, c.from);
    if (run.status == -1) continue;  // standard input, where the run is in-process
    EXPECT_EQ(run.status, 65);
    const std::vector<std::string> lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), c.lines) << run.err.substr(0, 1000);
    EXPECT_EQ(lines[0], "tallix: " + native(c.line));
    EXPECT_EQ(lines.back(), "tallix: " + native(c.last.empty() ? c.line : c.last));
    for (const std::string& line : lines) EXPECT_LE(line.size(), 200u) << line;
    if (run.peak_kib >= 0) {
      EXPECT_LT(run.peak_kib, 16 * 1024);
    }
    EXPECT_EQ(bbs.history_bytes(), history);
    EXPECT_EQ(bbs.config_bytes(), config);
    EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), files);
    if (!c.text.empty()) fs::remove(c.file);
  }
}

// A cell's text in CSV and the same text as a JSON value read alike: stored as the same number,
// or refused in the same words, the value shown as each format writes it.
TEST(ImportHostile, ANumberReadsOneWayInEveryFormat) {
  struct Case {
    const char* column;
    std::string text;  // in CSV; in JSON the same text as a number, but where `json` is given
    std::optional<std::int64_t> stored;  // else refused
    std::string json = "";
  };
  const Case cases[] = {
      {"days_back", "4294967695", std::nullopt},
      {"days_back", "9223372036854775808", std::nullopt},
      {"days_back", "1e3", std::nullopt},
      {"callers", "1e3", std::nullopt},
      {"callers", "1.0", std::nullopt},
      {"callers", "-0.0", std::nullopt},
      {"callers", "65536", std::nullopt},
      {"callers", "-1", std::nullopt},
      {"callers", "18446744073709551616", std::nullopt},
      {"callers", "-0", 0},
      {"callers", "12", 12, "\"12\""},
      {"upload_kbytes", "2147483648", std::nullopt},
      {"upload_kbytes", "-2147483648", -2147483648},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.text);
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(3));
    const auto before = bbs.history_bytes();
    const std::string json = c.json.empty() ? c.text : c.json;
    const std::string range = c.column == std::string("callers")     ? "0 to 65535"
                              : c.column == std::string("days_back") ? "-2147483648 to 2147483647"
                                                                     : "-2147483648 to 2147483647";
    for (const char* format : {"csv", "json", "jsonl"}) {
      SCOPED_TRACE(format);
      const bool csv = format == std::string("csv");
      const std::string input = csv ? with_cell(exported(format), 1, column_index(c.column), c.text)
                                    : with_member(exported(format), 1, c.column, json);
      const CliRun run = import(input, std::string("in.") + format);
      if (!c.stored) {
        EXPECT_EQ(run.status, 65);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        const std::string shown = csv ? "\"" + c.text + "\"" : json;
        EXPECT_TRUE(run.err.ends_with(std::string(": ") + c.column + ": " + shown +
                                      " is not a whole number from " + range + "\n"))
            << run.err;
        EXPECT_EQ(bbs.history_bytes(), before);
        continue;
      }
      EXPECT_EQ(run.status, 0) << run.err;
      const DayRecord day = bbs.history()[1];
      EXPECT_EQ(c.column == std::string("callers") ? day.callers : day.upload_kbytes, *c.stored);
      BbsDirectory::write_file(bbs.history_path(), before);
    }
  }
}

// Days whose hidden fields are empty, as a row that names no day makes them.
std::vector<DayRecord> plain_days(int count) {
  std::vector<DayRecord> days = sample_days(count);
  for (DayRecord& day : days) day.extra_counts = {};
  return days;
}

// The summary and the write follow the bytes the new history would have, not the rows' names.
TEST(ImportHostile, NothingIsWrittenUnlessTheBytesWouldChange) {
  std::vector<DayRecord> twins = plain_days(3);
  twins[1] = twins[0];
  const std::string unchanged = "DATA/HISTORY.DAT: no change, nothing written\n";
  const std::string written =
      "DATA/HISTORY.DAT: 3 days written; the old history is kept as DATA/HISTORY.001\n";
  struct Case {
    std::string name;
    std::vector<DayRecord> days;
    std::function<std::string(const std::string&)> edit;  // of the CSV export
    std::string out;
  };
  const auto days_back = [](int back, const std::string& value) {
    return [=](const std::string& csv) { return with_cell(csv, back, 0, value); };
  };
  const std::vector<Case> cases = {
      {"a days_back of 999999", plain_days(3), days_back(1, "999999"), unchanged},
      {"a days_back of -1", plain_days(3), days_back(1, "-1"), unchanged},
      {"a days_back of 3 on 3 days", plain_days(3), days_back(0, "3"), unchanged},
      {"an empty days_back", plain_days(3), days_back(2, ""), unchanged},
      {"equal days named the other way round", twins,
       [](const std::string& csv) {
         const std::string apart = replaced(csv, "\r\n2,", "\r\n#,");
         return replaced(replaced(apart, "\r\n1,", "\r\n2,"), "\r\n#,", "\r\n1,");
       },
       unchanged},
      {"one day changed beside one that names no day", plain_days(3),
       [](const std::string& csv) {
         return with_cell(with_cell(csv, 0, 0, "999999"), 2, column_index("callers"), "44");
       },
       "1 day changed\n" + written},
      {"a day whose hidden fields the row loses", sample_days(3), days_back(1, "999999"),
       "1 day added\n1 day removed\n1 day made anew loses what the table does not show (the five "
       "uncounted counters, the bytes past the date); rows with their days_back keep it\n" +
           written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BbsDirectory bbs;
    bbs.with_config().with_history(c.days);
    const auto written_at = fs::last_write_time(bbs.history_path());
    const CliRun run = import(c.edit(exported("csv")));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, as_shown(c.out));
    if (c.out == unchanged) {
      EXPECT_EQ(bbs.history(), c.days);
      EXPECT_EQ(fs::last_write_time(bbs.history_path()), written_at);
      EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), std::set<std::string>{"HISTORY.DAT"});
    }
  }
}

#ifdef TALLIX_PEAK_MEMORY
// The most days a history holds, each format's export with one day changed: written, in the
// same bound of memory as any hostile input.
TEST(ImportHostile, AFullHistoryImportsInTheSameMemory) {
  BbsDirectory bbs;
  std::vector<DayRecord> days = consecutive_days(most_days);
  bbs.with_config().with_history(days);
  for (const char* format : {"csv", "json", "jsonl"}) {
    SCOPED_TRACE(format);
    const std::string input = std::string("full.") + format;
    const bool csv = format == std::string("csv");
    const std::string text = exported(format);
    BbsDirectory::write_text(input, csv ? with_cell(text, 0, column_index("callers"), "9")
                                        : with_member(text, 0, "callers", "9"));
    const Outcome run = run_import(input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.peak_kib, 16 * 1024);
    EXPECT_EQ(bbs.history().back().callers, 9);
    bbs.with_history(days);
    fs::remove(bbs.root() / "DATA/HISTORY.001");
  }
}
#endif

// A history ending in a cut record, given its own export: the rewrite drops the cut record and
// says so, and the backup keeps it.
TEST(ImportHostile, ACutLastRecordIsSaidToBeRemoved) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3), "1234567");
  const auto before = bbs.history_bytes();
  const std::string csv = exported("csv");
  const CliRun dry = import(csv, "in.csv", {"--dry-run"});
  EXPECT_EQ(dry.out, as_shown("removed: a cut last record of 7 bytes\n"
                              "a cut last record of 7 bytes removed\n"
                              "DATA/HISTORY.DAT: would change, nothing written\n"));
  EXPECT_EQ(bbs.history_bytes(), before);
  const CliRun run = import(csv);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, as_shown("a cut last record of 7 bytes removed\n"
                              "DATA/HISTORY.DAT: 3 days written; the old history is kept as "
                              "DATA/HISTORY.001\n"));
  EXPECT_EQ(bbs.history_bytes(), encode_days(sample_days(3)));
  EXPECT_EQ(BbsDirectory::read_file(bbs.root() / "DATA/HISTORY.001"), before);
}

// Writes the history anew the moment the input is opened: what another run could do while a
// slow input is read.
class ChangingFileSystem final : public ForwardingFileSystem {
 public:
  ChangingFileSystem(FileSystem& next, std::vector<std::uint8_t> history)
      : ForwardingFileSystem(next), history_(std::move(history)) {}
  int open(const std::string& path, OpenMode mode) override {
    if (path == "in.csv") BbsDirectory::write_file("DATA/HISTORY.DAT", history_);
    return ForwardingFileSystem::open(path, mode);
  }

 private:
  std::vector<std::uint8_t> history_;
};

// The lock is taken once the input is checked: the history must still hold what was read.
TEST(ImportHostile, AHistoryWrittenWhileTheInputIsReadIsNotReplaced) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const std::string csv = with_cell(exported("csv"), 0, column_index("callers"), "41");
  std::vector<DayRecord> edited = sample_days(3);
  edited[0].callers = 7;
  BbsDirectory::write_text("in.csv", csv);
  PlatformFileSystem real;
  ChangingFileSystem changing(real, encode_days(edited));
  const CliRun run = run_cli({"import", "in.csv"}, &changing);
  EXPECT_EQ(run.status, 75);
  EXPECT_EQ(run.err, as_shown("tallix: DATA/HISTORY.DAT: changed while the input was read; try "
                              "again\n"));
  EXPECT_EQ(bbs.history(), edited);
  EXPECT_EQ(BbsDirectory::names_in(bbs.root() / "DATA"), std::set<std::string>{"HISTORY.DAT"});
}

#ifndef _WIN32
// A pipe whose writer never stops: the export's rows again and again, in CSV and JSON Lines. The
// writer is a shell of its own, so that the test needs no thread (which an emulator may not run).
TEST(ImportHostile, AFifoThatNeverEndsIsRefusedSoon) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  const auto before = bbs.history_bytes();
  for (const char* format : {"csv", "jsonl"}) {
    SCOPED_TRACE(format);
    const std::string text = exported(format);
    const bool csv = format == std::string("csv");
    const std::size_t head = csv ? text.find("\r\n") + 2 : 0;
    BbsDirectory::write_text("head.txt", text.substr(0, head));
    // A few thousand rows a cat, not a cat a row.
    BbsDirectory::write_text("rows.txt", repeated(text.substr(head), 2000));
    const std::string fifo = std::string("endless.") + format;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Once the program has closed the pipe, cat's next write fails and the loop ends.
    Process writer({"sh", "-c", "{ cat head.txt; while cat rows.txt; do :; done; } > " + fifo});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const ProcessEnd run = run_process({TALLIX_BINARY, "import", fifo}, std::chrono::seconds(60));
    EXPECT_FALSE(writer.wait(deadline).timed_out);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 65);
    EXPECT_EQ(run.err, "tallix: " + fifo + ":" + (csv ? "32769" : "32768") +
                           ": more than the 32767 days a history holds\n");
    EXPECT_EQ(bbs.history_bytes(), before);
    fs::remove(fifo);
  }
}
#endif

}  // namespace
}  // namespace tallix::test
