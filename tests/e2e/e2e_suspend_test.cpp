// Ctrl-Z and SIGTSTP suspend the built program as a full-screen program is suspended: the
// shell gets the terminal in its own modes, `fg` brings the screen back as it was, and a break
// that comes meanwhile still ends the run as a break.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.hpp"
#include "e2e/waiting.hpp"

namespace tallix::test {
namespace {

class Suspend : public EndToEnd {
 protected:
  // A program left stopped would outlive its directory.
  void TearDown() override {
    if (const pid_t pid = program(); pid != 0) {
      kill(pid, SIGKILL);
      ended(pid);
    }
  }

  // Sleeps until the process `pid` has ended; false when the timeout passes first.
  static bool ended(pid_t pid) {
    return ended_by(pid, std::chrono::steady_clock::now() + patience);
  }

  // An interactive `shell` with job control, no start-up files and the prompt "$ ", and the
  // program started from it as the operator would start it.
  void start_from(const std::string& shell) {
    open_pane(80, 25);
    tmux_->run("env -u ENV HISTFILE=/dev/null PS1='$ ' " + shell);
    ASSERT_TRUE(prompted()) << shell << " never prompted";
    type("cd " + shell_quote(bbs_.root().string()) +
         " && stty -g > modes.before && TERM=xterm-256color LC_ALL=C.UTF-8 " +
         shell_quote(TALLIX_BINARY));
  }

  void type(const std::string& line) { tmux_->send_bytes(line + "\r"); }

  // The shell's prompt on the last row in use, below the shell's report of a stopped job when
  // `stopped`.
  bool prompted(bool stopped = false) const {
    return tmux_->wait_for([stopped](const TmuxSession::Rows& rows) {
      bool reported = !stopped;
      std::string last;
      for (const std::string& row : rows) {
        if (row.find("Stopped") != std::string::npos) reported = true;
        if (!row.empty()) last = row;
      }
      return reported && last == "$";
    });
  }
};

TEST_F(Suspend, CtrlZAndStopsFromOutsideReturnToTheShellAndFgBringsTheScreenBack) {
  const std::vector<DayRecord> days = sample_days(100);
  const Oracle expected = oracle(days, {typed("4"), typed("0\r"), typed("q"), typed("n")});
  bbs_.with_config().with_history(days);
  // dash leaves the terminal's modes as it finds them, so they show what the program left.
  start_from("dash -i");
  expect_screen(expected.screens_at_keys[0], "start-up");
  tmux_->send_bytes("4");
  const Screen& half_typed = expected.screens_at_keys[1];
  expect_screen(half_typed, "4");

  tmux_->send_bytes("\x1a");
  ASSERT_TRUE(prompted(true)) << "Ctrl-Z did not stop the program";
  type("stty -g > modes.stopped");
  EXPECT_EQ(wait_for_line_in_file((bbs_.root() / "modes.stopped").string()) + "\n",
            file("modes.before"))
      << "the shell did not get the terminal in its own modes";
  type("fg");
  expect_screen(half_typed, "fg after Ctrl-Z");
  // The entry goes on where it stopped: the page starts 40 days back.
  tmux_->send_bytes("0\r");
  const Screen& page = expected.screens_at_keys[3];
  expect_screen(page, "the rest of the entry");

  // From outside: SIGTSTP, and SIGSTOP, which the program never sees: it learns of the stop
  // when it is continued, and paints the screen again all the same.
  const pid_t pid = program();
  ASSERT_NE(pid, 0) << "the program's process was not found";
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(prompted(true)) << "SIGTSTP did not stop the program";
  type("fg");
  expect_screen(page, "fg after SIGTSTP");
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  // The shell's report follows the command line and wraps.
  ASSERT_TRUE(tmux_->wait_for([](const TmuxSession::Rows& rows) {
    std::string text;
    for (const std::string& row : rows) text += row;
    return text.find("Stopped (signal)") != std::string::npos;
  })) << "SIGSTOP did not stop the program";
  // The terminal is in the program's modes still, where only a line feed ends a line.
  tmux_->send_bytes("fg; s=$?; stty -g > modes.after; echo $s > status\n");
  expect_screen(page, "fg after SIGSTOP");
  tmux_->send_bytes("q");
  expect_screen(expected.screens_at_keys[4], "q");
  tmux_->send_bytes("n");
  EXPECT_EQ(exit_status(), "0");
  EXPECT_EQ(file("modes.after"), file("modes.before")) << "terminal modes not restored";
  EXPECT_EQ(bbs_.history_bytes(), expected.history);
}

// SIGTERM to the stopped program, and then `fg`; bash's kill of the stopped job, which
// continues it in the background, where the shell keeps the terminal untouched; the shell hung
// up, as when its window is closed.
enum class StoppedBreak { sigterm_then_fg, kill_of_the_job, shell_hung_up };

class BreakWhileStopped : public Suspend, public testing::WithParamInterface<StoppedBreak> {
 protected:
  // The process that started `pid`.
  static pid_t parent_of(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_field, name, state;
    pid_t parent = 0;
    stat >> pid_field >> name >> state >> parent;
    return parent;
  }
};

TEST_P(BreakWhileStopped, EndsTheRunAsABreakWithItsLogEntry) {
  bbs_.with_config().with_history(sample_days(30));
  start_from("bash --norc --noprofile -i");
  ASSERT_TRUE(row_shows(11, "Start editing from how many days back <Enter>=29 : "));
  tmux_->send_bytes("\r");
  ASSERT_TRUE(
      row_shows(24, "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit:"));
  tmux_->send_bytes("\x1a");
  ASSERT_TRUE(prompted(true));
  const pid_t pid = program();
  ASSERT_NE(pid, 0) << "the program's process was not found";

  switch (GetParam()) {
    case StoppedBreak::sigterm_then_fg:
      ASSERT_EQ(kill(pid, SIGTERM), 0);
      type("fg; echo $? > status");
      EXPECT_EQ(exit_status(), "255");
      EXPECT_TRUE(row_shows(23, "Program Termination"));
      EXPECT_TRUE(row_shows(24, "255"));
      break;
    case StoppedBreak::kill_of_the_job:
      type("kill %1; wait -f %1; echo $? > status");
      EXPECT_EQ(exit_status(), "255");
      EXPECT_TRUE(prompted(true)) << "the program wrote on the shell's terminal";
      break;
    case StoppedBreak::shell_hung_up:
      ASSERT_EQ(kill(parent_of(pid), SIGHUP), 0);
      break;
  }
  EXPECT_TRUE(ended(pid)) << "the program still runs";
  EXPECT_NE(file("ERRORS.LOG").find("\r\nProgram Termination\r\n255\r\n"), std::string::npos)
      << file("ERRORS.LOG");
}

std::string case_name(const testing::TestParamInfo<StoppedBreak>& c) {
  switch (c.param) {
    case StoppedBreak::sigterm_then_fg:
      return "SigtermThenFg";
    case StoppedBreak::kill_of_the_job:
      return "KillOfTheStoppedJob";
    case StoppedBreak::shell_hung_up:
      return "ShellHungUp";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Breaks, BreakWhileStopped,
                         testing::Values(StoppedBreak::sigterm_then_fg,
                                         StoppedBreak::kill_of_the_job,
                                         StoppedBreak::shell_hung_up),
                         case_name);

}  // namespace
}  // namespace tallix::test
