#include "tty/ncurses_terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/prompt_row.hpp"
#include "tty/key_decoding.hpp"
#include "tty/terminfo_output.hpp"

// After our own headers: curses.h defines many short macro names.
#include <curses.h>

namespace tallix {

namespace {

constexpr int escape = 27;
constexpr int default_escape_delay_ms = 25;
constexpr cc_t quit_character = 0x1C;  // Ctrl-\ .

std::string unavailable(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Ctrl-C and the rest reach the program as keys; Ctrl-\ stays a signal, so the operator can
// break in even while the program is busy and reads no keys, and so does the terminal's own
// suspend character (Ctrl-Z as a rule). The signals flush nothing: output lost on its way would
// leave ncurses wrong about the screen, and the break check discards typed keys itself.
void keep_quit_and_suspend_signals(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
#ifdef VDSUSP
  modes.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
#ifdef VSTATUS
  modes.c_cc[VSTATUS] = _POSIX_VDISABLE;
#endif
  modes.c_cc[VQUIT] = quit_character;
  tcsetattr(fd, TCSANOW, &modes);
}

}  // namespace

NcursesTerminal::NcursesTerminal(const std::string& terminal_path) {
  // The character type only: numbers must keep their C form everywhere else.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0')
    throw TerminalUnavailable("TERM is not set, so the type of the terminal is unknown");
  const int fd = open(terminal_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw TerminalUnavailable(unavailable("cannot open the terminal " + terminal_path));
  output_.reset(fdopen(fd, "w"));
  if (!output_) {
    const std::string message = unavailable("cannot use the terminal " + terminal_path);
    close(fd);
    throw TerminalUnavailable(message);
  }
  const int input_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (input_fd >= 0) input_.reset(fdopen(input_fd, "r"));
  if (!input_) throw TerminalUnavailable(unavailable("cannot read the terminal " + terminal_path));
  terminal_fd_ = input_fd;

  screen_ = newterm(type, output_.get(), input_.get());
  if (screen_ == nullptr)
    throw TerminalUnavailable("the terminal type \"" + std::string(type) +
                              "\" is unknown here; set TERM to a type this system knows");
  if (!can_address_cursor()) {
    endwin();
    delscreen(screen_);
    throw TerminalUnavailable("the terminal type \"" + std::string(type) +
                              "\" cannot place the cursor");
  }
  configure_input();
  learn_named_keys();
  wrefresh(stdscr);  // sends what ncurses starts with, the switch to the alternate screen too
  leave_alternate_screen(output_.get());
  // From here on ncurses only reads keys: stdscr stays untouched, so it never repaints.
  rows_ = LINES;
  columns_ = COLS;
  const TerminalControls controls = terminfo_controls();
  painter_.emplace(controls, colour_depth(controls), unicode_);
}

NcursesTerminal::~NcursesTerminal() {
  if (!given_up_) leave_for_shell();
  delscreen(screen_);
}

// The terminal's modes as the shell had them, the screen kept, the cursor under it.
void NcursesTerminal::leave_for_shell() {
  const int row = prompt_row(shown_);
  write(painter_->finish());
  endwin();
  // endwin leaves the cursor on the terminal's last line; the prompt belongs under the screen.
  put_cursor_at_row(output_.get(), std::min(row, rows_) - 1);
  if (row > rows_) {
    std::fputc('\n', output_.get());
    std::fflush(output_.get());
  }
}

void NcursesTerminal::configure_input() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // every refresh completes, the last one before the end above all
  // A lone Esc waits this long for the rest of a sequence (tmux adds its own escape-time,
  // 500 ms unless set lower).
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(default_escape_delay_ms);
  keep_quit_and_suspend_signals(terminal_fd_);
  def_prog_mode();
}

ColourDepth NcursesTerminal::colour_depth(const TerminalControls& controls) {
  if (!controls.foreground || !controls.background) return ColourDepth::none;
  const int colours = tigetnum("colors");
  if (colours >= 16) return ColourDepth::sixteen;
  if (colours >= 8) return ColourDepth::eight;
  return ColourDepth::none;
}

void NcursesTerminal::learn_named_keys() {
  for (const NamedKey& named : named_keys()) {
    const char* sequence = tigetstr(named.capability.c_str());
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    if (const int code = key_defined(sequence); code > 0)
      named_keys_.emplace_back(code, Key::extended(named.scan));
  }
}

void NcursesTerminal::present(const Screen& screen) {
  shown_ = screen;
  draw();
}

// The screen at the terminal's top left, as much of it as fits.
void NcursesTerminal::draw() {
  if (!given_up_) write(painter_->paint(shown_, rows_, columns_));
}

TerminalSize NcursesTerminal::size() const {
  return {columns_, rows_};
}

// Errors go unreported: a terminal that is gone shows as a hang-up at the next key wait.
void NcursesTerminal::write(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), output_.get());
  std::fflush(output_.get());
}

std::optional<Key> NcursesTerminal::wait_key(const Screen& screen) {
  present(screen);
  for (;;) {
    // Every key wanted from a terminal that is gone is a break, so the program ends.
    if (hung_up_ || given_up_) hang_up_break_ = true;
    if (signals_.break_raised() || hang_up_break_) return std::nullopt;
    // The caller decides anew what to show.
    if (follow_signals()) return std::nullopt;
    if (const auto input = buffered_input()) {
      if (const auto key = decode(*input)) return key;
      continue;
    }
    wait_for_events(-1, true);
  }
}

bool NcursesTerminal::take_break() {
  const bool raised = signals_.take_break();
  return std::exchange(hang_up_break_, false) || raised;
}

void NcursesTerminal::discard_keys() {
  if (!given_up_) flushinp();
}

void NcursesTerminal::wait_ms(int milliseconds) {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return;
    wait_for_events(static_cast<int>(left), false);
    if (follow_signals()) draw();
  }
}

// ncurses sends the terminal's bell, or its flash where it has none, and flushes it at once.
void NcursesTerminal::bell() {
  beep();
}

// What ncurses has or can read at once; it waits only for the rest of an escape sequence.
std::optional<NcursesTerminal::Input> NcursesTerminal::buffered_input() {
  std::wint_t value = 0;
  const int result = wget_wch(stdscr, &value);
  if (result == ERR) return std::nullopt;
  return Input{result == KEY_CODE_YES, value};
}

std::optional<Key> NcursesTerminal::decode(Input input) {
  if (input.is_key_code) {
    for (const auto& [code, key] : named_keys_)
      if (static_cast<std::wint_t>(code) == input.value) return key;
    return key_for_curses_code(static_cast<int>(input.value));
  }
  if (input.value == escape) return decode_escape();
  return key_for_character(static_cast<char32_t>(input.value));
}

std::optional<Key> NcursesTerminal::decode_escape() {
  EscapeTail tail;
  while (!tail.complete()) {
    const auto next = buffered_input();
    if (!next) break;
    // A key terminfo knows right after an Esc: the key alone.
    if (next->is_key_code) return decode(*next);
    // Esc pressed twice: two keys.
    if (next->value == escape) {
      unget_wch(escape);
      break;
    }
    tail.push(static_cast<char32_t>(next->value));
  }
  return tail.key();
}

// Sleeps until a signal, or input when `watch_terminal`, or the timeout (-1: none). A signal
// that interrupts the wait is a wake-up like any other.
void NcursesTerminal::wait_for_events(int timeout_ms, bool watch_terminal) {
  pollfd watched[] = {{signals_.wake_fd(), POLLIN, 0}, {terminal_fd_, POLLIN, 0}};
  const int ready = poll(watched, watch_terminal ? 2 : 1, timeout_ms);
  if (ready > 0 && watched[0].revents != 0) signals_.drain();
  if (ready > 0 && watch_terminal && terminal_hung_up(watched[1].revents)) hung_up_ = true;
}

// Gone, or readable with nothing to read: the end of input, which only a hang-up brings.
bool NcursesTerminal::terminal_hung_up(short events) const {
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  if ((events & POLLIN) == 0) return false;
  int waiting = 0;
  return ioctl(terminal_fd_, FIONREAD, &waiting) != 0 || waiting == 0;
}

// Suspends the run, takes the terminal back after a stop, learns a new size; true when the
// whole screen must go out again (a terminal may reflow, cut or keep what it showed, and the
// shell wrote on it).
bool NcursesTerminal::follow_signals() {
  if (given_up_) return false;
  bool continued = false;
  if (signals_.take_suspend()) {
    leave_for_shell();
    signals_.stop_process();
    continued = true;
  }
  if (signals_.take_continued()) continued = true;  // after the stop, which sets it too
  if (continued) take_terminal_back();
  const bool resized = signals_.take_resize();
  if (!continued && !resized) return false;
  winsize size{};
  if (ioctl(terminal_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  painter_->forget();
  return true;
}

// Continued in the background with a break waiting (as a shell's kill of a stopped job does):
// the shell has the terminal, so the run ends without it. In the background otherwise, the
// first change of the terminal's modes stops the process again until it is brought back.
void NcursesTerminal::take_terminal_back() {
  if (signals_.break_raised() && tcgetpgrp(terminal_fd_) != getpgrp()) {
    given_up_ = true;
    return;
  }
  if (isendwin())
    wrefresh(stdscr);  // the program's modes again, keypad mode too; stdscr is blank
  else
    reset_prog_mode();
}

}  // namespace tallix
