// A terminal for tests: plays a script of keys and breaks, records what the program showed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "console/terminal.hpp"

namespace tallix::test {

// One step of a key script: a key, or a break or a new size that arrives while the program
// waits.
struct ScriptItem {
  bool is_break = false;
  Key key;
  std::optional<TerminalSize> resize;
};

class KeyScript {
 public:
  KeyScript() = default;
  KeyScript& text(std::string_view typed);  // each character as a key
  KeyScript& enter() { return key(13); }
  KeyScript& line(std::string_view typed) { return text(typed).enter(); }
  KeyScript& key(std::uint8_t code);
  KeyScript& extended(std::uint8_t scan);
  KeyScript& brk();
  KeyScript& resize(int columns, int rows);

  const std::vector<ScriptItem>& items() const { return items_; }

 private:
  std::vector<ScriptItem> items_;
};

class ScriptedTerminal final : public Terminal {
 public:
  explicit ScriptedTerminal(KeyScript script) : script_(std::move(script)) {}

  // Raises a break at the Nth test of the break flag (1-based), as if the operator had
  // pressed Ctrl-Break just before it.
  void break_at_check(long n) { break_at_check_ = n; }

  void present(const Screen& screen) override { presented_ = screen; }
  std::optional<Key> wait_key(const Screen& screen) override;
  bool take_break() override;
  void discard_keys() override { discarded_ = true; }
  void wait_ms(int milliseconds) override { waits_.push_back(milliseconds); }
  TerminalSize size() const override { return size_; }
  void bell() override { bells_.push_back(screens_at_keys_.size()); }

  // The screen as it stood before each key was read.
  const std::vector<Screen>& screens_at_keys() const { return screens_at_keys_; }
  const std::vector<int>& waits() const { return waits_; }
  // For each bell, how many keys had been read when it sounded.
  const std::vector<std::size_t>& bells() const { return bells_; }
  long break_checks() const { return checks_; }
  std::size_t keys_left() const { return script_.items().size() - next_; }
  bool ran_out() const { return ran_out_; }
  bool discarded() const { return discarded_; }
  const std::optional<Screen>& presented() const { return presented_; }

 private:
  KeyScript script_;
  std::size_t next_ = 0;
  bool break_pending_ = false;
  bool ran_out_ = false;
  bool discarded_ = false;
  long checks_ = 0;
  long break_at_check_ = 0;
  TerminalSize size_;
  std::vector<Screen> screens_at_keys_;
  std::vector<int> waits_;
  std::vector<std::size_t> bells_;
  std::optional<Screen> presented_;
};

}  // namespace tallix::test
