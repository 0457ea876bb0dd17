// A private tmux server with one pane of a fixed size, to run the real program on a real
// terminal: keys go in with send-keys, the screen comes back with capture-pane. The server's
// socket lies in a folder of its own, and a watchdog process ends the server and removes the
// folder when the session goes or the test process dies, even by SIGKILL or CTest's timeout.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/waiting.hpp"
#include "support/process.hpp"

namespace tallix::test {

struct PaneCursor {
  int column = 0;  // counted from 1
  int row = 0;
  friend bool operator==(const PaneCursor&, const PaneCursor&) = default;
};

class TmuxSession {
 public:
  using Rows = std::vector<std::string>;

  // Starts the server (its own socket, no configuration file, no delay after Esc) with an idle
  // pane.
  TmuxSession(int columns, int rows);
  ~TmuxSession();  // kills the server and removes its folder
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs a shell command in the pane in place of what runs there; the pane stays after it ends.
  void run(const std::string& shell_command);
  void send_keys(const std::vector<std::string>& keys);
  // The bytes as they are, as a terminal sends them to the program, in one write.
  void send_bytes(std::string_view bytes);
  void resize(int columns, int rows);

  // The pane's rows (row 1 first), without trailing blanks; with colours as SGR sequences.
  Rows rows() const;
  Rows rows_with_colours() const;
  // Every cell of every row, colours as SGR sequences (for parse_capture), and the cursor, as
  // they stood at one moment.
  struct Capture {
    std::string cells;
    PaneCursor cursor;
  };
  Capture capture() const;
  PaneCursor cursor() const;
  // Whether the pane's terminal is out of its line mode, as a program that reads single keys
  // puts it; keys typed before then are the line discipline's, echoed or thrown away.
  bool reads_single_keys() const;

  // Polls until `ready` holds for the rows; false when the timeout passes first.
  bool wait_for(const std::function<bool(const Rows&)>& ready,
                std::chrono::milliseconds timeout = patience) const;
  // Waits until row `row` (from 1) begins with `text`; on the timeout prints the pane's rows to
  // standard error and gives false.
  bool row_begins(int row, const std::string& text) const;

 private:
  std::string tmux(std::vector<std::string> arguments) const;
  void start_watchdog();

  std::string folder_;
  std::string socket_;
  int lifeline_ = -1;  // the watchdog acts when this, the pipe's only writing end, closes
  std::optional<Process> watchdog_;
};

// Polls until `path` holds a whole line; its text without the line end, or "" after the timeout.
std::string wait_for_line_in_file(const std::string& path,
                                  std::chrono::milliseconds timeout = patience);

// Quotes a word for the shell.
std::string shell_quote(const std::string& word);

}  // namespace tallix::test
