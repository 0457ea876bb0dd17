// What the terminal delivers, as the PC keyboard would deliver it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal.hpp"

namespace tallix {

// A key that ncurses decoded from terminfo (a KEY_* code); nullopt for one the PC lacks.
std::optional<Key> key_for_curses_code(int code);

// A typed character (a Unicode code point): Enter and Backspace in every form the terminal
// may send them, control codes as they are, other characters as their code page 437 byte.
std::optional<Key> key_for_character(char32_t character);

// Keys that terminfo names only by extended capability (modified cursor keys).
struct NamedKey {
  std::string capability;
  std::uint8_t scan;
};
std::vector<NamedKey> named_keys();

// What follows an Esc that terminfo did not match: nothing (a lone Esc), one character (Alt
// held down), or the rest of a sequence. The common sequences of VT and xterm-like terminals
// are decoded here too, for when TERM names another terminal than the one in use; any other
// sequence is swallowed whole, so that it never turns into an Esc and stray characters.
class EscapeTail {
 public:
  static constexpr std::size_t longest = 16;

  void push(char32_t character);
  // True once the characters make a whole sequence; more would belong to the next key.
  bool complete() const;
  std::optional<Key> key() const;

 private:
  std::array<char32_t, longest> characters_{};
  std::size_t size_ = 0;
};

}  // namespace tallix
