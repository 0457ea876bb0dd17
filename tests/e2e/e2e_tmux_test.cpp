// The built program on a real terminal: tmux runs it in a pane of 80x25.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "e2e/tmux_session.hpp"
#include "support/bbs_directory.hpp"

namespace tallix::test {
namespace {

constexpr int columns = 80;
constexpr int rows = 25;
const std::string prompt_99 = "Start editing from how many days back <Enter>=99 : ";

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux_.emplace(columns, rows);
  }

  // A program still running is broken off, so that it has ended before its directory goes.
  void TearDown() override {
    if (!tmux_ || std::filesystem::exists(bbs_.root() / "status")) return;
    tmux_->send_keys({"C-\\"});
    exit_status();
  }

  // Runs the program in the BBS directory; the shell around it keeps the exit status and the
  // terminal modes before and after, then idles so that the pane and its screen stay as they
  // are. The shell ignores the quit signal, so it outlives a break.
  void start(const std::string& redirections = "") {
    const std::string root = shell_quote(bbs_.root().string());
    tmux_->run("cd " + root + " && stty -g > modes.before && trap '' QUIT && " +
               "env TERM=tmux-256color LC_ALL=C.UTF-8 " + shell_quote(TALLIX_BINARY) + " " +
               redirections + "; echo $? > status; stty -g > modes.after; exec sleep 3600");
  }

  std::string file(const std::string& name) const {
    std::ifstream in(bbs_.root() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string exit_status() const {
    return wait_for_line_in_file((bbs_.root() / "status").string());
  }

  // Waits until `row` shows `text` (trailing blanks never show).
  bool row_shows(int row, const std::string& text) const {
    const std::string shown_text = text.substr(0, text.find_last_not_of(' ') + 1);
    const bool shown = tmux_->wait_for([&](const TmuxSession::Rows& shown_rows) {
      return static_cast<int>(shown_rows.size()) >= row && shown_rows[row - 1] == shown_text;
    });
    if (!shown)
      for (const std::string& line : tmux_->rows()) std::cerr << "| " << line << "\n";
    return shown;
  }

  bool showing_start_prompt() const { return row_shows(11, prompt_99); }

  BbsDirectory bbs_;
  std::optional<TmuxSession> tmux_;
};

TEST_F(EndToEnd, StartUpScreenInItsRowsColoursAndCursor) {
  bbs_.with_config().with_history(sample_days(100));
  start();
  ASSERT_TRUE(showing_start_prompt()) << "the start prompt never appeared";

  const TmuxSession::Rows shown = tmux_->rows();
  EXPECT_EQ(shown[0].substr(0, 23), "TALLIX v2.20 (04-06-96)");
  EXPECT_EQ(shown[9], "Your BBS has 99 days of Log Activity");
  for (int row : {3, 4, 5, 6, 7, 8, 12, 24}) EXPECT_EQ(shown[row - 1], "") << "row " << row;
  EXPECT_EQ(tmux_->cursor(), (PaneCursor{static_cast<int>(prompt_99.size()) + 1, 11}));

  // Light blue words, a yellow number, on black.
  const TmuxSession::Rows coloured = tmux_->rows_with_colours();
  EXPECT_NE(coloured[0].find("\x1b[40m"), std::string::npos) << coloured[0];
  EXPECT_NE(coloured[9].find("\x1b[94mYour BBS has"), std::string::npos) << coloured[9];
  EXPECT_NE(coloured[9].find("\x1b[93m99"), std::string::npos) << coloured[9];
}

TEST_F(EndToEnd, CtrlCIsAKeyCtrlBackslashBreaksAndTheScreenAndModesStay) {
  bbs_.with_config().with_history(sample_days(100));
  start();
  ASSERT_TRUE(showing_start_prompt());
  tmux_->send_keys({"1", "C-c"});
  tmux_->send_keys({"2"});
  ASSERT_TRUE(row_shows(11, prompt_99 + "12")) << "Ctrl-C did more than nothing";
  tmux_->send_keys({"C-\\"});

  EXPECT_EQ(exit_status(), "255");
  EXPECT_TRUE(row_shows(11, prompt_99 + "12^C")) << "no break echo";
  EXPECT_EQ(tmux_->rows()[9], "Your BBS has 99 days of Log Activity") << "final screen wiped";
  EXPECT_EQ(file("modes.after"), file("modes.before")) << "terminal modes not restored";
}

TEST_F(EndToEnd, MissingConfigWithRedirectedStdioEndsWithError2) {
  start("< /dev/null > stdout.txt");

  EXPECT_EQ(exit_status(), "2");
  ASSERT_TRUE(tmux_->wait_for([](const TmuxSession::Rows& shown) {
    return !shown.empty() && shown[0].starts_with("TALLIX v2.20");
  })) << "the screen did not go to the terminal";
  EXPECT_EQ(file("stdout.txt").find('\x1b'), std::string::npos) << "terminal output on stdout";
  EXPECT_EQ(file("modes.after"), file("modes.before"));
}

}  // namespace
}  // namespace tallix::test
