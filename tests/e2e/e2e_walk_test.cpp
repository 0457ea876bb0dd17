// Whole runs of the built program in tmux: every screen held cell for cell, colours included,
// against the same keys played in-process; keys as each terminal type sends them. The
// in-process run is the same program, so it shows only that the terminal layer draws what the
// program meant; beside it stand checks of their own: rows that must begin with the texts the
// steps name, the edited day's fields as typed, the history unchanged where no command changed
// it, the totals against a plain sum of the days, the terminal's modes and the exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/size_notice.hpp"
#include "e2e/e2e_fixture.hpp"
#include "e2e/session_steps.hpp"
#include "support/expected_files.hpp"

namespace tallix::test {
namespace {

struct Window {
  int columns, rows;
};

struct TerminalCase {
  std::string term;
  Window window;
  friend void PrintTo(const TerminalCase& c, std::ostream* out) {
    *out << c.term << " " << c.window.columns << "x" << c.window.rows;
  }
};

std::string case_name(const std::string& term, Window window) {
  std::string name =
      term + "_" + std::to_string(window.columns) + "x" + std::to_string(window.rows);
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

class Session : public EndToEnd, public testing::WithParamInterface<TerminalCase> {};

TEST_P(Session, PagesDeleteInsertEveryFieldAndQuitWithTheTotals) {
  open_pane(GetParam().window.columns, GetParam().window.rows);
  const std::vector<DayRecord> days = sample_days(100);
  BbsDirectory pristine;
  pristine.with_config();
  const TerminalType type = terminal_type(GetParam().term);
  walk(type, days, session_steps(type.keys));
  if (HasFatalFailure()) return;

  EXPECT_EQ(tmux_->rows().at(23), "Operation Complete...") << "final screen not kept";
  // Day 12 went, an empty day came before day 3, day 5 holds what was typed.
  const std::vector<DayRecord> history = bbs_.history();
  ASSERT_EQ(history.size(), 100u);
  const DayRecord& edited = history[100 - 1 - 5];
  EXPECT_EQ(edited.date.text(), "12/31/99");
  EXPECT_EQ(edited.active_minutes, 700);
  EXPECT_EQ(edited.callers, 4464);
  EXPECT_EQ(edited.new_users, days[100 - 1 - 4].new_users);  // kept: day 4 became day 5
  EXPECT_EQ(edited.public_posts, 65535);
  EXPECT_EQ(edited.private_posts, 42);
  EXPECT_EQ(edited.feedback, 0);
  EXPECT_EQ(edited.errors, 7);
  EXPECT_EQ(edited.uploads, 24910);
  EXPECT_EQ(edited.upload_kbytes, -5);
  EXPECT_EQ(edited.downloads, 31);
  EXPECT_EQ(edited.download_kbytes, 99999);
  EXPECT_EQ(history[100 - 1 - 4], empty_day()) << "the inserted day";
  EXPECT_EQ(totals_mismatch(pristine.config_bytes(), bbs_.config_bytes(), sum_days(history)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Session,
    testing::Values(TerminalCase{"xterm-256color", {80, 25}},
                    TerminalCase{"xterm-256color", {100, 30}}, TerminalCase{"xterm", {80, 25}},
                    TerminalCase{"screen-256color", {100, 30}},
                    TerminalCase{"tmux-256color", {80, 25}}, TerminalCase{"linux", {80, 25}},
                    TerminalCase{"vt100", {80, 25}}, TerminalCase{"vt100", {100, 30}}),
    [](const testing::TestParamInfo<TerminalCase>& param) {
      return case_name(param.param.term, param.param.window);
    });

struct KeysCase {
  std::string term;
  KeySet keys;
  const char* name;
  friend void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name << " on " << c.term; }
};

class CommandKeys : public EndToEnd, public testing::WithParamInterface<KeysCase> {};

// At the command line an extended key is two command keys: its zero shows the next page, its
// scan code is then read as the next command (59 ";" for F1 is none: the next page again).
TEST_P(CommandKeys, ExtendedKeysAreAZeroAndTheirScanCode) {
  const KeySet set = GetParam().keys;
  auto has = [&](PcKey key) { return key_bytes(set, key).has_value(); };
  std::vector<Step> steps = {typed("\r").shows(4, " 799 ")};
  steps.push_back(extended(set, PcKey::f1).shows(4, " 769 ").shows(24, command_line));
  for (PcKey key : {PcKey::f2, PcKey::f3, PcKey::f4, PcKey::f5, PcKey::f6, PcKey::f7, PcKey::f8,
                    PcKey::f9, PcKey::f11, PcKey::f12, PcKey::home, PcKey::up, PcKey::left,
                    PcKey::right, PcKey::end, PcKey::insert, PcKey::del})
    if (has(key)) steps.push_back(extended(set, key));
  // Down: the next page, then "P", the previous one.
  steps.push_back(extended(set, PcKey::down));
  if (has(PcKey::page_up)) {  // the next page, then "I"
    steps.push_back(extended(set, PcKey::page_up)
                        .shows(24, "Which \"Days Back\" Number to INSERT before, <Enter>=Abort: "));
    steps.push_back(typed("\r").shows(24, command_line));
  }
  // F10: the next page, then "D".
  steps.push_back(
      extended(set, PcKey::f10).shows(24, "Which \"Days Back\" Number to DELETE, <Enter>=Abort: "));
  steps.push_back(typed("\r").shows(24, command_line));
  if (has(PcKey::page_down))  // the next page, then "Q"
    steps.push_back(extended(set, PcKey::page_down)
                        .shows(24, "Update RENEGADE.DAT to reflect CHANGES, <Y/N>: "));
  else
    steps.push_back(typed("q"));
  steps.push_back(typed("n"));

  const std::vector<DayRecord> days = sample_days(800);
  walk(terminal_type(GetParam().term), days, steps);
  EXPECT_EQ(bbs_.history(), days);
}

INSTANTIATE_TEST_SUITE_P(
    KeySets, CommandKeys,
    testing::Values(KeysCase{"xterm-256color", KeySet::xterm, "xterm"},
                    KeysCase{"xterm-256color", KeySet::xterm_normal, "xterm_cursor_keys_normal"},
                    KeysCase{"screen-256color", KeySet::screen, "screen"},
                    KeysCase{"linux", KeySet::linux_console, "linux_console"},
                    KeysCase{"vt100", KeySet::vt100, "vt100"}),
    [](const testing::TestParamInfo<KeysCase>& param) { return std::string(param.param.name); });

class LineEditing : public EndToEnd, public testing::WithParamInterface<std::string> {};

// The editing keys of an entry, at the first entry of the run: both Backspace codes, Ctrl-S,
// Esc and Ctrl-A clear, Ctrl-D and Ctrl-F bring back what the buffer holds; extended keys
// change nothing.
TEST_P(LineEditing, EditingKeysOfAnEntry) {
  const TerminalType type = terminal_type(GetParam());
  auto entry = [](const std::string& text) { return start_prompt_99 + text; };
  std::vector<Step> steps = {
      typed("123").shows(11, entry("123")),
      control("Backspace as DEL", '\x7f', 8).shows(11, entry("12")),
      control("Backspace as BS", '\x08', 8).shows(11, entry("1")),
      typed("45").shows(11, entry("145")),
      control("Ctrl-S", '\x13', 19).shows(11, entry("14")),
  };
  for (PcKey key : {PcKey::left, PcKey::up, PcKey::f1, PcKey::home, PcKey::del})
    if (key_bytes(type.keys, key)) steps.push_back(extended(type.keys, key).shows(11, entry("14")));
  for (const Step& step : std::vector<Step>{
           control("Esc", '\x1b', 27),
           control("Ctrl-F", '\x06', 6).shows(11, entry("145")),
           control("Ctrl-A", '\x01', 1),
           control("Ctrl-D", '\x04', 4).shows(11, entry("1")),
           control("Ctrl-D", '\x04', 4).shows(11, entry("14")),
           typed("\r").shows(4, "  14 ").shows(18, "   0 "),
           typed("q"),
           typed("n"),
       })
    steps.push_back(step);
  const std::vector<DayRecord> days = sample_days(100);
  walk(type, days, steps);
  EXPECT_EQ(bbs_.history(), days);
}

INSTANTIATE_TEST_SUITE_P(Terminals, LineEditing,
                         testing::Values("xterm-256color", "screen-256color", "linux", "vt100"),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return case_name(param.param, {80, 25});
                         });

class FiveDigitDays : public EndToEnd, public testing::WithParamInterface<std::string> {};

// On a history of more than 10,000 days the rows of five-digit days fill all 80 columns: each
// stands on a row of its own, the header keeps rows 1 to 3 and the command line row 24, paging
// down and back.
TEST_P(FiveDigitDays, PageFromAFiveDigitStart) {
  std::vector<DayRecord> days = sample_days(12500);
  for (DayRecord& day : days) {  // every counter within its cell
    day.upload_kbytes %= 100000;
    day.download_kbytes %= 100000;
  }
  const std::string header = "Days:        :Mins:";
  walk(
      terminal_type(GetParam()), days,
      {
          typed("10005\r").shows(1, header).shows(4, "10005 ").shows(18, "9991 "),
          typed("\r").shows(1, header).shows(4, "9990 ").shows(18, "9976 "),
          typed("p").shows(1, header).shows(4, "10005 ").shows(9, "10000 ").shows(24, command_line),
          typed("q"),
          typed("n"),
      });
  EXPECT_EQ(bbs_.history(), days);
}

INSTANTIATE_TEST_SUITE_P(Terminals, FiveDigitDays,
                         testing::Values("xterm-256color", "linux", "vt100"),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return case_name(param.param, {80, 25});
                         });

// Resized while it runs, the screen is drawn again whole: larger, and back. Below 80x24 the
// size notice shows in its place and keys typed meanwhile do nothing; 80x24 shows every row but
// the 25th.
TEST_F(EndToEnd, ResizeRepaintsAndASmallTerminalShowsTheSizeNotice) {
  const std::vector<DayRecord> days = sample_days(100);
  const std::vector<Step> steps = {typed("\r"), typed("\r"), typed("q"), typed("n")};
  const Oracle expected = oracle(days, steps);
  bbs_.with_config().with_history(days);
  open_pane(80, 25);
  start("xterm-256color");
  expect_screen(expected.screens_at_keys[0], "start-up");
  tmux_->send_bytes("\r");
  const Screen& first_page = expected.screens_at_keys[1];
  expect_screen(first_page, "Enter");

  auto resize = [this](Window window) {
    tmux_->resize(window.columns, window.rows);
    columns_ = window.columns;
    rows_ = window.rows;
  };
  resize({100, 30});
  expect_screen(first_page, "a resize to 100x30");
  for (const Window window : {Window{60, 15}, Window{8, 2}}) {
    resize(window);
    expect_screen(size_notice({window.columns, window.rows}),
                  "a resize to " + case_name("", window));
    tmux_->send_bytes("\rq");
  }
  resize({80, 24});
  expect_screen(first_page, "a resize to 80x24 after keys typed at 60x15 and 8x2");
  tmux_->send_bytes("\r");
  expect_screen(expected.screens_at_keys[2], "Enter");
  tmux_->send_bytes("q");
  expect_screen(expected.screens_at_keys[3], "q");
  tmux_->send_bytes("n");
  EXPECT_EQ(exit_status(), "0");
  EXPECT_EQ(bbs_.history(), days);
}

// With standard input and output elsewhere the screen and the keys still use the terminal,
// and nothing of the terminal's reaches standard output.
TEST_F(EndToEnd, RedirectedStandardInputAndOutput) {
  const std::vector<DayRecord> days = sample_days(30);
  BbsDirectory pristine;
  pristine.with_config();
  walk(terminal_type("xterm-256color"), days,
       {typed("\r").shows(24, command_line), typed("q"), typed("y")}, "< /dev/null > stdout.txt");
  EXPECT_EQ(file("stdout.txt"), "");
  EXPECT_EQ(totals_mismatch(pristine.config_bytes(), bbs_.config_bytes(), sum_days(days)), "");
}

}  // namespace
}  // namespace tallix::test
