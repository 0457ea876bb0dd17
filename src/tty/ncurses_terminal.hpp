// The operator's terminal: the controlling terminal driven through ncurses, whatever standard
// input and output are connected to.
#pragma once

#include <cstdio>
#include <cwchar>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/terminal.hpp"
#include "tty/screen_painter.hpp"
#include "tty/signal_watch.hpp"

struct screen;  // ncurses' SCREEN

namespace tallix {

// The terminal cannot be used: there is none, or its type is unknown.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NcursesTerminal final : public Terminal {
 public:
  // The terminal at `terminal_path`, the controlling terminal unless told otherwise.
  explicit NcursesTerminal(const std::string& terminal_path = "/dev/tty");
  // Restores the terminal's modes and leaves the last screen shown, the cursor below it.
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> wait_key(const Screen& screen) override;
  bool take_break() override;
  void discard_keys() override;
  void wait_ms(int milliseconds) override;
  TerminalSize size() const override;
  void bell() override;

 private:
  struct Input {
    bool is_key_code;  // a KEY_* code of ncurses, else a character
    std::wint_t value;
  };

  static ColourDepth colour_depth(const TerminalControls& controls);
  void configure_input();
  void learn_named_keys();
  void draw();
  void write(const std::string& bytes);
  void leave_for_shell();
  bool follow_signals();
  void take_terminal_back();
  std::optional<Input> buffered_input();
  std::optional<Key> decode(Input input);
  std::optional<Key> decode_escape();
  void wait_for_events(int timeout_ms, bool watch_terminal);
  bool terminal_hung_up(short events) const;

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  SignalWatch signals_;  // before ncurses starts, so that it keeps to our handlers
  File output_;
  File input_;
  int terminal_fd_ = -1;
  screen* screen_ = nullptr;
  bool unicode_ = false;
  bool hung_up_ = false;
  bool hang_up_break_ = false;
  bool given_up_ = false;  // the terminal is the shell's again, for the rest of the run
  int rows_ = 0;           // the terminal's size; the screen shows at its top left
  int columns_ = 0;
  std::optional<ScreenPainter> painter_;
  std::vector<std::pair<int, Key>> named_keys_;
  Screen shown_;
};

}  // namespace tallix
