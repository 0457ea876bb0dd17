// The cross-built program under Wine in a tmux pane: the sessions of the POSIX runs, every
// screen held cell for cell and colour for colour against the same keys played in-process
// (this build's program, on POSIX: it shows that the Windows side draws and reads as the
// POSIX side does). Beside it stand checks of their own: the exit statuses, the cursor at the
// end, standard output, the totals against a plain sum of the days after a D through a data
// path with a drive letter, and the run without a console.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/size_notice.hpp"
#include "data/config_record.hpp"
#include "e2e/e2e_fixture.hpp"
#include "e2e/session_steps.hpp"
#include "support/cli_run.hpp"
#include "support/editor_run.hpp"
#include "support/expected_files.hpp"
#include "support/forwarding_file_system.hpp"
#include "support/process.hpp"
#include "support/required_tool.hpp"
#include "sys/clock.hpp"

namespace tallix::test {
namespace {

const TerminalType terminal = terminal_type("xterm-256color");

class WineEndToEnd : public EndToEnd {
 protected:
  // Wine's first start in a prefix takes far longer than a test may wait.
  void SetUp() override {
    EndToEnd::SetUp();
    require_program("wine");
    if (std::getenv("WINEPREFIX") == nullptr)
      FAIL() << "WINEPREFIX is not set: make a Wine prefix for the tests and export it";
  }

  // Wine's console leaves its default colours, light grey on black, to the terminal's own.
  PaneCells pane_cells(const std::string& capture) const override {
    PaneCells cells = EndToEnd::pane_cells(capture);
    for (auto& row : cells) {
      for (PaneCell& cell : row) {
        if (cell.foreground == -1) cell.foreground = 7;
        if (cell.background == -1) cell.background = 0;
      }
    }
    return cells;
  }

  // The Unix process in which Wine runs the program of the BBS directory.
  pid_t program() const override {
    const std::string name = std::filesystem::path(TALLIX_WINDOWS_PROGRAM).filename().string();
    const auto root = std::filesystem::canonical(bbs_.root());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string pid = entry.path().filename().string();
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code ignored;
      if (std::filesystem::read_symlink(entry.path() / "cwd", ignored) != root) continue;
      // Read through the stream, which takes a process that ends meanwhile for an empty line,
      // where a read of the buffer itself would throw.
      std::ifstream in(entry.path() / "cmdline");
      std::string first;
      std::getline(in, first, '\0');
      if (first.ends_with(name)) return static_cast<pid_t>(std::stol(pid));
    }
    return 0;
  }
};

// The date of a run under Wine: the one it wrote in its ERRORS.LOG, which must be the day
// before the run began or the day after it ended (a run may cross midnight). The in-process run
// is dated by it, so that one clock reading dates both.
CalendarDate run_date(const std::string& log, CalendarDate at_start) {
  CalendarDate logged;
  if (std::sscanf(log.c_str(), "Date : %d/%d/%d", &logged.month, &logged.day, &logged.year) != 3)
    ADD_FAILURE() << "no date in the log: " << log;
  const CalendarDate at_end = calendar_date(SystemClock().today());
  EXPECT_TRUE(logged == at_start || logged == at_end) << log;
  return logged;
}

// The program in-process on the current directory, dated as the run under Wine.
RunResult in_process(const KeyScript& keys, CalendarDate date, FileSystem* files = nullptr) {
  RunOptions options;
  options.date = date;
  options.files = files;
  return run_editor(keys, options);
}

// The current directory as Wine names a folder of the host, its drive Z: the root, so that the
// in-process run names the folder the run under Wine works in as that run names it.
class FolderAsWineNamesIt final : public ForwardingFileSystem {
 public:
  FolderAsWineNamesIt(FileSystem& next, const std::filesystem::path& folder)
      : ForwardingFileSystem(next),
        named_("\\\\?\\Z:" + std::filesystem::canonical(folder).string()) {
    std::replace(named_.begin(), named_.end(), '/', '\\');
  }
  std::optional<std::string> final_path(const std::string& path) override {
    return path == "." ? std::optional<std::string>(named_)
                       : ForwardingFileSystem::final_path(path);
  }

 private:
  std::string named_;
};

// The same on a copy of `days` in a directory of its own, and the ERRORS.LOG it leaves there.
struct Ending {
  RunResult run;
  std::string log;
};
Ending in_process_on(const std::vector<DayRecord>& days, const KeyScript& keys, CalendarDate date) {
  BbsDirectory elsewhere;
  elsewhere.with_config().with_history(days);
  RunResult run = in_process(keys, date);
  return {std::move(run), elsewhere.log_text()};
}

struct Window {
  int columns, rows;
  friend void PrintTo(const Window& w, std::ostream* out) { *out << w.columns << "x" << w.rows; }
};

// In a larger window the screen stands at the top left and the rest stays blank.
class WineSession : public WineEndToEnd, public testing::WithParamInterface<Window> {};

TEST_P(WineSession, PagesDeleteInsertEveryFieldAndQuitWithTheTotals) {
  open_pane(GetParam().columns, GetParam().rows);
  walk(terminal, sample_days(100), session_steps(terminal.keys));
  // The final screen stays, "Operation Complete..." on row 23; the shell's prompt comes on row
  // 25, where the program left the cursor.
  EXPECT_EQ(tmux_->cursor(), (PaneCursor{1, 25}));
}

INSTANTIATE_TEST_SUITE_P(Windows, WineSession, testing::Values(Window{80, 25}, Window{100, 30}),
                         [](const testing::TestParamInfo<Window>& w) {
                           return std::to_string(w.param.columns) + "x" +
                                  std::to_string(w.param.rows);
                         });

// Wine's console writes lines relative to the terminal's cursor until the program places
// cells of its own; the first screen must still come out whole at the top.
TEST_F(WineEndToEnd, StartsAtTheTopWhateverTheTerminalShowedBefore) {
  const std::vector<DayRecord> days = sample_days(50);
  const std::vector<Step> steps = {typed("\r"), typed("q"), typed("n")};
  const Oracle expected = oracle(days, steps);
  bbs_.with_config().with_history(days);
  open_pane(80, 25);
  started_ = true;
  tmux_->run("cd " + shell_quote(bbs_.root().string()) + " && seq 1 40 && " +
             shell_quote(TALLIX_BINARY) + "; echo $? > status; exec sleep 3600");

  expect_screen(expected.screens_at_keys[0], "start-up");
  expect_keys_taken();
  for (const Step& step : steps) tmux_->send_bytes(step.bytes);
  EXPECT_EQ(exit_status(), "0");
  expect_screen(expected.final_screen, "quit", false);
}

// At the command line each extended key is a zero, the next page, and then its scan code as a
// command: F10 is "D" and PgUp "I", whose prompts Enter leaves; PgDn is "Q".
TEST_F(WineEndToEnd, ExtendedKeysAreAZeroAndTheirScanCode) {
  std::vector<Step> steps = {typed("\r")};
  for (const PcKey key : all_pc_keys()) {
    if (key == PcKey::page_down) continue;
    steps.push_back(extended(terminal.keys, key));
    if (key == PcKey::f10 || key == PcKey::page_up) steps.push_back(typed("\r"));
  }
  steps.push_back(extended(terminal.keys, PcKey::page_down));
  steps.push_back(typed("n"));
  walk(terminal, sample_days(1000), steps);
}

// Standard input and output go elsewhere, the console stays the screen and the keyboard.
TEST_F(WineEndToEnd, MissingConfigEndsWithError2TheReportAndTheLogEntry) {
  const CalendarDate at_start = calendar_date(SystemClock().today());
  start(terminal.term, "< /dev/null > stdout.txt");
  EXPECT_EQ(exit_status(), "2");

  RunResult expected;
  std::string expected_log;
  {
    BbsDirectory elsewhere;
    PlatformFileSystem posix;
    FolderAsWineNamesIt named(posix, bbs_.root());
    expected = in_process(KeyScript(), run_date(file("ERRORS.LOG"), at_start), &named);
    expected_log = elsewhere.log_text();
  }
  expect_screen(expected.screen, "the report", false);
  EXPECT_EQ(file("ERRORS.LOG"), expected_log);
  EXPECT_EQ(file("stdout.txt"), expected.standard_output);
}

// `screen` with row 2 telling where a data path's drive went, as start-up draws it over the
// usual notice: blanked in the title's light cyan, then the two pieces.
Screen with_notice(Screen screen, const std::string& lead, const std::string& detail) {
  const int column = screen.cursor_column(), row = screen.cursor_row();
  const std::uint8_t attribute = screen.attribute();
  screen.move_cursor(1, 2);
  screen.set_attribute(11);
  for (int i = 0; i < 79; ++i) screen.put(' ');
  screen.move_cursor(1, 2);
  for (const auto& [colour, text] : {std::pair<std::uint8_t, std::string>{9, lead}, {11, detail}}) {
    screen.set_attribute(colour);
    for (const char c : text) screen.put(static_cast<std::uint8_t>(c));
  }
  screen.move_cursor(column, row);
  screen.set_attribute(attribute);
  return screen;
}

// Wine maps the drive Z: to the root of the file system, which is where the data path leads as
// written; row 2 says so.
TEST_F(WineEndToEnd, DataPathWithADriveLetter) {
  std::string path = "Z:" + std::filesystem::canonical(bbs_.root()).string() + "/DATA/";
  std::replace(path.begin(), path.end(), '/', '\\');
  if (path.size() > ConfigRecord::data_path_kept) GTEST_SKIP() << path << " is too long";
  const std::vector<DayRecord> days = sample_days(30);
  const std::vector<Step> steps = {typed("\r"), typed("d"), typed("3\r"), typed("q"), typed("y")};
  const Oracle expected = oracle(days, steps);
  ConfigRecord config = bbs_.config();
  config.store_data_path(path);
  bbs_.with_config_bytes({config.bytes.begin(), config.bytes.end()}).with_history(days);
  const std::vector<std::uint8_t> pristine = bbs_.config_bytes();
  start(terminal.term);

  expect_screen(with_notice(expected.screens_at_keys[0], "Z: is ", "Z:\\ (from this system)"),
                "start-up");
  expect_keys_taken();
  for (const Step& step : steps) tmux_->send_bytes(step.bytes);
  EXPECT_EQ(exit_status(), "0");
  expect_screen(expected.final_screen, "quit", false);
  EXPECT_EQ(bbs_.history_bytes(), expected.history);
  EXPECT_EQ(totals_mismatch(pristine, bbs_.config_bytes(), sum_days(bbs_.history())), "");
}

// The commands' text on the console as the console shows it: a date with letters of code page
// 437, then a path typed with a letter outside ASCII, each read back from the pane's cells.
TEST_F(WineEndToEnd, TheCommandsTextOutsideAsciiReadsRightOnTheConsole) {
  std::vector<DayRecord> days = sample_days(3);
  days[0].date.assign(
      "D\x82"
      "c 25 \x81");  // "Déc 25 ü"
  bbs_.with_config().with_history(days);
  const CliRun check = run_cli({"check"});
  ASSERT_NE(check.out.find("date \"D\xC3\xA9"
                           "c 25 \xC3\xBC\""),
            std::string::npos)
      << check.out;
  open_pane(80, 25);
  started_ = true;
  const std::string program = shell_quote(TALLIX_BINARY);
  tmux_->run("cd " + shell_quote(bbs_.root().string()) + " && LC_ALL=C.UTF-8 " + program +
             " check; LC_ALL=C.UTF-8 " + program +
             " -C 'C:\\N\xC3\xB6where' check; echo $? > status;"
             " exec sleep 3600");

  EXPECT_EQ(exit_status(), "66");
  std::vector<std::string> lines;
  std::istringstream out(check.out);
  for (std::string line; std::getline(out, line);)
    lines.push_back(replaced(line, "DATA/HISTORY.DAT", "DATA\\HISTORY.DAT"));  // Windows' way
  lines.push_back("tallix: C:\\N\xC3\xB6where: Path not found.");              // Wine's words
  // The pane may show the last line a little after the status is written.
  ASSERT_TRUE(tmux_->wait_for([&](const TmuxSession::Rows& shown) {
    return shown.size() >= lines.size() && shown[lines.size() - 1] == lines.back();
  })) << "the last line never showed";
  const TmuxSession::Rows rows = tmux_->rows();
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(rows[i], lines[i]) << i;
}

// Wine gives a program started without a terminal no console; standard input and output are
// never taken for one. The status is the editor's own, none that a command has.
TEST_F(WineEndToEnd, WithoutATerminalEndsWithItsOwnStatusAndTheReason) {
  bbs_.with_config().with_history(sample_days(3));
  const ProcessEnd end = run_process({TALLIX_BINARY}, patience);
  ASSERT_FALSE(end.timed_out);
  EXPECT_EQ(end.status, 69);
  EXPECT_NE(end.err.find("tallix: there is no console"), std::string::npos) << end.err;
  EXPECT_EQ(end.out, "");
  EXPECT_FALSE(std::filesystem::exists(bbs_.log_path()));
}

// A console window smaller than 80x24: the size notice in place of the screen, keys typed
// meanwhile not acted on, the break still a break. (Wine's console keeps the size the terminal
// had when it started, so a window made large enough again is not seen here.)
TEST_F(WineEndToEnd, ASmallWindowShowsTheSizeNoticeAndKeysDoNothing) {
  const std::vector<DayRecord> days = sample_days(30);
  bbs_.with_config().with_history(days);
  open_pane(60, 20);
  const CalendarDate at_start = calendar_date(SystemClock().today());
  start(terminal.term);
  expect_screen(size_notice({60, 20}), "start-up in 60x20");
  expect_keys_taken();
  tmux_->send_bytes("\rq");
  // The break from outside, as Wine turns SIGINT into the console's Ctrl-C event: a Ctrl-C typed
  // this soon after the start now and then never reaches the program under Wine (a few runs in
  // thirty under load), where one typed at the command line always does (WineBreak below).
  const pid_t pid = program();
  ASSERT_NE(pid, 0) << "the program's process was not found";
  ASSERT_EQ(kill(pid, SIGINT), 0);

  EXPECT_EQ(exit_status(), "255");
  const Ending expected = in_process_on(days, KeyScript().resize(60, 20).text("\rq").brk(),
                                        run_date(file("ERRORS.LOG"), at_start));
  expect_screen(expected.run.screen, "the break", false);
  EXPECT_EQ(file("ERRORS.LOG"), expected.log);
}

// Wine's console takes a Ctrl-C typed on the terminal as the terminal's interrupt and turns it
// into the console's Ctrl-C event, a break from outside; so does SIGINT sent to the program.
// Ctrl-\ is the terminal's quit character, whose SIGQUIT ends Wine's console and with it the
// program, with status 0 and no report: with it undefined (stty quit undef), Ctrl-\ reaches
// the console as a key, which breaks as on Windows.
enum class BreakBy { ctrl_c, ctrl_backslash, sigint };

struct BreakCase {
  const char* name;
  BreakBy by;
  friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }
};

class WineBreak : public WineEndToEnd, public testing::WithParamInterface<BreakCase> {};

TEST_P(WineBreak, AtTheCommandLineEndsWithTheReportAndTheLogEntry) {
  const std::vector<DayRecord> days = sample_days(30);
  bbs_.with_config().with_history(days);
  const CalendarDate at_start = calendar_date(SystemClock().today());
  const BreakBy by = GetParam().by;
  start(terminal.term, "", by == BreakBy::ctrl_backslash ? "stty quit undef" : "");
  ASSERT_TRUE(row_shows(11, "Start editing from how many days back <Enter>=29 : "));
  expect_keys_taken();
  tmux_->send_keys({"Enter"});
  ASSERT_TRUE(row_shows(24, command_line));
  if (by == BreakBy::sigint) {
    const pid_t pid = program();
    ASSERT_NE(pid, 0) << "the program's process was not found";
    ASSERT_EQ(kill(pid, SIGINT), 0);
  } else {
    tmux_->send_keys({by == BreakBy::ctrl_c ? "C-c" : "C-\\"});
  }

  EXPECT_EQ(exit_status(), "255");
  const Ending expected =
      in_process_on(days, KeyScript().enter().brk(), run_date(file("ERRORS.LOG"), at_start));
  expect_screen(expected.run.screen, "the break", false);
  EXPECT_EQ(file("ERRORS.LOG"), expected.log);
  EXPECT_EQ(file("modes.after"), file("modes.before")) << "terminal modes not restored";
}

INSTANTIATE_TEST_SUITE_P(Breaks, WineBreak,
                         testing::Values(BreakCase{"CtrlCTyped", BreakBy::ctrl_c},
                                         BreakCase{"CtrlBackslashTyped", BreakBy::ctrl_backslash},
                                         BreakCase{"SigInt", BreakBy::sigint}),
                         [](const testing::TestParamInfo<BreakCase>& c) { return c.param.name; });

}  // namespace
}  // namespace tallix::test
