// The operator's terminal on Windows: the console the program runs in, opened as CONIN$ and
// CONOUT$, so that the keyboard and the screen are used whatever standard input and output
// are connected to.
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <stdexcept>

#include "console/terminal.hpp"
#include "wincon/console_break.hpp"

namespace tallix {

// There is no console to use: the program runs detached from any.
class ConsoleUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WindowsConsoleTerminal final : public Terminal {
 public:
  WindowsConsoleTerminal();
  // Restores the console's input mode and cursor and leaves the last screen shown, the cursor
  // below it.
  ~WindowsConsoleTerminal() override;
  WindowsConsoleTerminal(const WindowsConsoleTerminal&) = delete;
  WindowsConsoleTerminal& operator=(const WindowsConsoleTerminal&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> wait_key(const Screen& screen) override;
  bool take_break() override;
  void discard_keys() override;
  void wait_ms(int milliseconds) override;
  TerminalSize size() const override;
  void bell() override;

 private:
  // A console handle, closed with the terminal.
  class Handle {
   public:
    explicit Handle(const wchar_t* name);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

   private:
    HANDLE handle_;
  };

  bool find_origin();
  void write_cells(int top, int bottom, int left, int right);
  void place_cursor(int column, int row);
  void read_input();

  Handle input_;
  Handle output_;
  DWORD saved_input_mode_ = 0;
  CONSOLE_CURSOR_INFO saved_cursor_{};
  ConsoleBreak break_;
  // Where the screen's top left cell lies in the console's buffer, and the buffer's size.
  COORD origin_{};
  COORD buffer_size_{};
  bool resized_ = false;
  Screen shown_;
  bool known_ = false;  // whether the console shows shown_
  std::deque<Key> keys_;
  bool lost_ = false;  // the console can no longer be read
  bool lost_break_ = false;
  bool break_typed_ = false;  // Ctrl-\ pressed
};

}  // namespace tallix
