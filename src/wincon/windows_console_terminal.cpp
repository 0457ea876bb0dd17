#include "wincon/windows_console_terminal.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "console/prompt_row.hpp"
#include "wincon/console_cells.hpp"
#include "wincon/console_key.hpp"

namespace tallix {

namespace {

// Ctrl-C reaches the program as a key, and the window's size changes as events; quick edit
// (which would stop the program while the mouse selects text) is off.
constexpr DWORD input_mode = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

std::string unavailable(const std::string& what) {
  return what + " (Windows error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

WindowsConsoleTerminal::Handle::Handle(const wchar_t* name)
    : handle_(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE)
    throw ConsoleUnavailable(unavailable("there is no console to use"));
}

WindowsConsoleTerminal::Handle::~Handle() {
  CloseHandle(handle_);
}

WindowsConsoleTerminal::WindowsConsoleTerminal() : input_(L"CONIN$"), output_(L"CONOUT$") {
  if (!GetConsoleMode(input_.get(), &saved_input_mode_) ||
      !GetConsoleCursorInfo(output_.get(), &saved_cursor_) || !find_origin())
    throw ConsoleUnavailable(unavailable("the console cannot be used"));
  SetConsoleMode(input_.get(), input_mode);
  CONSOLE_CURSOR_INFO shown_cursor = saved_cursor_;
  shown_cursor.bVisible = TRUE;
  SetConsoleCursorInfo(output_.get(), &shown_cursor);
}

WindowsConsoleTerminal::~WindowsConsoleTerminal() {
  // The prompt of the command interpreter comes below the final screen.
  const int row = prompt_row(shown_);
  if (origin_.Y + row <= buffer_size_.Y) {
    place_cursor(1, row);
  } else {
    place_cursor(1, buffer_size_.Y - origin_.Y);
    DWORD written = 0;
    WriteConsoleW(output_.get(), L"\n", 1, &written, nullptr);
  }
  SetConsoleCursorInfo(output_.get(), &saved_cursor_);
  SetConsoleMode(input_.get(), saved_input_mode_);
}

// The screen goes where the console window shows the buffer now; false when the console
// cannot tell.
bool WindowsConsoleTerminal::find_origin() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_.get(), &info)) return false;
  origin_ = {info.srWindow.Left, info.srWindow.Top};
  buffer_size_ = info.dwSize;
  return true;
}

// What the window shows: a buffer larger than it lets the operator scroll, but the command
// line would be out of sight. Asked each time, for a window whose buffer is taller than it
// changes its height without an event.
TerminalSize WindowsConsoleTerminal::size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_.get(), &info)) return {};
  return {info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Bottom - info.srWindow.Top + 1};
}

void WindowsConsoleTerminal::present(const Screen& screen) {
  const Screen previous = std::exchange(shown_, screen);
  if (!known_) {
    write_cells(1, Screen::rows, 1, Screen::columns);
  } else {
    for (int row = 1; row <= Screen::rows; ++row)
      if (const auto span = changed_span(previous, shown_, row))
        write_cells(row, row, span->first, span->last);
  }
  known_ = true;
  place_cursor(shown_.cursor_column(), shown_.cursor_row());
}

// The rectangle of cells in one call; whatever lies outside the buffer is cut off by the
// console itself.
void WindowsConsoleTerminal::write_cells(int top, int bottom, int left, int right) {
  const int width = right - left + 1;
  std::array<CHAR_INFO, Screen::columns * Screen::rows> cells{};
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      cells[static_cast<std::size_t>((row - top) * width + column - left)] =
          console_cell(shown_.cell(column, row));
  SMALL_RECT region{
      static_cast<SHORT>(origin_.X + left - 1), static_cast<SHORT>(origin_.Y + top - 1),
      static_cast<SHORT>(origin_.X + right - 1), static_cast<SHORT>(origin_.Y + bottom - 1)};
  WriteConsoleOutputW(output_.get(), cells.data(),
                      COORD{static_cast<SHORT>(width), static_cast<SHORT>(bottom - top + 1)},
                      COORD{0, 0}, &region);
}

// Within the buffer: a screen larger than it keeps the cursor at its edge.
void WindowsConsoleTerminal::place_cursor(int column, int row) {
  const auto clamp = [](int value, int last) {
    return static_cast<SHORT>(std::clamp(value, 0, std::max(last, 0)));
  };
  SetConsoleCursorPosition(output_.get(), COORD{clamp(origin_.X + column - 1, buffer_size_.X - 1),
                                                clamp(origin_.Y + row - 1, buffer_size_.Y - 1)});
}

std::optional<Key> WindowsConsoleTerminal::wait_key(const Screen& screen) {
  present(screen);
  for (;;) {
    // Every key wanted from a console that is gone is a break, so the program ends.
    if (lost_) lost_break_ = true;
    if (break_.raised() || lost_break_ || break_typed_) return std::nullopt;
    // The caller decides anew what to show, and it goes out whole where the window is now.
    if (std::exchange(resized_, false)) {
      find_origin();
      known_ = false;
      return std::nullopt;
    }
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    const std::array<HANDLE, 2> waited{input_.get(), break_.wake_event()};
    const DWORD woken =
        WaitForMultipleObjects(static_cast<DWORD>(waited.size()), waited.data(), FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0)
      read_input();
    else if (woken != WAIT_OBJECT_0 + 1)
      lost_ = true;
  }
}

// What the console holds: keys in their order, each as often as it repeated, and a new size
// of the window.
void WindowsConsoleTerminal::read_input() {
  std::array<INPUT_RECORD, 64> records{};
  DWORD count = 0;
  if (!ReadConsoleInputW(input_.get(), records.data(), static_cast<DWORD>(records.size()),
                         &count)) {
    lost_ = true;
    return;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized_ = true;
    if (record.EventType != KEY_EVENT) continue;
    if (is_break_key(record.Event.KeyEvent)) {
      break_typed_ = true;
      continue;
    }
    if (const auto key = pc_key(record.Event.KeyEvent))
      keys_.insert(keys_.end(), std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1), *key);
  }
}

bool WindowsConsoleTerminal::take_break() {
  const bool raised = break_.take();
  const bool typed = std::exchange(break_typed_, false);
  return std::exchange(lost_break_, false) || typed || raised;
}

void WindowsConsoleTerminal::discard_keys() {
  keys_.clear();
  FlushConsoleInputBuffer(input_.get());
}

void WindowsConsoleTerminal::wait_ms(int milliseconds) {
  if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

// The console sounds BEL written to it in its processed-output mode, and moves no cursor for it.
void WindowsConsoleTerminal::bell() {
  DWORD written = 0;
  WriteConsoleW(output_.get(), L"\a", 1, &written, nullptr);
}

}  // namespace tallix
