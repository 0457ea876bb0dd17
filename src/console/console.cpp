/*
 * Carries output and key input between the program and a screen held in memory, which the terminal
 * is handed when the program waits. Writing a text or ending a line is followed by `break_check`,
 * so a break ends the program at the next output or key read. Input runs from `read_line` through
 * `read_key` to `wait_for_key`, which lets no key through while the size notice shows.
 */
#include "console/console.hpp"

#include <algorithm>
#include <utility>

#include "console/key_codes.hpp"
#include "console/size_notice.hpp"
#include "runtime/program_end.hpp"

namespace tallix {

namespace {

constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t line_feed = 10;
constexpr std::int16_t break_exit_code = 255;

}  // namespace

void Console::write_text(std::string_view text) {
  for (char c : text) screen_.put(static_cast<std::uint8_t>(c));
  break_check();
}

void Console::write_number(std::int64_t number) {
  write_text(std::to_string(number));
}

// A negative count would turn into a huge size in the cast, so it counts as zero.
void Console::write_spaces(int count) {
  write_text(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '));
}

void Console::end_line() {
  screen_.end_line();
  break_check();
}

void Console::break_check() {
  if (!terminal_.take_break()) return;
  terminal_.discard_keys();
  // Put directly on the screen, because `write_text` would test for a break again while this one
  // is being handled.
  for (char c : std::string_view("^C")) screen_.put(static_cast<std::uint8_t>(c));
  screen_.end_line();
  end_program(break_exit_code);
}

// An extended key takes two calls: for cursor up, {0, 72}, the first returns 0 and keeps 72, and
// the second returns 72 without waiting.
std::uint8_t Console::read_key() {
  std::uint8_t code;
  if (pending_key_) {
    code = *std::exchange(pending_key_, std::nullopt);
  } else {
    const Key key = wait_for_key();
    code = key.code;
    if (code == 0) pending_key_ = key.scan;
  }
  break_check();
  return code;
}

Key Console::wait_for_key() {
  for (;;) {
    // Chosen anew on each pass, since the terminal's size may have changed during the last wait.
    const Screen& shown = for_terminal();
    const std::optional<Key> key = terminal_.wait_key(shown);
    if (!key)
      break_check();
    else if (!size_notice_shown_)
      return *key;
  }
}

// The screen, or the size notice in its place while the terminal is too small for it. Keys
// typed while the notice shows are not acted on, those still unread when it goes included:
// the operator could not see what they would answer.
const Screen& Console::for_terminal() {
  const TerminalSize size = terminal_.size();
  if (shows_screen(size)) {
    if (std::exchange(size_notice_shown_, false)) terminal_.discard_keys();
    return screen_;
  }
  size_notice_shown_ = true;
  size_notice_ = size_notice(size);
  return size_notice_;
}

void Console::wait_ms(int milliseconds) {
  terminal_.present(for_terminal());
  // No break is tested here; one that arrives during the wait takes effect at the next output or
  // key read.
  terminal_.wait_ms(milliseconds);
}

// Back one column (never past column 1), a blank, back again.
void Console::erase_echo() {
  auto back = [this] {
    if (screen_.cursor_column() > 1)
      screen_.move_cursor(screen_.cursor_column() - 1, screen_.cursor_row());
  };
  back();
  screen_.put(' ');
  back();
}

// Beyond `stored`, `line_` still holds the previous entry, whose closing CR is below 32 and stops
// the recall. After "abc", Ctrl-D on an empty line brings back "a", and Ctrl-F then brings "bc".
bool Console::reenter_held_character(std::size_t& stored) {
  if (stored >= line_capacity || line_[stored] < 32) return false;
  echo(line_[stored++]);
  return true;
}

std::string Console::read_line(std::size_t max_length) {
  std::size_t stored = 0;
  for (;;) {
    // Drops the scan code of an extended key, which would otherwise be entered as a character: the
    // 72 of cursor up is "H". The 0 before it matches no branch.
    pending_key_.reset();
    const std::uint8_t key = read_key();
    if (key >= 32) {
      if (stored < line_capacity) {
        line_[stored++] = key;
        echo(key);
      }
    } else if (key == key::backspace || key == key::ctrl_s) {
      if (stored > 0) {
        --stored;
        erase_echo();
      }
    } else if (key == key::escape || key == key::ctrl_a) {
      for (; stored > 0; --stored) erase_echo();
    } else if (key == key::ctrl_d) {
      reenter_held_character(stored);
    } else if (key == key::ctrl_f) {
      while (reenter_held_character(stored)) {
      }
    } else if (key == key::enter) {
      line_[stored] = carriage_return;
      line_[stored + 1] = line_feed;
      screen_.end_line();
      break;
    }
  }
  // `max_length` does not limit typing: with 3, "abcde" is echoed and held for recall in full, but
  // "abc" is returned.
  const std::size_t kept = std::min(stored, max_length);
  return std::string(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(kept));
}

std::uint8_t to_upper(std::uint8_t character) {
  return character >= 'a' && character <= 'z' ? static_cast<std::uint8_t>(character - 'a' + 'A')
                                              : character;
}

}  // namespace tallix
