// The terminal types the program is run on, and the bytes each sends for the PC's extended keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/pane_cells.hpp"

namespace tallix::test {

enum class PcKey {
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  home,
  up,
  page_up,
  left,
  right,
  end,
  down,
  page_down,
  insert,
  del,
};

// Every key above, in that order.
std::vector<PcKey> all_pc_keys();
const char* name_of(PcKey key);
// The PC scan code: the second code a key read delivers after the 0.
std::uint8_t scan_code(PcKey key);

// How a family of terminals sends its keys.
enum class KeySet {
  xterm,          // keypad mode, as the program sets it: cursor keys ESC O x
  xterm_normal,   // cursor keys ESC [ x, as a terminal that ignores keypad mode sends them
  screen,         // screen and tmux: Home and End as ESC [ 1 ~ and ESC [ 4 ~
  linux_console,  // function keys 1 to 5 as ESC [ [ A to E
  vt100,          // function keys on the keypad, no editing keys
};

// The bytes of `key`, or nullopt when such a terminal has no such key.
std::optional<std::string> key_bytes(KeySet keys, PcKey key);

struct TerminalType {
  std::string term;
  Colours colours;
  KeySet keys;
  std::string backspace;  // what its Backspace key sends
};

std::vector<TerminalType> terminal_types();
TerminalType terminal_type(const std::string& term);

}  // namespace tallix::test
