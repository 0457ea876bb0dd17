// The break by signal, sent to the built program while it waits for a key in a tmux pane.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_fixture.hpp"

namespace tallix::test {
namespace {

// The running program: the process of our binary (or of the emulator running it) working in
// `directory`.
pid_t program_in(const std::filesystem::path& directory) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ignored;
    if (std::filesystem::read_symlink(entry.path() / "cwd", ignored) == directory &&
        std::filesystem::read_symlink(entry.path() / "exe", ignored) ==
            std::filesystem::path(TALLIX_PROCESS))
      return static_cast<pid_t>(std::stol(name));
  }
  return 0;
}

class SignalBreak : public EndToEnd, public testing::WithParamInterface<int> {};

TEST_P(SignalBreak, WhileWaitingForAKeyEndsAtOnceWithTheReportAndTheLogEntry) {
  bbs_.with_config().with_history(sample_days(30));
  start();
  const std::string command_line =
      "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit:";
  tmux_->send_keys({"Enter"});
  ASSERT_TRUE(row_shows(24, command_line));
  const pid_t program = program_in(std::filesystem::canonical(bbs_.root()));
  ASSERT_NE(program, 0) << "the program's process was not found";
  ASSERT_EQ(kill(program, GetParam()), 0);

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
