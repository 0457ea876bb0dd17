#include "tty/terminfo_output.hpp"

#include <curses.h>
#include <term.h>

namespace tallix {

namespace {

std::FILE* destination = nullptr;

int put_byte(int byte) {
  return std::fputc(byte, destination);
}

void send(std::FILE* output, const char* string) {
  destination = output;
  tputs(string, 1, put_byte);
  std::fflush(output);
}

bool present(const char* string) {
  return string != nullptr && string != reinterpret_cast<char*>(-1);
}

// ncurses keeps its own copy of each string besides the one the terminfo macros name; empty
// both, so that neither the end nor a resumption switches screens.
void make_empty(const char* capability, char* legacy_copy) {
  if (char* string = tigetstr(capability); present(string)) string[0] = '\0';
  if (legacy_copy != nullptr) legacy_copy[0] = '\0';
}

}  // namespace

bool can_address_cursor() {
  return present(cursor_address);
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
