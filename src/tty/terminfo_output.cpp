#include "tty/terminfo_output.hpp"

#include <curses.h>
#include <term.h>

#include <string>

namespace tallix {

namespace {

std::string* destination = nullptr;

int put_byte(int byte) {
  destination->push_back(static_cast<char>(byte));
  return byte;
}

bool present(const char* string) {
  return string != nullptr && string != reinterpret_cast<char*>(-1);
}

// A string with its padding, as tputs would send it; "" for a capability the terminal lacks.
std::string expand(const char* string) {
  std::string out;
  if (!present(string)) return out;
  destination = &out;
  tputs(string, 1, put_byte);
  destination = nullptr;
  return out;
}

void send(std::FILE* output, const char* string) {
  const std::string bytes = expand(string);
  std::fwrite(bytes.data(), 1, bytes.size(), output);
  std::fflush(output);
}

// ncurses keeps its own copy of each string besides the one the terminfo macros name; empty
// both, so that neither the end nor a resumption switches screens.
void make_empty(const char* capability, char* legacy_copy) {
  if (char* string = tigetstr(capability); present(string)) string[0] = '\0';
  if (legacy_copy != nullptr) legacy_copy[0] = '\0';
}

// A parameterised capability as a function, or none when the terminal lacks it.
template <typename... Parameters>
std::function<std::string(Parameters...)> parameterised(const char* string) {
  if (!present(string)) return {};
  return [string](Parameters... parameters) {
    return expand(tiparm(string, static_cast<int>(parameters)...));
  };
}

}  // namespace

bool can_address_cursor() {
  return present(cursor_address);
}

TerminalControls terminfo_controls() {
  TerminalControls controls;
  controls.move = parameterised<int, int>(cursor_address);
  controls.move_in_row = parameterised<int>(column_address);
  controls.move_in_column = parameterised<int>(row_address);
  controls.move_right = parameterised<int>(parm_right_cursor);
  controls.line_start = present(carriage_return) ? expand(carriage_return) : "\r";
  controls.down = expand(cursor_down);
  // Without a clear the screen is blanked by the cursor moves and blanks of a full paint.
  controls.clear = present(clear_screen) ? expand(clear_screen) : "";
  controls.normal = expand(exit_attribute_mode);
  controls.bold = expand(enter_bold_mode);
  controls.foreground = parameterised<short>(set_a_foreground);
  controls.background = parameterised<short>(set_a_background);
  if (present(repeat_char))
    controls.repeat = [](char character, int count) {
      return expand(tiparm(repeat_char, character, count));
    };
  controls.auto_margin = auto_right_margin;
  controls.wrap_is_delayed = eat_newline_glitch;
  return controls;
}

void leave_alternate_screen(std::FILE* output) {
  if (char* leave = tigetstr("rmcup"); present(leave) && leave[0] != '\0') send(output, leave);
  make_empty("smcup", enter_ca_mode);
  make_empty("rmcup", exit_ca_mode);
}

void put_cursor_at_row(std::FILE* output, int row) {
  send(output, tiparm(cursor_address, row, 0));
}

}  // namespace tallix
