/*
 * Drives the built program through a shell in a tmux pane and holds what the pane shows against an
 * in-process run of the same keys. A step carries both forms of its input: the bytes go to the
 * pane, the key codes to the in-process run. Shell and test meet through files in the BBS
 * directory; `status` is written last, so waiting for it also means that the program has ended and
 * the terminal modes are recorded. A test fills the directory before it calls `start`, while
 * `walk` does the whole sequence itself.
 */
#include "e2e/e2e_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "support/editor_run.hpp"
#include "support/required_tool.hpp"

namespace tallix::test {

Step typed(const std::string& text) {
  // The key count matters as much as the bytes, since `walk` finds its screens by it: "d5\r" gives
  // three keys, with codes 100, 53 and 13.
  Step step{"typing \"" + text + "\"", text, {}, {}};
  for (char c : text) step.keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return step;
}

Step control(const std::string& what, char byte, std::uint8_t code) {
  return {what, std::string(1, byte), {Key::character(code)}, {}};
}

Step extended(KeySet keys, PcKey key) {
  const auto bytes = key_bytes(keys, key);
  if (!bytes) throw std::invalid_argument(std::string("no such key here: ") + name_of(key));
  return {name_of(key), *bytes, {Key::extended(scan_code(key))}, {}};
}

void EndToEnd::SetUp() {
  require_program("tmux");
}

void EndToEnd::TearDown() {
  // With `status` there the program has ended by itself, and a test that never started it has
  // nothing to break off.
  if (!started_ || std::filesystem::exists(bbs_.root() / "status")) return;
  tmux_->send_keys({"C-\\"});
  exit_status();
}

void EndToEnd::open_pane(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  tmux_.emplace(columns, rows);
}

void EndToEnd::start(const std::string& term, const std::string& redirections,
                     const std::string& setup) {
  if (!tmux_) open_pane(columns_, rows_);
  started_ = true;
  const std::string root = shell_quote(bbs_.root().string());
  // A `;` follows the program, so a failing run is recorded too, and `$?` is saved at once because
  // the `stty` calls would overwrite it.
  tmux_->run("cd " + root + (setup.empty() ? "" : " && " + setup) +
             " && stty -g > modes.before && trap '' QUIT && env TERM=" + shell_quote(term) +
             " LC_ALL=C.UTF-8 " + shell_quote(TALLIX_BINARY) + " " + redirections +
             "; s=$?; stty -a > stty.after; stty -g > modes.after; echo $s > status;"
             " exec sleep 3600");
}

// A file that cannot be opened reads as an empty string.
std::string EndToEnd::file(const std::string& name) const {
  std::ifstream in(bbs_.root() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EndToEnd::exit_status() const {
  return wait_for_line_in_file((bbs_.root() / "status").string());
}

bool EndToEnd::row_shows(int row, const std::string& text) const {
  // For text of blanks alone `find_last_not_of` gives npos, and npos + 1 is 0, so an empty row is
  // wanted.
  const std::string shown_text = text.substr(0, text.find_last_not_of(' ') + 1);
  const bool shown = tmux_->wait_for([&](const TmuxSession::Rows& shown_rows) {
    return static_cast<int>(shown_rows.size()) >= row && shown_rows[row - 1] == shown_text;
  });
  if (!shown)
    for (const std::string& line : tmux_->rows()) std::cerr << "| " << line << "\n";
  return shown;
}

void EndToEnd::expect_keys_taken() {
  EXPECT_TRUE(wait_until([this] { return tmux_->reads_single_keys(); }))
      << "the terminal stayed in its line mode";
}

Oracle EndToEnd::oracle(const std::vector<DayRecord>& days, const std::vector<Step>& steps) {
  BbsDirectory directory;
  directory.with_config().with_history(days);
  KeyScript script;
  // Code 0 marks an extended key, which is told by its scan code instead.
  for (const Step& step : steps)
    for (const Key& key : step.keys)
      key.code == 0 ? script.extended(key.scan) : script.key(key.code);
  const RunResult run = run_editor(script);
  return {run.terminal->screens_at_keys(), run.screen, run.status, directory.history_bytes(),
          directory.config_bytes()};
}

// The executable of the program's process as /proc names it: the binary, or the emulator that
// runs it.
#ifndef TALLIX_PROCESS
#define TALLIX_PROCESS TALLIX_BINARY
#endif

pid_t EndToEnd::program() const {
  // The links in /proc hold resolved paths, so the root must be resolved as well to compare equal.
  const auto directory = std::filesystem::canonical(bbs_.root());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Processes may end during the search or deny their links; with an error code such a link
    // reads as an empty path and does not throw.
    std::error_code ignored;
    // The directory alone is not enough, as the shell around the program works there too.
    if (std::filesystem::read_symlink(entry.path() / "cwd", ignored) == directory &&
        std::filesystem::read_symlink(entry.path() / "exe", ignored) ==
            std::filesystem::path(TALLIX_PROCESS))
      return static_cast<pid_t>(std::stol(name));
  }
  return 0;
}

PaneCells EndToEnd::pane_cells(const std::string& capture) const {
  return parse_capture(capture, columns_);
}

void EndToEnd::expect_screen(const Screen& screen, const std::string& what, bool while_running) {
  // In a pane smaller than the screen the cursor is wanted at the edge: column 60 becomes 40 when
  // the pane has 40 columns.
  const PaneCursor cursor{std::min(screen.cursor_column(), columns_),
                          std::min(screen.cursor_row(), rows_)};
  // Both outlive the lambda so that the report can tell of the last capture compared.
  TmuxSession::Capture shown;
  std::vector<std::string> found;
  const bool same = wait_until([&] {
    shown = tmux_->capture();
    found = differences(pane_cells(shown.cells), screen, colours_);
    return found.empty() && (!while_running || shown.cursor == cursor);
  });
  if (same) return;
  const auto wanted = visible_rows(screen, columns_, rows_);
  const TmuxSession::Rows rows = tmux_->rows();
  std::ostringstream report;
  for (std::size_t i = 0; i < std::max(rows.size(), wanted.size()); ++i)
    report << (i < rows.size() ? rows[i] : "") << "\n"
           << (i < wanted.size() ? wanted[i] : "~") << "  <- wanted\n";
  for (const std::string& difference : found) report << "  " << difference << "\n";
  if (while_running && shown.cursor != cursor)
    report << "  the cursor at (" << shown.cursor.column << ", " << shown.cursor.row
           << "), wanted at (" << cursor.column << ", " << cursor.row << ")\n";
  FAIL() << "after " << what << " the pane never showed the screen:\n" << report.str();
}

void EndToEnd::walk(const TerminalType& type, const std::vector<DayRecord>& days,
                    const std::vector<Step>& steps, const std::string& redirections) {
  const Oracle expected = oracle(days, steps);
  ASSERT_GT(expected.screens_at_keys.size(), 0u);
  bbs_.with_config().with_history(days);
  colours_ = type.colours;
  start(type.term, redirections);
  expect_screen(expected.screens_at_keys[0], "start-up");
  expect_keys_taken();
  std::size_t keys = 0;
  for (const Step& step : steps) {
    // A fatal failure in `expect_screen` returns from that function only, so the walk has to stop
    // itself before it sends more keys.
    if (HasFatalFailure()) return;
    tmux_->send_bytes(step.bytes);
    keys += step.keys.size();
    // Screen n is the one after n keys. With steps of 1, 3 and 2 keys and six screens, the first
    // two steps compare with screens 1 and 4; the third reaches 6, past the last index, so the
    // final screen is wanted and the cursor is left out.
    const bool running = keys < expected.screens_at_keys.size();
    expect_screen(running ? expected.screens_at_keys[keys] : expected.final_screen, step.what,
                  running);
    const TmuxSession::Rows shown = tmux_->rows();
    // The pair is a copy, so trimming its text leaves the step as it was.
    for (auto [row, text] : step.rows_begin) {
      text.erase(text.find_last_not_of(' ') + 1);  // a pane row shows no trailing blanks
      EXPECT_TRUE(static_cast<int>(shown.size()) >= row && shown[row - 1].starts_with(text))
          << "after " << step.what << ", row " << row << " does not begin with \"" << text << "\"";
    }
  }
  // This wait comes before the files are read, as they are final only once the program has ended.
  EXPECT_EQ(exit_status(), std::to_string(expected.status));
  EXPECT_EQ(bbs_.history_bytes(), expected.history) << "HISTORY.DAT";
  EXPECT_EQ(bbs_.config_bytes(), expected.config) << "RENEGADE.DAT";
  // Back in the shell: the modes as they were, lines read with editing and echo again.
  EXPECT_EQ(file("modes.after"), file("modes.before")) << "terminal modes not restored";
  // `stty -a` prints a mode that is off with a leading minus, so whole words are compared: "-echo"
  // does not pass for "echo".
  std::istringstream words(file("stty.after"));
  const std::vector<std::string> modes{std::istream_iterator<std::string>(words), {}};
  for (const char* mode : {"icanon", "echo", "isig"})
    EXPECT_NE(std::find(modes.begin(), modes.end(), mode), modes.end()) << mode;
}

}  // namespace tallix::test
