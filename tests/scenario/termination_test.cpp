// The ends of a run other than quit, through the whole program: a break wherever the program
// waits or works, run-time errors at start-up, and the ERRORS.LOG that the report goes to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>

#include "scenario/walk_support.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/expected_files.hpp"
#include "support/system_errors.hpp"
#include "sys/platform_paths.hpp"

namespace tallix::test {
namespace {

const std::string date_line = "Date : 3/5/1997";

const std::string break_entry = log_entry({date_line, "Program Termination", "255"});

// The BBS folder as the editor names it: its whole path, links resolved.
std::string shown_folder(const std::filesystem::path& folder) {
  std::string path = std::filesystem::canonical(folder).string();
  if (path.starts_with("\\\\?\\")) path.erase(0, 4);
  return shown_path(path);
}

std::vector<DayRecord> without_oldest(std::vector<DayRecord> days) {
  days.erase(days.begin());
  return days;
}

// The last row of the screen whose text is `text`; 0 when there is none.
int last_row_reading(const Screen& screen, const std::string& text) {
  for (int row = Screen::rows; row >= 1; --row)
    if (trimmed_row(screen, row) == text) return row;
  return 0;
}

// "^C" and a line end where the cursor stood, then the three lines of the termination report.
void expect_break_report(const ScriptedTerminal& terminal, const std::string& broken_row) {
  ASSERT_TRUE(terminal.presented());
  const Screen& screen = *terminal.presented();
  const int last = last_row_reading(screen, "255");
  ASSERT_GE(last, 4);
  EXPECT_EQ(trimmed_row(screen, last - 1), "Program Termination");
  EXPECT_EQ(trimmed_row(screen, last - 2), date_line);
  EXPECT_EQ(trimmed_row(screen, last - 3), broken_row);
  EXPECT_EQ(screen.cursor_row(), std::min(last + 1, Screen::rows));
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(terminal.discarded());
  ASSERT_FALSE(terminal.waits().empty());
  EXPECT_EQ(terminal.waits().back(), 1000);
}

TEST(Break, WhileWaitingForAKeyOrALineEndsWithTheTerminationReport) {
  struct Case {
    std::string name;
    KeyScript keys;
    std::string broken_row;
  };
  const std::vector<Case> cases = {
      {"command line", KeyScript().enter().brk(),
       "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit: ^C"},
      {"start prompt", KeyScript().text("12").brk(),
       "Start editing from how many days back <Enter>=19 : 12^C"},
      {"days-back prompt", KeyScript().enter().key('d').text("3").brk(),
       "Which \"Days Back\" Number to DELETE, <Enter>=Abort: 3^C"},
      {"editor", KeyScript().enter().key('e').line("3").line("01/02/97").text("77").brk(), "77^C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    const auto config_before = bbs.config_bytes();
    const RunResult run = run_editor(c.keys);

    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.standard_output, "");
    expect_break_report(*run.terminal, c.broken_row);
    EXPECT_EQ(bbs.log_text(), break_entry);
    EXPECT_EQ(bbs.history(), sample_days(20));  // the edit was still in the buffer
    EXPECT_EQ(bbs.config_bytes(), config_before);
  }
}

// The break arrives while D moves the days; it takes effect at the next console write, and by
// then the file holds every remaining day exactly once.
TEST(Break, DuringTheMovesOfADeleteLeavesTheFileCutAndConsistent) {
  for (int move : {1, 5, 19}) {
    SCOPED_TRACE(move);
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    int history_writes = 0;
    const TracedRun run = run_traced(Session().step("first page", "\r").step("D", "d19\r"),
                                     [&](const TracedCall& call, ScriptedTerminal& terminal) {
                                       if (call.call == FileCall::pwrite &&
                                           call.file == "HISTORY.DAT" && ++history_writes == move)
                                         terminal.break_at_check(terminal.break_checks() + 1);
                                     });

    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(history_writes, 19);
    EXPECT_EQ(bbs.history_bytes().size(), 19u * DayRecord::size);
    EXPECT_EQ(bbs.history(), without_oldest(sample_days(20)));
    // The first write after the moves and the cut: line 1 of the redrawn page header.
    expect_break_report(
        *run.terminal,
        "Days:        :Mins:    :     :#New:Tim/:Pub :Priv:Fed:   :    :     :    :^C");
    EXPECT_EQ(bbs.log_text(), break_entry);
    EXPECT_EQ(run.terminal->keys_left(), 0u);
  }
}

// The report starts a row of its own, under the notice on row 2, and the screen then names the
// file that could not be opened and where it was looked for; ERRORS.LOG holds the report alone.
TEST(RunTimeError, AtStartUpShowsSixLinesAndTheFileLogsSevenAndDoesNotPause) {
  struct Case {
    std::string name;
    std::function<void(BbsDirectory&)> make;
    int status;
    std::string error_text;
    std::string file_line;  // "@" stands for the BBS folder
  };
  const std::string data_history = shown_path(std::string("DATA/") + asked_history_name);
  const std::vector<Case> cases = {
      {"no RENEGADE.DAT", [](BbsDirectory& b) { b.with_history(sample_days(3)); }, 2,
       "DOS ERROR :File Not Found", "RENEGADE.DAT is not in @"},
      {"RENEGADE.DAT is a directory",
       [](BbsDirectory& b) {
         b.with_history(sample_days(3));
         std::filesystem::create_directory(b.config_path());
       },
       5, "DOS ERROR :File Access Denied", "RENEGADE.DAT in @ cannot be opened"},
      {"no HISTORY.DAT",
       [](BbsDirectory& b) {
         b.with_config();
         std::filesystem::create_directory(b.root() / "DATA");
       },
       2, "DOS ERROR :File Not Found",
       data_history + " (the data path of RENEGADE.DAT) was not found"},
      {"no data directory", [](BbsDirectory& b) { b.with_config(); }, 3,
       "DOS ERROR :Path Not Found",
       data_history + " (the data path of RENEGADE.DAT) was not found"},
      {"HISTORY.DAT is a directory",
       [](BbsDirectory& b) {
         b.with_config();
         std::filesystem::create_directories(b.history_path());
       },
       5, "DOS ERROR :File Access Denied",
       shown_path("DATA/HISTORY.DAT") + " (the data path of RENEGADE.DAT) cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BbsDirectory bbs;
    c.make(bbs);
    const RunResult run = run_editor(KeyScript());

    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.standard_output, "");
    EXPECT_TRUE(run.terminal->waits().empty());
    EXPECT_FALSE(run.terminal->ran_out());
    EXPECT_EQ(run.row(2), "Daily history editor: page, correct, total");
    const std::vector<std::string> shown = {run.row(3), run.row(4), run.row(5),
                                            run.row(6), run.row(7), run.row(8)};
    EXPECT_EQ(shown[0], date_line);
    EXPECT_EQ(shown[1], "Run-Time ERROR " + std::to_string(c.status) + " Has Occurred");
    EXPECT_EQ(shown[2], c.error_text);
    EXPECT_EQ(shown[3], "Address of error:");
    EXPECT_TRUE(std::regex_match(shown[4], std::regex("  Segment: [0-9A-F]{4}"))) << shown[4];
    EXPECT_TRUE(std::regex_match(shown[5], std::regex("  Offset:  [0-9A-F]{4}"))) << shown[5];
    std::string file_line = c.file_line;
    if (const auto at = file_line.find('@'); at != std::string::npos)
      file_line.replace(at, 1, shown_folder(bbs.root()));
    EXPECT_EQ(run.row(9), file_line);
    EXPECT_EQ(run.screen.cursor_row(), 10);
    for (int row = 10; row <= Screen::rows; ++row) EXPECT_EQ(run.row(row), "") << row;
    EXPECT_EQ(bbs.log_text(), log_entry(shown));
  }
}

TEST(ErrorsLog, GetsOneEntryAfterWhateverItHeld) {
  std::string binary_old = "old entry\r\n";
  binary_old += std::string("\0\x1A\xFF", 3) + std::string(200, 'x') + "\r\n";  // EOF not in tail
  struct Case {
    std::string name;
    std::optional<std::string> old;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, ""},
      {"present", binary_old, binary_old},
      {"ending in the end-of-file character", "old entry\r\n\x1A", "old entry\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    if (c.old) BbsDirectory::write_file(bbs.log_path(), {c.old->begin(), c.old->end()});
    const RunResult run = run_editor(KeyScript().enter().brk());

    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(bbs.log_text(), c.kept + break_entry);
  }
}

TEST(ErrorsLog, ThatIsADirectoryEndsWith105AndTheDefaultReport) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(20));
  std::filesystem::create_directory(bbs.log_path());
  const RunResult run = run_editor(KeyScript().enter().brk());

  EXPECT_EQ(run.status, 105);
  EXPECT_TRUE(std::regex_match(run.standard_output,
                               std::regex("Runtime error 105 at [0-9A-F]{4}:[0-9A-F]{4}\\.\n")))
      << run.standard_output;
  const int last = last_row_reading(run.screen, "255");
  EXPECT_EQ(run.row(last - 1), "Program Termination");
  EXPECT_EQ(run.row(last - 2), date_line);
  EXPECT_TRUE(std::filesystem::is_empty(bbs.log_path()));
  EXPECT_EQ(BbsDirectory::names_in(bbs.root()),
            (std::set<std::string>{"DATA", "ERRORS.LOG", "RENEGADE.DAT"}));
  EXPECT_EQ(run.terminal->waits(), std::vector<int>{});  // no pause: the report failed
}

// Another program creates ERRORS.LOG while the handler tries to create its own, after a
// first attempt failed: the other log is neither emptied nor written over, and the report
// ends as for a log that cannot be opened.
TEST(ErrorsLog, ThatAppearsWhileItIsCreatedIsLeftToItsWriter) {
  BbsDirectory bbs;
  bbs.with_history(sample_days(2));  // no RENEGADE.DAT: error 2
  const std::string other = "another program's entry\r\n";
  PlatformFileSystem posix;
  FaultyFileSystem faulty(posix);
  RecordingFileSystem files(faulty, {}, [&](const TracedCall& call) {
    if (call.call == FileCall::open && call.creates && !std::filesystem::exists(bbs.log_path()))
      BbsDirectory::write_file(bbs.log_path(), {other.begin(), other.end()});
  });
  faulty.fail(FileCall::open, 2,
              system_errors::access_denied);  // the first attempt to create the log
  const RunResult run = run_editor(KeyScript(), {.files = &files});

  EXPECT_EQ(run.status, 105);
  EXPECT_EQ(bbs.log_text(), other);
  int creates = 0;
  for (const TracedCall& call : files.calls()) creates += call.creates ? 1 : 0;
  EXPECT_EQ(creates, 15);
  EXPECT_EQ(run.row(last_row_reading(run.screen, "DOS ERROR :File Not Found") - 1),
            "Run-Time ERROR 2 Has Occurred");
}

TEST(Quit, LeavesTheLogAloneAndDoesNotPause) {
  for (const char* answer : {"qn", "qy"}) {
    SCOPED_TRACE(answer);
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    const std::string old = "old entry\r\n\x1A";
    BbsDirectory::write_file(bbs.log_path(), {old.begin(), old.end()});
    const TracedRun run = run_traced(Session().step("first page", "\r").step("quit", answer));

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.standard_output, "");
    EXPECT_EQ(bbs.log_text(), old);
    for (const TracedCall& call : run.calls) EXPECT_NE(call.file, "ERRORS.LOG");
    EXPECT_EQ(run.terminal->waits(), std::vector<int>{100});  // the command key's only
    EXPECT_EQ(last_row_reading(*run.terminal->presented(), "Program Termination"), 0);
  }
}

}  // namespace
}  // namespace tallix::test
