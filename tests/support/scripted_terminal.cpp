/*
 * Builds scripts of keys, breaks and size changes, and plays them to a program as its terminal.
 * Each builder call appends steps and returns the script, so calls chain. wait_key consumes one
 * step per call, and a break it meets stays pending until take_break reports it.
 */
#include "support/scripted_terminal.hpp"

namespace tallix::test {

KeyScript& KeyScript::text(std::string_view typed) {
  for (char c : typed) key(static_cast<std::uint8_t>(c));
  return *this;
}

KeyScript& KeyScript::key(std::uint8_t code) {
  items_.push_back({false, Key::character(code), {}});
  return *this;
}

KeyScript& KeyScript::extended(std::uint8_t scan) {
  items_.push_back({false, Key::extended(scan), {}});
  return *this;
}

KeyScript& KeyScript::brk() {
  items_.push_back({true, {}, {}});
  return *this;
}

KeyScript& KeyScript::resize(int columns, int rows) {
  items_.push_back({false, {}, TerminalSize{columns, rows}});
  return *this;
}

std::optional<Key> ScriptedTerminal::wait_key(const Screen& screen) {
  presented_ = screen;
  if (next_ >= script_.items().size()) {
    // A script that runs dry ends the run as a hang-up would, and the test sees ran_out().
    ran_out_ = true;
    break_pending_ = true;
    return std::nullopt;
  }
  const ScriptItem& item = script_.items()[next_++];
  if (item.is_break) {
    break_pending_ = true;
    return std::nullopt;
  }
  if (item.resize) {
    size_ = *item.resize;
    return std::nullopt;
  }
  // Breaks and size changes return earlier, so entry n belongs to key n, not to script step n.
  screens_at_keys_.push_back(screen);
  return item.key;
}

// Reading the flag clears it, so one break is reported once.
bool ScriptedTerminal::take_break() {
  ++checks_;
  if (break_at_check_ != 0 && checks_ == break_at_check_) break_pending_ = true;
  const bool raised = break_pending_;
  break_pending_ = false;
  return raised;
}

}  // namespace tallix::test
