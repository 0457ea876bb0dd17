/*
 * Drives a tmux server by running the tmux client once for each request. The session's methods
 * build argument lists, tmux() puts the private socket in front, and run_program() runs the client
 * to its end and returns what it printed. Exit statuses are not passed on, so a failed request
 * shows only as missing output. Waiting is done by capturing the rows again and again until they
 * suit and stay the same. The life of the server hangs on a pipe to a watchdog process, which is
 * started before the server and waited for at the end.
 */
#include "e2e/tmux_session.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tallix::test {

namespace {

using namespace std::chrono_literals;

constexpr auto poll_interval = 50ms;
// How long the rows must stay unchanged before wait_for() accepts them, so that a half-drawn
// screen that already fits is not taken for the final one.
constexpr auto settle_time = 150ms;
const char* const session = "e2e";

// A status of -1 stands for a program that did not start or did not exit by itself.
struct Result {
  int status = -1;
  std::string output;
};

// Runs a program without a shell: standard output captured, no input, errors discarded. The
// environment is ours without TMUX, so that a test run inside tmux starts a server of its own.
Result run_program(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the text of `arguments`, which outlives the call; posix_spawnp wants char*
  // but does not write through it.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  // The comparison includes the "=", so that a variable such as TMUX_TMPDIR is kept.
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (std::strncmp(*variable, "TMUX=", 5) != 0) env.push_back(*variable);
  env.push_back(nullptr);

  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  // The child carries these out in the order they are added: the pipe has to become its standard
  // output before both original ends are closed.
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the writing end must go before the loop below, or read() would never see the end
  // of the file.
  close(ends[1]);

  Result result;
  char buffer[4096];
  // Reads to the end before waiting: a child that fills the pipe would block for ever if nobody
  // emptied it.
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  // Without a child there is nothing to wait for; the status stays -1.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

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
  // Closing the pipe sets the watchdog to work, so it must come before the wait. When waitpid
  // returns, the watchdog has finished its commands on the server and the folder.
  close(lifeline_);
  int status = 0;
  waitpid(watchdog_, &status, 0);
}

// The watchdog reads its standard input, the reading end of a pipe whose writing end only this
// process holds (close-on-exec: no program started here inherits it). The end of the file comes
// when the session goes or the process dies, however it dies; the watchdog, in a session of its
// own so that no signal to the test's process group reaches it, then ends the server and
// removes the folder. No polling: it sleeps in read() until then.
void TmuxSession::start_watchdog() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // After the script, sh takes the next argument as $0, so the socket is $1 and the folder $2.
  // Passed this way, the paths need no quoting inside the script.
  const std::string script = "cat > /dev/null; tmux -S \"$1\" kill-server; rm -rf \"$2\"";
  const std::vector<std::string> arguments = {"/bin/sh",       "-c",    script,
                                              "tmux-watchdog", socket_, folder_};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 does not have the close-on-exec flag, so the reading end survives in the
  // child as standard input.
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (spawned != 0) {
    // The destructor does not run when the constructor throws, and lifeline_ is not set yet, so
    // the writing end is closed here.
    close(ends[1]);
    throw std::runtime_error("the tmux watchdog did not start");
  }
  lifeline_ = ends[1];
  watchdog_ = child;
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

std::string TmuxSession::capture_cells() const {
  return tmux({"capture-pane", "-p", "-e", "-N", "-t", session});
}

PaneCursor TmuxSession::cursor() const {
  const std::string position =
      tmux({"display-message", "-p", "-t", session, "#{cursor_x} #{cursor_y}"});
  PaneCursor cursor;
  std::istringstream(position) >> cursor.column >> cursor.row;
  // tmux counts from 0, PaneCursor from 1. Empty output leaves both at 0 and so gives 1, 1.
  return {cursor.column + 1, cursor.row + 1};
}

// `ready` is asked only about rows that equal the capture before them, and any change starts the
// settle time anew. The condition therefore has to hold on a screen at rest, not just at some
// moment in between.
bool TmuxSession::wait_for(const std::function<bool(const Rows&)>& ready,
                           std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Rows last;
  auto last_change = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    Rows now = rows();
    if (now != last) {
      last = std::move(now);
      last_change = std::chrono::steady_clock::now();
    } else if (ready(last) && std::chrono::steady_clock::now() - last_change >= settle_time) {
      return true;
    }
    std::this_thread::sleep_for(poll_interval);
  }
  return false;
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

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  // The socket keeps these commands away from any other tmux server, /dev/null stands in for the
  // configuration file, and -u makes the client use UTF-8.
  arguments.insert(arguments.begin(), {"tmux", "-u", "-S", socket_, "-f", "/dev/null"});
  return run_program(arguments).output;
}

// The file is opened anew on each round, so it may appear late: until then it reads as empty. Text
// without a line end is not returned, as its writer may not be done. An empty first line gives ""
// just as the timeout does.
std::string wait_for_line_in_file(const std::string& path, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (const auto end = text.find('\n'); end != std::string::npos) return text.substr(0, end);
    std::this_thread::sleep_for(poll_interval);
  }
  return "";
}

std::string shell_quote(const std::string& word) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
  // opens them again: it's becomes 'it'\''s'. An empty word becomes ''.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace tallix::test
