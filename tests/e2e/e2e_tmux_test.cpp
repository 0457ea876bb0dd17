// The built program on a real terminal: tmux runs it in a pane of 80x25.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_fixture.hpp"

namespace tallix::test {
namespace {

// A history of 100 days is numbered back from 0, so its oldest day, offered as the default, is 99.
const std::string prompt_99 = "Start editing from how many days back <Enter>=99 : ";

TEST_F(EndToEnd, StartUpScreenInItsRowsColoursAndCursor) {
  bbs_.with_config().with_history(sample_days(100));
  start();
  ASSERT_TRUE(row_shows(11, prompt_99)) << "the start prompt never appeared";
  // The cursor comes last, once every row is drawn.
  const PaneCursor after_prompt{static_cast<int>(prompt_99.size()) + 1, 11};
  // Columns count from 1: the prompt's 51 characters, its trailing blank included, leave the
  // cursor at column 52.
  EXPECT_TRUE(wait_until([&] { return tmux_->cursor() == after_prompt; }))
      << "the cursor stayed at " << tmux_->cursor().column << ", " << tmux_->cursor().row;

  // Taken only after the wait for the cursor, since the exact comparisons below do not retry on a
  // half-drawn screen.
  const TmuxSession::Rows shown = tmux_->rows();
  EXPECT_EQ(shown[0].substr(0, 23), "TALLIX v2.20 (04-06-96)");
  EXPECT_EQ(shown[9], "Your BBS has 99 days of Log Activity");
  for (int row : {3, 4, 5, 6, 7, 8, 12, 24}) EXPECT_EQ(shown[row - 1], "") << "row " << row;

  // Light blue words, a yellow number, on black.
  const TmuxSession::Rows coloured = tmux_->rows_with_colours();
  EXPECT_NE(coloured[0].find("\x1b[40m"), std::string::npos) << coloured[0];
  // SGR 94 is bright blue and 93 bright yellow; the number has a colour sequence of its own, so
  // sentence and number are searched for separately.
  EXPECT_NE(coloured[9].find("\x1b[94mYour BBS has"), std::string::npos) << coloured[9];
  EXPECT_NE(coloured[9].find("\x1b[93m99"), std::string::npos) << coloured[9];
}

TEST_F(EndToEnd, CtrlCIsAKeyCtrlBackslashBreaksAndTheScreenAndModesStay) {
  bbs_.with_config().with_history(sample_days(100));
  start();
  ASSERT_TRUE(row_shows(11, prompt_99));
  // The 2 goes in after Ctrl-C, so seeing "12" proves that Ctrl-C was already read and neither
  // ended the run nor left a mark.
  tmux_->send_keys({"1", "C-c"});
  tmux_->send_keys({"2"});
  ASSERT_TRUE(row_shows(11, prompt_99 + "12")) << "Ctrl-C did more than nothing";
  tmux_->send_keys({"C-\\"});

  EXPECT_EQ(exit_status(), "255");
  // The break echoes as ^C although the key pressed was Ctrl-\.
  EXPECT_TRUE(row_shows(11, prompt_99 + "12^C")) << "no break echo";
  EXPECT_EQ(tmux_->rows()[9], "Your BBS has 99 days of Log Activity") << "final screen wiped";
  EXPECT_EQ(file("modes.after"), file("modes.before")) << "terminal modes not restored";
}

TEST_F(EndToEnd, MissingConfigWithRedirectedStdioEndsWithError2) {
  // With both streams redirected, the title can reach the pane only through the terminal itself.
  start("tmux-256color", "< /dev/null > stdout.txt");

  EXPECT_EQ(exit_status(), "2");
  ASSERT_TRUE(tmux_->wait_for([](const TmuxSession::Rows& shown) {
    return !shown.empty() && shown[0].starts_with("TALLIX v2.20");
  })) << "the screen did not go to the terminal";
  // Only escape sequences are ruled out here; plain text in the file would pass.
  EXPECT_EQ(file("stdout.txt").find('\x1b'), std::string::npos) << "terminal output on stdout";
  EXPECT_EQ(file("modes.after"), file("modes.before"));
}

}  // namespace
}  // namespace tallix::test
