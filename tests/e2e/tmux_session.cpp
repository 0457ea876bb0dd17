#include "e2e/tmux_session.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace tallix::test {

namespace {

const char* const session = "e2e";

TmuxSession::Rows split_lines(const std::string& text) {
  TmuxSession::Rows rows;
  std::istringstream lines(text);
  // A final line end starts no further row: "a\n\n" gives the two rows "a" and "".
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

std::string new_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tallix-tmux-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so `pattern` is the folder's path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

TmuxSession::TmuxSession(int columns, int rows)
    : folder_(new_folder()), socket_(folder_ + "/socket") {
  // Comes before the first tmux command, so that from its start the server has a process that will
  // end it.
  start_watchdog();
  const std::string width = std::to_string(columns), height = std::to_string(rows);
  const std::vector<std::vector<std::string>> commands = {
      {"new-session", "-d", "-s", session, "-x", width, "-y", height, "cat"},
      {"set-option", "-g", "status", "off"},
      {"set-option", "-g", "remain-on-exit", "on"},
      // A lone Esc goes to the program at once, never held back as the start of a sequence.
      {"set-option", "-s", "escape-time", "0"},
      {"resize-window", "-t", session, "-x", width, "-y", height}};
  std::vector<std::string> arguments;
  // A ";" as an argument of its own separates tmux commands, so one client run carries out the
  // whole list in order.
  for (const auto& command : commands) {
    if (!arguments.empty()) arguments.push_back(";");
    arguments.insert(arguments.end(), command.begin(), command.end());
  }
  tmux(arguments);
}

TmuxSession::~TmuxSession() {
  close(lifeline_);
  watchdog_->wait(std::chrono::steady_clock::now() + patience);
}

// The watchdog reads its standard input, the reading end of a pipe whose writing end only this
// process holds (close-on-exec: no program started here inherits it). The end of the file comes
// when the session goes or the process dies, however it dies; the watchdog, in a session of its
// own so that no signal to the test's process group reaches it, then ends the server and
// removes the folder. No polling: it sleeps in read() until then.
void TmuxSession::start_watchdog() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string script = "cat > /dev/null; tmux -S \"$1\" kill-server; rm -rf \"$2\"";
  try {
    watchdog_.emplace(
        std::vector<std::string>{"/bin/sh", "-c", script, "tmux-watchdog", socket_, folder_},
        ProcessSetup{.input = ends[0],
                     .output = Stream::discarded,
                     .errors = Stream::discarded,
                     .unset = {"TMUX"}});
  } catch (...) {
    close(ends[0]);
    close(ends[1]);
    throw;
  }
  close(ends[0]);
  lifeline_ = ends[1];
}

void TmuxSession::run(const std::string& shell_command) {
  tmux({"respawn-pane", "-k", "-t", session, shell_command});
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) {
  // Without -H tmux looks up key names, so "Enter" and "C-c" are sent as keys and not as letters.
  std::vector<std::string> arguments = {"send-keys", "-t", session};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::send_bytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", session, "-H"};
  constexpr char digits[] = "0123456789abcdef";
  for (const char byte : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and give a wrong index. Each
    // byte becomes two hex digits: 0x1b is sent as "1b".
    const auto value = static_cast<unsigned char>(byte);
    arguments.push_back({digits[value >> 4], digits[value & 15]});
  }
  tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", session, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

TmuxSession::Rows TmuxSession::rows() const {
  return split_lines(tmux({"capture-pane", "-p", "-t", session}));
}

TmuxSession::Rows TmuxSession::rows_with_colours() const {
  return split_lines(tmux({"capture-pane", "-p", "-e", "-t", session}));
}

// One command list, which the server runs whole before it reads the pane's program again.
TmuxSession::Capture TmuxSession::capture() const {
  std::string both = tmux({"capture-pane", "-p", "-e", "-N", "-t", session, ";", "display-message",
                           "-p", "-t", session, "#{cursor_x} #{cursor_y}"});
  if (both.ends_with('\n')) both.pop_back();
  const auto last_line = both.rfind('\n') + 1;  // 0 where the capture is empty
  PaneCursor cursor;
  std::istringstream(both.substr(last_line)) >> cursor.column >> cursor.row;
  both.erase(last_line);
  return {std::move(both), {cursor.column + 1, cursor.row + 1}};
}

PaneCursor TmuxSession::cursor() const {
  return capture().cursor;
}

bool TmuxSession::reads_single_keys() const {
  std::string terminal = tmux({"display-message", "-p", "-t", session, "#{pane_tty}"});
  if (terminal.ends_with('\n')) terminal.pop_back();
  const int fd = open(terminal.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios modes{};
  const bool read = tcgetattr(fd, &modes) == 0;
  close(fd);
  return read && (modes.c_lflag & ICANON) == 0;
}

bool TmuxSession::wait_for(const std::function<bool(const Rows&)>& ready,
                           std::chrono::milliseconds timeout) const {
  return wait_until([&] { return ready(rows()); }, timeout);
}

bool TmuxSession::row_begins(int row, const std::string& text) const {
  const bool shown = wait_for([&](const Rows& shown_rows) {
    // The size is tested first, as a capture may have fewer rows than `row`, or none.
    return static_cast<int>(shown_rows.size()) >= row && shown_rows[row - 1].starts_with(text);
  });
  if (!shown)
    for (const std::string& line : rows()) std::cerr << "| " << line << "\n";
  return shown;
}

// The environment without TMUX, so that a test run inside tmux starts a server of its own.
std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-S", socket_, "-f", "/dev/null"});
  const ProcessEnd end =
      run_process(arguments, patience,
                  {.output = Stream::captured, .errors = Stream::discarded, .unset = {"TMUX"}});
  if (end.timed_out) throw std::runtime_error("tmux did not answer: " + arguments.at(6));
  return end.out;
}

std::string wait_for_line_in_file(const std::string& path, std::chrono::milliseconds timeout) {
  std::string line;
  const bool whole = wait_until(
      [&] {
        std::ifstream file(path);
        std::getline(file, line);
        return file.good();  // not at the end of the file: a line end came after the text
      },
      timeout);
  return whole ? line : "";
}

std::string shell_quote(const std::string& word) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // opens them again: it's becomes 'it'\''s'. An empty word becomes ''.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace tallix::test
