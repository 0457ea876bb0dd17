/*
 * Turns curses codes, characters and escape sequences into PC keys. NcursesTerminal tries the
 * codes it learned through named_keys before key_for_curses_code, and hands an Esc to an
 * EscapeTail instead of key_for_character. The tail is filled by push until complete says stop or
 * the input runs dry, and only then does key decode it. A nullopt makes the key wait read on as if
 * nothing was typed.
 */
#include "tty/key_decoding.hpp"

#include <curses.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "console/key_codes.hpp"
#include "console/pc_keys.hpp"
#include "data/cp437.hpp"

namespace tallix {

namespace {

using pc::cursor_key;
using pc::CursorKey;
using pc::function_key;
using pc::Modifier;
using pc::scan_ctrl_at;
using pc::scan_shift_tab;
using enum pc::CursorKey;

// The names of the cursor keys in terminfo's modified-key capabilities (kLFT5 is Ctrl-Left).
constexpr std::string_view terminfo_names[] = {"HOM", "UP", "PRV", "LFT", "RIT",
                                               "END", "DN", "NXT", "IC",  "DC"};  // by CursorKey

// Terminfo numbers the modified function keys on from F12: F13..F24 with Shift, F25..F36
// with Ctrl, F49..F60 with Alt.
std::optional<Key> terminfo_function_key(int number) {
  struct Range {
    int first;
    Modifier modifier;
  };
  // Number 29 falls in the range from 25 and gives 29 - 25 + 1 = 5, so Ctrl-F5. Numbers 37 to 48
  // lie in no range and give no key.
  constexpr Range ranges[] = {
      {1, Modifier::none}, {13, Modifier::shift}, {25, Modifier::ctrl}, {49, Modifier::alt}};
  for (const Range& range : ranges)
    if (number >= range.first && number < range.first + 12)
      return function_key(number - range.first + 1, range.modifier);
  return std::nullopt;
}

struct CodedKey {
  int code;
  CursorKey cursor_key;
};
// Several codes may lead to one key: the keypad corners, Find and Select join the cursor keys, and
// the shifted codes lose their Shift, as the lookup passes no modifier.
constexpr CodedKey coded_cursor_keys[] = {
    {KEY_HOME, home},    {KEY_UP, up},        {KEY_PPAGE, page_up},     {KEY_LEFT, left},
    {KEY_RIGHT, right},  {KEY_END, end},      {KEY_DOWN, down},         {KEY_NPAGE, page_down},
    {KEY_IC, insert},    {KEY_DC, del},       {KEY_A1, home},           {KEY_A3, page_up},
    {KEY_C1, end},       {KEY_C3, page_down}, {KEY_FIND, home},         {KEY_SELECT, end},
    {KEY_SHOME, home},   {KEY_SR, up},        {KEY_SPREVIOUS, page_up}, {KEY_SLEFT, left},
    {KEY_SRIGHT, right}, {KEY_SEND, end},     {KEY_SF, down},           {KEY_SNEXT, page_down},
    {KEY_SIC, insert},   {KEY_SDC, del}};

// Alt with a letter or digit: the scan code of that key, as the PC keyboard rows lay them out.
std::optional<Key> alt_key(char32_t character) {
  constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // Scan codes run on along a row from its first letter: "s" is second in the row starting at 30,
  // so Alt-S is 31.
  constexpr std::uint8_t row_starts[] = {16, 30, 44};
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  // Without this test the cast to char below could turn a character such as U+0171 into "q".
  if (character >= 128) return std::nullopt;
  for (std::size_t r = 0; r < 3; ++r) {
    const std::size_t at = rows[r].find(static_cast<char>(character));
    if (at != std::string_view::npos)
      return Key::extended(static_cast<std::uint8_t>(row_starts[r] + at));
  }
  // The digits have codes of their own, 120 for 1 up to 128 for 9; 0 comes after 9, as on the
  // keyboard.
  if (character >= '1' && character <= '9')
    return Key::extended(static_cast<std::uint8_t>(120 + character - '1'));
  if (character == '0') return Key::extended(129);
  if (character == '-') return Key::extended(130);
  if (character == '=') return Key::extended(131);
  return std::nullopt;
}

// The modifier parameter of xterm-like sequences: 1 + Shift 1, Alt 2, Ctrl 4.
std::optional<Modifier> modifier_of(int parameter) {
  switch (parameter) {
    case 0:
    case 1:
      return Modifier::none;
    case 2:
      return Modifier::shift;
    case 3:
      return Modifier::alt;
    case 5:
      return Modifier::ctrl;
    // Combined modifiers, such as 4 for Shift with Alt, give no key.
    default:
      return std::nullopt;
  }
}

// A key named by the final letter of "ESC [ 1 ; m X" or "ESC O X".
std::optional<Key> lettered_key(char32_t letter, Modifier modifier) {
  constexpr std::u32string_view cursor_letters = U"ABCDHF";
  constexpr CursorKey letter_keys[] = {up, down, right, left, home, end};
  if (const std::size_t at = cursor_letters.find(letter); at != std::u32string_view::npos)
    return cursor_key(letter_keys[at], modifier);
  if (letter == 'Z' && modifier == Modifier::none) return Key::extended(scan_shift_tab);
  if (letter >= 'P' && letter <= 'S')
    return function_key(static_cast<int>(letter - 'P') + 1, modifier);
  return std::nullopt;
}

// A key named by the number of "ESC [ n ; m ~".
std::optional<Key> numbered_key(int number, Modifier modifier) {
  constexpr CursorKey numbered_cursor_keys[] = {home,    insert,    del,  end,
                                                page_up, page_down, home, end};  // from 1
  if (number >= 1 && number <= 8) return cursor_key(numbered_cursor_keys[number - 1], modifier);
  // The numbering skips 16 and 22, hence a search instead of a subtraction: 17 is at index 5 and
  // gives F6.
  constexpr int function_numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int f = 0; f < 12; ++f)
    if (function_numbers[f] == number) return function_key(f + 1, modifier);
  return std::nullopt;
}

// "[" parameters final, with up to two numeric parameters.
std::optional<Key> control_sequence_key(std::u32string_view body) {
  if (body.size() == 3 && body[1] == '[' && body[2] >= 'A' && body[2] <= 'E')
    return function_key(static_cast<int>(body[2] - 'A') + 1, Modifier::none);  // Linux console
  // "[1;5C" fills these with 1 and 5, which gives Ctrl-Right; a parameter left out stays 0.
  int parameters[2] = {0, 0};
  std::size_t count = 0;
  // Only digits and one semicolon may stand between the bracket and the final byte. The bound of
  // 1000 keeps a long string of digits from overflowing int: 9999 is the largest value reached.
  for (const char32_t c : body.substr(1, body.size() - 2)) {
    if (c == ';' && count == 0) {
      count = 1;
    } else if (c >= '0' && c <= '9' && parameters[count] < 1000) {
      parameters[count] = parameters[count] * 10 + static_cast<int>(c - '0');
    } else {
      return std::nullopt;
    }
  }
  const auto modifier = modifier_of(parameters[1]);
  if (!modifier) return std::nullopt;
  const char32_t final = body.back();
  if (final == '~') return numbered_key(parameters[0], *modifier);
  // The letter already names the key, so the first parameter may only be absent, 0 or 1.
  if (parameters[0] > 1) return std::nullopt;
  return lettered_key(final, *modifier);
}

}  // namespace

std::optional<Key> key_for_curses_code(int code) {
  if (code == KEY_ENTER) return Key::character(key::enter);
  if (code == KEY_BACKSPACE) return Key::character(key::backspace);
  if (code == KEY_SUSPEND) return Key::character(key::ctrl_z);  // some terminfo entries name ^Z so
  if (code == KEY_BTAB) return Key::extended(scan_shift_tab);
  if (code > KEY_F0 && code < KEY_F(64)) return terminfo_function_key(code - KEY_F0);
  for (const CodedKey& key : coded_cursor_keys)
    if (key.code == code) return cursor_key(key.cursor_key, Modifier::none);
  return std::nullopt;
}

std::optional<Key> key_for_character(char32_t character) {
  // These tests must precede the one for characters below 127, which would pass the bytes on as
  // control codes. Ctrl-J thus counts as Enter and Ctrl-H as Backspace.
  if (character == '\n' || character == '\r') return Key::character(key::enter);
  if (character == 127 || character == '\b') return Key::character(key::backspace);
  if (character == 0) return Key::extended(scan_ctrl_at);
  if (character < 127) return Key::character(static_cast<std::uint8_t>(character));
  if (const auto code = cp437_upper_code(character)) return Key::character(*code);
  return std::nullopt;
}

std::vector<NamedKey> named_keys() {
  std::vector<NamedKey> keys;
  // The index serves as the CursorKey value too, so terminfo_names must keep the order of the
  // enum.
  for (std::size_t i = 0; i < std::size(terminfo_names); ++i) {
    for (const auto& [suffix, modifier] :
         {std::pair{'2', Modifier::shift}, {'3', Modifier::alt}, {'5', Modifier::ctrl}}) {
      std::string name = "k";
      name.append(terminfo_names[i]).push_back(suffix);
      keys.push_back({std::move(name), cursor_key(static_cast<CursorKey>(i), modifier).scan});
    }
  }
  return keys;
}

void EscapeTail::push(char32_t character) {
  // Characters past the capacity are dropped; complete is already true by then.
  if (size_ < longest) characters_[size_++] = character;
}

// A control sequence runs to its final byte (0x40..0x7E); the Linux console's function keys
// put a second "[" first. A three-character sequence starts with "O". Alt gives one character.
bool EscapeTail::complete() const {
  if (size_ == 0) return false;
  // A full buffer ends the reading even without a final byte, and key then gives nothing, since
  // the sequence may be cut off.
  if (size_ == longest) return true;
  const char32_t last = characters_[size_ - 1];
  switch (characters_[0]) {
    case '[':
      // "[" itself lies in the range of final bytes, so a second one needs this exception.
      if (size_ == 1 || (size_ == 2 && last == '[')) return false;
      return last >= 0x40 && last <= 0x7E;
    case 'O':
      return size_ == 2;
    default:
      return true;
  }
}

std::optional<Key> EscapeTail::key() const {
  if (size_ == 0) return Key::character(key::escape);
  // Comes before the completeness test, because "O" alone is incomplete and yet means Alt-O when
  // nothing follows.
  if (size_ == 1) return alt_key(characters_[0]);
  if (!complete() || size_ == longest) return std::nullopt;
  const std::u32string_view body(characters_.data(), size_);
  if (body[0] == 'O') return lettered_key(body[1], Modifier::none);
  if (body[0] == '[') return control_sequence_key(body);
  return std::nullopt;
}

}  // namespace tallix
