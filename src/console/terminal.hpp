// The console's one seam: what a terminal delivers (keys, breaks) and what it shows.
#pragma once

#include <cstdint>
#include <optional>

#include "console/screen.hpp"

namespace tallix {

// A key as the PC keyboard delivers it: an ordinary character code, or code 0 with the
// scan code of an extended key.
struct Key {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;

  static Key character(std::uint8_t code) { return {code, 0}; }
  static Key extended(std::uint8_t scan) { return {0, scan}; }
  friend bool operator==(const Key&, const Key&) = default;
};

// How many character cells the terminal shows.
struct TerminalSize {
  int columns = Screen::columns;
  int rows = Screen::rows;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen as it stands. Called before every blocking key read and every wait.
  virtual void present(const Screen& screen) = 0;
  // Waits for a key; nullopt when woken without one: a break may have arrived, or the size may
  // have changed.
  virtual std::optional<Key> wait_key(const Screen& screen) = 0;
  // The size as the terminal last told it.
  virtual TerminalSize size() const = 0;
  // Tests and clears the break flag.
  virtual bool take_break() = 0;
  // Drops every key typed but not yet read.
  virtual void discard_keys() = 0;
  // Returns after about `milliseconds`.
  virtual void wait_ms(int milliseconds) = 0;
  // Sounds the terminal's bell (or flashes it, where it has no bell).
  virtual void bell() = 0;
};

}  // namespace tallix
