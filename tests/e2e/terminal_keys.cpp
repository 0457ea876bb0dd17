/*
 * Answers from one table what a terminal sends for a key, what the key is called and which scan
 * code it has. The enum values PcKey and KeySet serve directly as row and column numbers, so the
 * table and both enums must keep the same order. A second list ties the terminal names to a key
 * set, a number of colours and a Backspace byte.
 */
#include "e2e/terminal_keys.hpp"

#include <stdexcept>

namespace tallix::test {

namespace {

struct KeyRow {
  PcKey key;
  const char* name;
  std::uint8_t scan;
  // By KeySet; nullptr where that terminal lacks the key.
  const char* bytes[5];
};

// One row for each PcKey, in the order of the enum: PcKey::home has the value 12 and is found at
// index 12. A key added to the enum needs its row at the same place, or every key behind it gets
// its neighbour's bytes.
const KeyRow key_rows[] = {
    {PcKey::f1, "F1", 59, {"\x1bOP", "\x1bOP", "\x1bOP", "\x1b[[A", "\x1bOP"}},
    {PcKey::f2, "F2", 60, {"\x1bOQ", "\x1bOQ", "\x1bOQ", "\x1b[[B", "\x1bOQ"}},
    {PcKey::f3, "F3", 61, {"\x1bOR", "\x1bOR", "\x1bOR", "\x1b[[C", "\x1bOR"}},
    {PcKey::f4, "F4", 62, {"\x1bOS", "\x1bOS", "\x1bOS", "\x1b[[D", "\x1bOS"}},
    {PcKey::f5, "F5", 63, {"\x1b[15~", "\x1b[15~", "\x1b[15~", "\x1b[[E", "\x1bOt"}},
    {PcKey::f6, "F6", 64, {"\x1b[17~", "\x1b[17~", "\x1b[17~", "\x1b[17~", "\x1bOu"}},
    {PcKey::f7, "F7", 65, {"\x1b[18~", "\x1b[18~", "\x1b[18~", "\x1b[18~", "\x1bOv"}},
    {PcKey::f8, "F8", 66, {"\x1b[19~", "\x1b[19~", "\x1b[19~", "\x1b[19~", "\x1bOl"}},
    {PcKey::f9, "F9", 67, {"\x1b[20~", "\x1b[20~", "\x1b[20~", "\x1b[20~", "\x1bOw"}},
    {PcKey::f10, "F10", 68, {"\x1b[21~", "\x1b[21~", "\x1b[21~", "\x1b[21~", "\x1bOx"}},
    {PcKey::f11, "F11", 133, {"\x1b[23~", "\x1b[23~", "\x1b[23~", "\x1b[23~", nullptr}},
    {PcKey::f12, "F12", 134, {"\x1b[24~", "\x1b[24~", "\x1b[24~", "\x1b[24~", nullptr}},
    {PcKey::home, "Home", 71, {"\x1bOH", "\x1b[H", "\x1b[1~", "\x1b[1~", "\x1bOq"}},
    {PcKey::up, "Up", 72, {"\x1bOA", "\x1b[A", "\x1bOA", "\x1b[A", "\x1bOA"}},
    {PcKey::page_up, "PgUp", 73, {"\x1b[5~", "\x1b[5~", "\x1b[5~", "\x1b[5~", "\x1bOs"}},
    {PcKey::left, "Left", 75, {"\x1bOD", "\x1b[D", "\x1bOD", "\x1b[D", "\x1bOD"}},
    {PcKey::right, "Right", 77, {"\x1bOC", "\x1b[C", "\x1bOC", "\x1b[C", "\x1bOC"}},
    {PcKey::end, "End", 79, {"\x1bOF", "\x1b[F", "\x1b[4~", "\x1b[4~", "\x1bOp"}},
    {PcKey::down, "Down", 80, {"\x1bOB", "\x1b[B", "\x1bOB", "\x1b[B", "\x1bOB"}},
    {PcKey::page_down, "PgDn", 81, {"\x1b[6~", "\x1b[6~", "\x1b[6~", "\x1b[6~", "\x1bOn"}},
    {PcKey::insert, "Ins", 82, {"\x1b[2~", "\x1b[2~", "\x1b[2~", "\x1b[2~", nullptr}},
    {PcKey::del, "Del", 83, {"\x1b[3~", "\x1b[3~", "\x1b[3~", "\x1b[3~", nullptr}},
};

const KeyRow& row_of(PcKey key) {
  return key_rows[static_cast<int>(key)];
}

}  // namespace

std::vector<PcKey> all_pc_keys() {
  std::vector<PcKey> keys;
  for (const KeyRow& row : key_rows) keys.push_back(row.key);
  return keys;
}

const char* name_of(PcKey key) {
  return row_of(key).name;
}

std::uint8_t scan_code(PcKey key) {
  return row_of(key).scan;
}

// Home is ESC O H for xterm, ESC [ 1 ~ for screen and ESC O q for vt100; F11 on vt100 gives
// nullopt. The null test must come first, since a std::string cannot be made from a null pointer.
std::optional<std::string> key_bytes(KeySet keys, PcKey key) {
  const char* bytes = row_of(key).bytes[static_cast<int>(keys)];
  if (bytes == nullptr) return std::nullopt;
  return std::string(bytes);
}

// The colours decide what expected_cell() wants on the pane, the key set what key_bytes() sends,
// so "xterm" and "xterm-256color" differ in their colours alone.
std::vector<TerminalType> terminal_types() {
  return {
      {"xterm-256color", Colours::sixteen, KeySet::xterm, "\x7f"},
      {"xterm", Colours::eight, KeySet::xterm, "\x7f"},
      {"screen-256color", Colours::sixteen, KeySet::screen, "\x7f"},
      {"tmux-256color", Colours::sixteen, KeySet::screen, "\x7f"},
      {"linux", Colours::eight, KeySet::linux_console, "\x7f"},
      {"vt100", Colours::none, KeySet::vt100, "\x08"},
  };
}

// The name must match exactly, and an unknown one throws. The result is a copy, as the list lives
// only as long as the loop.
TerminalType terminal_type(const std::string& term) {
  for (const TerminalType& type : terminal_types())
    if (type.term == term) return type;
  throw std::invalid_argument("no such terminal type: " + term);
}

}  // namespace tallix::test
