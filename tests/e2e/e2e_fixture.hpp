// The built program in a tmux pane on a BBS directory of its own, and beside it the same keys
// played to the program in-process, whose screens are what the pane must show cell for cell.
// The in-process run shares all but the terminal layer with the built program, so a fault in
// the rest shows in both alike: each test says which checks of its own stand beside it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "data/day_record.hpp"
#include "e2e/pane_cells.hpp"
#include "e2e/terminal_keys.hpp"
#include "e2e/tmux_session.hpp"
#include "support/bbs_directory.hpp"

namespace tallix::test {

// One step of a run: bytes as the terminal sends them, and the keys the PC keyboard would
// have delivered for them.
struct Step {
  std::string what;
  std::string bytes;
  std::vector<Key> keys;
  // Rows whose text must begin with the given words, checked on their own beside the comparison.
  std::vector<std::pair<int, std::string>> rows_begin;

  Step shows(int row, const std::string& text) const {
    Step step = *this;
    step.rows_begin.emplace_back(row, text);
    return step;
  }
};

// Typed characters (Enter as "\r"), each its own key.
Step typed(const std::string& text);
// A control character or Esc as one byte, and the code the PC delivers for that key.
Step control(const std::string& what, char byte, std::uint8_t code);
// An extended key as `keys` sends it; the terminal must have it.
Step extended(KeySet keys, PcKey key);

// The run in-process: the screen before each key, the last screen, the files after.
struct Oracle {
  std::vector<Screen> screens_at_keys;
  Screen final_screen;
  int status = -1;
  std::vector<std::uint8_t> history;
  std::vector<std::uint8_t> config;
};

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override;
  // A program still running is broken off, so that it has ended before its directory goes.
  void TearDown() override;

  void open_pane(int columns, int rows);
  // Runs the program in the BBS directory under `term`, after the shell command `setup` where
  // one is given; the shell around it keeps the exit status, the terminal modes before and after
  // and `stty -a` after, then idles so that the pane and its screen stay. The shell ignores the
  // quit signal, so it outlives a break.
  void start(const std::string& term = "tmux-256color", const std::string& redirections = "",
             const std::string& setup = "");

  std::string file(const std::string& name) const;
  std::string exit_status() const;
  // Waits until `row` shows `text` (trailing blanks never show).
  bool row_shows(int row, const std::string& text) const;
  // Waits until the program has the keyboard, the pane's terminal out of its line mode: Wine's
  // console takes it only after the first screen shows, and throws away what was typed before.
  void expect_keys_taken();

  // Plays `steps` to the program in-process on a copy of `days`.
  static Oracle oracle(const std::vector<DayRecord>& days, const std::vector<Step>& steps);

  // A capture's cells as the comparison reads them.
  virtual PaneCells pane_cells(const std::string& capture) const;
  // The running program's process, working in the BBS directory; 0 when there is none.
  virtual pid_t program() const;

  // Waits until every cell of the pane, colours included, is the cell of `screen`, and the
  // cursor where the screen has it when `while_running`; fails with the differences when the
  // patience runs out first.
  void expect_screen(const Screen& screen, const std::string& what, bool while_running = true);

  // Starts the program on `days` under `type`, sends every step and compares the pane with
  // the in-process run after each; then the files and the terminal after the end.
  void walk(const TerminalType& type, const std::vector<DayRecord>& days,
            const std::vector<Step>& steps, const std::string& redirections = "");

  BbsDirectory bbs_;
  std::optional<TmuxSession> tmux_;
  bool started_ = false;
  int columns_ = 80, rows_ = 25;
  Colours colours_ = Colours::sixteen;
};

}  // namespace tallix::test
