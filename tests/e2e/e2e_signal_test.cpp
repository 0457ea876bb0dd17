// The break by signal, sent to the built program while it waits for a key in a tmux pane.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/e2e_fixture.hpp"

namespace tallix::test {
namespace {

class SignalBreak : public EndToEnd, public testing::WithParamInterface<int> {};

TEST_P(SignalBreak, WhileWaitingForAKeyEndsAtOnceWithTheReportAndTheLogEntry) {
  bbs_.with_config().with_history(sample_days(30));
  start();
  const std::string command_line =
      "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit:";
  tmux_->send_keys({"Enter"});
  ASSERT_TRUE(row_shows(24, command_line));
  const pid_t pid = program();
  ASSERT_NE(pid, 0) << "the program's process was not found";
  ASSERT_EQ(kill(pid, GetParam()), 0);

  EXPECT_EQ(exit_status(), "255");
  // "^C" after the prompt, then the termination report; the screen scrolls up by three rows.
  EXPECT_TRUE(row_shows(21, command_line + " ^C"));
  EXPECT_TRUE(row_shows(23, "Program Termination"));
  EXPECT_TRUE(row_shows(24, "255"));
  const std::string log = file("ERRORS.LOG");
  EXPECT_NE(log.find("\r\nProgram Termination\r\n255\r\n" + std::string(58, '-') + "\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.rfind("Date : ", 0), 0u) << log;
  EXPECT_EQ(file("modes.after"), file("modes.before")) << "terminal modes not restored";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalBreak, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace tallix::test
