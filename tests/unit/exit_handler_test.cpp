/*
 * Checks what a program leaves behind when it ends: console rows, an entry in ERRORS.LOG, a pause,
 * an exit code and text on standard output. Some tests call the handler directly on a
 * TerminationState and then look at that state; others go through terminate_program, where a
 * failure inside the handler becomes the new exit code and a default report. The log is a real
 * file in the test's current directory, reached through a FaultyFileSystem that counts calls and
 * can make chosen ones fail. The fixture holds the console and the captured output, so tests that
 * loop over cases reset what they compare.
 */
#include "exitlog/exit_handler.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/expected_files.hpp"
#include "support/faulty_file_system.hpp"
#include "support/scripted_terminal.hpp"
#include "support/system_errors.hpp"

namespace tallix {
namespace {

using test::FaultyFileSystem;
using test::FileCall;
using test::log_entry;
namespace system_errors = test::system_errors;

const ProgramEnd missing_file{2, {0, 255}};
const ProgramEnd operator_break{255, {}};

// Lines 1 to 6 of this entry fill the log's 128-byte buffer exactly.
const std::vector<std::string> missing_file_lines = {
    "Date : 3/5/1997",           "Run-Time ERROR 2 Has Occurred",
    "DOS ERROR :File Not Found", "Address of error:",
    "  Segment: 0000",           "  Offset:  00FF",
};
const std::vector<std::string> break_lines = {"Date : 3/5/1997", "Program Termination", "255"};

const std::string end_of_file(1, '\x1A');

// Directory order is unspecified, so the result is fit for comparing only while at most one name
// is expected, as in the tests here.
std::vector<std::string> directory_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  return names;
}

// Members are built in the order declared: terminal_ has to come before console_ and posix_ before
// files_, since the later one is constructed from the earlier. directory_ stands first, so it
// outlives the rest.
class ExitHandlerTest : public ::testing::Test {
 protected:
  void run_handler(TerminationState& state) { run_handler(state, files_); }
  void run_handler(TerminationState& state, FileSystem& files) {
    make_exit_handler(console_, files, clock_)(state);
  }

  // The whole termination routine, with the handler installed as start-up installs it.
  int terminate(const ProgramEnd& end) { return terminate(end, files_); }
  // A new slot on each call lets a test end the program several times. Output is appended to
  // standard_output_, which is not cleared here.
  int terminate(const ProgramEnd& end, FileSystem& files) {
    ExitHandlerSlot slot;
    slot.install(make_exit_handler(console_, files, clock_));
    return terminate_program(end, slot,
                             [this](std::string_view text) { standard_output_ += text; });
  }

  std::vector<std::string> rows(int first, std::size_t count) const {
    std::vector<std::string> texts;
    for (int row = first; texts.size() < count; ++row)
      texts.push_back(test::trimmed_row(console_.screen(), row));
    return texts;
  }

  // Only the shape of the address is checked, since it comes from within the handler and not from
  // the test's data. regex_match must cover the whole text, so output left from an earlier case
  // would fail.
  void expect_default_report(int number) const {
    const std::regex report("Runtime error " + std::to_string(number) +
                            " at [0-9A-F]{4}:[0-9A-F]{4}\\.\n");
    EXPECT_TRUE(std::regex_match(standard_output_, report)) << standard_output_;
  }

  test::BbsDirectory directory_;  // the current directory while the test runs
  test::ScriptedTerminal terminal_{test::KeyScript{}};
  Console console_{terminal_};
  PlatformFileSystem posix_;
  FaultyFileSystem files_{posix_};
  test::FixedClock clock_{{1997, 3, 5}};
  std::string standard_output_;
};

TEST_F(ExitHandlerTest, ErrorReportShowsSixLinesAtTheCursorAndLogsSeven) {
  console_.move_cursor(1, 3);
  console_.set_text_attribute(colour::yellow);
  TerminationState state{missing_file.exit_code, missing_file.location};
  run_handler(state);

  EXPECT_EQ(rows(3, 6), missing_file_lines);
  EXPECT_EQ(console_.screen().cursor_row(), 9);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
  EXPECT_EQ(console_.screen().cell(1, 3).attribute, colour::yellow);
  EXPECT_EQ(directory_.log_text(), log_entry(missing_file_lines));
  // Clearing the address is how the handler tells the termination routine that the error has been
  // reported; the exit code stays for the caller.
  EXPECT_FALSE(state.error_location.is_set());
  EXPECT_EQ(state.exit_code, 2);
  EXPECT_TRUE(terminal_.waits().empty());
}

TEST_F(ExitHandlerTest, TerminationReportShowsThreeLinesLogsFourAndPausesOneSecond) {
  TerminationState state{operator_break.exit_code, {}};
  run_handler(state);

  EXPECT_EQ(rows(1, 4), (std::vector<std::string>{break_lines[0], break_lines[1], "255", ""}));
  EXPECT_EQ(directory_.log_text(), log_entry(break_lines));
  EXPECT_EQ(terminal_.waits(), std::vector<int>{1000});
  EXPECT_EQ(state.exit_code, 255);
}

TEST_F(ExitHandlerTest, NormalEndWritesNothingTouchesNoFileAndDoesNotPause) {
  TerminationState state{0, {}};
  run_handler(state);

  EXPECT_EQ(terminal_.break_checks(), 0);  // no console write at all
  EXPECT_EQ(console_.screen().cursor_row(), 1);
  EXPECT_EQ(files_.total_calls(), 0);
  EXPECT_TRUE(directory_names().empty());
  EXPECT_TRUE(terminal_.waits().empty());
}

// Each case gives the old log and the part that must survive in front of the new entry. In the
// last one the file has 10 + 1 + 139 + 1 + 49 = 200 bytes, so the search starts at byte 72: the
// mark at 10 lies before that and stays as text, the one at 150 ends the kept part.
TEST_F(ExitHandlerTest, AppendKeepsTheOldTextUpToTheFirstEndOfFileInItsLast128Bytes) {
  struct Case {
    std::string old_text;
    std::string kept;
  };
  const std::string x10(10, 'x');
  const std::vector<Case> cases = {
      {"", ""},
      {"old entry\r\n", "old entry\r\n"},
      {"old" + end_of_file, "old"},
      {"ab" + end_of_file + "cd" + end_of_file + "ef", "ab"},
      {end_of_file + std::string(127, 'x'), ""},                                   // first of 128
      {end_of_file + std::string(128, 'x'), end_of_file + std::string(128, 'x')},  // 129th last
      {x10 + end_of_file + std::string(139, 'x') + end_of_file + std::string(49, 'x'),
       x10 + end_of_file + std::string(139, 'x')},
  };
  for (const Case& c : cases) {
    test::BbsDirectory::write_text("ERRORS.LOG", c.old_text);
    TerminationState state{operator_break.exit_code, {}};
    run_handler(state);
    EXPECT_EQ(directory_.log_text(), c.kept + log_entry(break_lines)) << c.old_text.size();
  }
}

TEST_F(ExitHandlerTest, FindsTheLogInAnyLetterCase) {
  test::BbsDirectory::write_text("errors.log", "old\r\n");
  EXPECT_EQ(terminate(operator_break), 255);

  EXPECT_EQ(test::BbsDirectory::read_text("errors.log"), "old\r\n" + log_entry(break_lines));
  EXPECT_EQ(directory_names(), std::vector<std::string>{"errors.log"});
}

TEST_F(ExitHandlerTest, DirectoryNamedLikeTheLogEndsWith105AfterTheConsoleLines) {
  struct Case {
    ProgramEnd end;
    std::vector<std::string> shown;
  };
  for (const Case& c :
       {Case{missing_file, missing_file_lines}, Case{operator_break, break_lines}}) {
    SCOPED_TRACE(c.end.exit_code);
    test::BbsDirectory fresh;
    std::filesystem::create_directory("ERRORS.LOG");
    console_.clear_screen();
    standard_output_.clear();
    // files_ lives as long as the test and its count keeps growing, so the fifteen attempts of
    // this case are found as a difference.
    const int opens_before = files_.calls(FileCall::open);

    EXPECT_EQ(terminate(c.end), 105);
    EXPECT_EQ(rows(1, c.shown.size()), c.shown);
    expect_default_report(105);
    EXPECT_EQ(files_.calls(FileCall::open) - opens_before, 15);
    EXPECT_EQ(directory_names(), std::vector<std::string>{"ERRORS.LOG"});
    EXPECT_TRUE(std::filesystem::is_directory("ERRORS.LOG"));
    // Even the operator's break, which otherwise waits a second, ends without a pause, since the
    // failed open comes first.
    EXPECT_TRUE(terminal_.waits().empty());
  }
}

TEST_F(ExitHandlerTest, ReadOnlyLogIsLeftAsItIs) {
  test::BbsDirectory::write_text("ERRORS.LOG", "old\r\n");
  std::filesystem::permissions("ERRORS.LOG", std::filesystem::perms::owner_read);
  // Root may write to a read-only file (so may Wine run by root): there the seam refuses it as
  // the system does for anyone else.
  if (std::ofstream(directory_.log_path(), std::ios::app))
    files_.fail(FileCall::open, 1, system_errors::access_denied, 15);

  EXPECT_EQ(terminate(missing_file), 105);
  expect_default_report(105);
  EXPECT_EQ(directory_.log_text(), "old\r\n");
  EXPECT_EQ(files_.calls(FileCall::open), 15);
}

// The failing opens sit on either side of the limit: after 14 the fifteenth attempt succeeds and
// the exit code stays 255, after 15 the handler gives up with 105 and an existing log keeps its
// text.
TEST_F(ExitHandlerTest, OpenGivesUpAfterFifteenAttemptsAndNeverReplacesAnExistingLog) {
  struct Case {
    bool log_exists;
    int failing_opens;
    int status;
    std::string log;
  };
  const std::string old = "old\r\n";
  const std::vector<Case> cases = {
      {true, 14, 255, old + log_entry(break_lines)},
      {true, 15, 105, old},
      {false, 14, 255, log_entry(break_lines)},
      {false, 15, 105, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.log_exists << " " << c.failing_opens);
    test::BbsDirectory fresh;
    if (c.log_exists) test::BbsDirectory::write_text("ERRORS.LOG", old);
    FaultyFileSystem failing(posix_);
    failing.fail(FileCall::open, 1, system_errors::access_denied, c.failing_opens);

    EXPECT_EQ(terminate(operator_break, failing), c.status);
    EXPECT_EQ(failing.calls(FileCall::open), 15);
    EXPECT_EQ(fresh.log_text(), c.log);
  }
}

// arrange is a plain function pointer, so the lambdas given for it can't capture anything; the
// file system to prepare comes in as the argument.
struct FaultCase {
  const char* name;
  void (*arrange)(FaultyFileSystem&);
};

TEST_F(ExitHandlerTest, FaultInAnAppendAttemptCostsThatAttemptAndLeaksNoDescriptor) {
  const std::vector<FaultCase> cases = {
      {"fstat", [](FaultyFileSystem& f) { f.fail(FileCall::fstat, 1, system_errors::io); }},
      {"pread", [](FaultyFileSystem& f) { f.fail(FileCall::pread, 1, system_errors::io); }},
      {"short pread", [](FaultyFileSystem& f) { f.shorten(FileCall::pread, 1, 1); }},
      {"ftruncate", [](FaultyFileSystem& f) { f.fail(FileCall::ftruncate, 1, system_errors::io); }},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark behind the old text makes the append cut the file, which gives the ftruncate case a
    // call to fail.
    test::BbsDirectory::write_text("ERRORS.LOG", "old" + end_of_file);
    FaultyFileSystem failing(posix_);
    c.arrange(failing);
    TerminationState state{operator_break.exit_code, {}};
    run_handler(state, failing);

    EXPECT_EQ(directory_.log_text(), "old" + log_entry(break_lines));
    // The first attempt opens, fails and closes; the second goes through. Equal counts show that
    // the failed attempt gave its descriptor back.
    EXPECT_EQ(failing.calls(FileCall::open), 2);
    EXPECT_EQ(failing.calls(FileCall::close), 2);
  }
}

// The error entry reaches the file in two writes: the full 128-byte buffer, then the rest. Failing
// the first leaves an empty log, failing the second leaves 128 bytes, and a second write cut to 10
// bytes leaves 128 + 10 = 138. A full disk and a short write both end with 101, a device fault
// with 160, and a failed close with 162 although the whole entry is in the file.
TEST_F(ExitHandlerTest, FailureWhileWritingTheLogEndsWithItsNumberAndNoPause) {
  struct Case {
    FaultCase fault;
    ProgramEnd end;
    int status;
    std::string log;
  };
  const std::string error_entry = log_entry(missing_file_lines);
  const std::vector<Case> cases = {
      {{"disk full as the full buffer goes out",
        [](FaultyFileSystem& f) { f.fail(FileCall::pwrite, 1, system_errors::disk_full); }},
       missing_file,
       101,
       ""},
      {{"disk full at the write-out",
        [](FaultyFileSystem& f) { f.fail(FileCall::pwrite, 2, system_errors::disk_full); }},
       missing_file,
       101,
       error_entry.substr(0, 128)},
      {{"short write at the write-out",
        [](FaultyFileSystem& f) { f.shorten(FileCall::pwrite, 2, 10); }},
       missing_file,
       101,
       error_entry.substr(0, 138)},
      {{"device fault",
        [](FaultyFileSystem& f) { f.fail(FileCall::pwrite, 1, system_errors::write_fault); }},
       operator_break,
       160,
       ""},
      {{"close", [](FaultyFileSystem& f) { f.fail(FileCall::close, 1, system_errors::io); }},
       operator_break,
       162,
       log_entry(break_lines)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault.name);
    test::BbsDirectory fresh;
    standard_output_.clear();
    FaultyFileSystem failing(posix_);
    c.fault.arrange(failing);

    EXPECT_EQ(terminate(c.end, failing), c.status);
    expect_default_report(c.status);
    EXPECT_EQ(fresh.log_text(), c.log);
    EXPECT_TRUE(terminal_.waits().empty());
  }
}

// The three ends share one directory and one output string. The end with exit code 0 adds no
// entry, so the log holds the other two in the order they ran.
TEST_F(ExitHandlerTest, ReportedEndLeavesTheTerminationRoutineNothingToPrint) {
  for (const ProgramEnd& end : {ProgramEnd{0, {}}, operator_break, missing_file}) {
    SCOPED_TRACE(end.exit_code);
    EXPECT_EQ(terminate(end), end.exit_code);
    EXPECT_EQ(standard_output_, "");
  }
  EXPECT_EQ(directory_.log_text(), log_entry(break_lines) + log_entry(missing_file_lines));
}

}  // namespace
}  // namespace tallix
