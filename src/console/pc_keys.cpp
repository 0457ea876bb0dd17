/*
 * Finds the scan code for a key and its modifier in tables indexed by the enums, so the order of
 * table entries and enumerators must stay the same.
 */
#include "console/pc_keys.hpp"

namespace tallix::pc {

Key cursor_key(CursorKey key, Modifier modifier) {
  struct Codes {
    std::uint8_t plain, ctrl, alt;
  };
  // Left is the fourth enumerator and so takes the fourth entry: 75 alone, 115 with Ctrl, 155 with
  // Alt.
  constexpr Codes codes[] = {{71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155},
                             {77, 116, 157}, {79, 117, 159}, {80, 145, 160}, {81, 118, 161},
                             {82, 146, 162}, {83, 147, 163}};  // by CursorKey
  const Codes& key_codes = codes[static_cast<int>(key)];
  if (modifier == Modifier::ctrl) return Key::extended(key_codes.ctrl);
  if (modifier == Modifier::alt) return Key::extended(key_codes.alt);
  return Key::extended(key_codes.plain);
}

// F1..F10 and F11, F12 lie apart in each set of scan codes.
std::optional<Key> function_key(int number, Modifier modifier) {
  struct Set {
    std::uint8_t f1, f11;
  };
  // Alt comes before Ctrl, as in the enum. Alt-F3 gives 104 + 3 - 1 = 106, and Shift-F12 gives 135
  // + 12 - 11 = 136.
  constexpr Set sets[] = {{59, 133}, {84, 135}, {104, 139}, {94, 137}};  // by Modifier
  const Set& set = sets[static_cast<int>(modifier)];
  if (number >= 1 && number <= 10)
    return Key::extended(static_cast<std::uint8_t>(set.f1 + number - 1));
  if (number == 11 || number == 12)
    return Key::extended(static_cast<std::uint8_t>(set.f11 + number - 11));
  return std::nullopt;
}

}  // namespace tallix::pc
