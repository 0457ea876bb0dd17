#include "wincon/console_key.hpp"

#include <cstdint>

#include "console/key_codes.hpp"
#include "data/cp437.hpp"

namespace tallix {

namespace {

constexpr std::uint8_t scan_ctrl_at = 3;  // Ctrl-@ delivers 0 and then 3
constexpr std::uint8_t scan_shift_tab = 15;

enum class Modifier { none, shift, alt, ctrl };

// One modifier counts, as on the PC: Alt before Ctrl before Shift.
Modifier modifier_of(DWORD state) {
  if ((state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0) return Modifier::alt;
  if ((state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0) return Modifier::ctrl;
  if ((state & SHIFT_PRESSED) != 0) return Modifier::shift;
  return Modifier::none;
}

// Shift leaves a cursor key's scan code as it is; Ctrl and Alt give others.
struct CursorKey {
  WORD virtual_key;
  std::uint8_t plain, ctrl, alt;
};
constexpr CursorKey cursor_keys[] = {{VK_HOME, 71, 119, 151},   {VK_UP, 72, 141, 152},
                                     {VK_PRIOR, 73, 132, 153},  {VK_LEFT, 75, 115, 155},
                                     {VK_RIGHT, 77, 116, 157},  {VK_END, 79, 117, 159},
                                     {VK_DOWN, 80, 145, 160},   {VK_NEXT, 81, 118, 161},
                                     {VK_INSERT, 82, 146, 162}, {VK_DELETE, 83, 147, 163}};

std::optional<Key> cursor_key(WORD virtual_key, Modifier modifier) {
  for (const CursorKey& key : cursor_keys) {
    if (key.virtual_key != virtual_key) continue;
    if (modifier == Modifier::ctrl) return Key::extended(key.ctrl);
    if (modifier == Modifier::alt) return Key::extended(key.alt);
    return Key::extended(key.plain);
  }
  return std::nullopt;
}

// F1..F10 and F11, F12 lie apart in each set of PC scan codes.
std::optional<Key> function_key(WORD virtual_key, Modifier modifier) {
  struct Set {
    std::uint8_t f1, f11;
  };
  constexpr Set sets[] = {{59, 133}, {84, 135}, {104, 139}, {94, 137}};  // by Modifier
  const Set& set = sets[static_cast<int>(modifier)];
  if (virtual_key >= VK_F1 && virtual_key <= VK_F10)
    return Key::extended(static_cast<std::uint8_t>(set.f1 + virtual_key - VK_F1));
  if (virtual_key == VK_F11 || virtual_key == VK_F12)
    return Key::extended(static_cast<std::uint8_t>(set.f11 + virtual_key - VK_F11));
  return std::nullopt;
}

// Alt with a letter, a digit, "-" or "=": the key's own scan code for a letter, 118 above it
// for the others, as the PC keyboard delivers them whatever the layout.
std::optional<Key> alt_key(WORD scan) {
  const bool letter =
      (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50);
  if (letter) return Key::extended(static_cast<std::uint8_t>(scan));
  if (scan >= 2 && scan <= 13) return Key::extended(static_cast<std::uint8_t>(scan + 118));
  return std::nullopt;
}

std::optional<Key> typed_character(WCHAR character) {
  if (character == 0) return std::nullopt;
  if (character < 128) return Key::character(static_cast<std::uint8_t>(character));
  if (const auto code = cp437_upper_code(character)) return Key::character(*code);
  return std::nullopt;
}

}  // namespace

std::optional<Key> pc_key(const KEY_EVENT_RECORD& event) {
  if (!event.bKeyDown) return std::nullopt;
  const WORD virtual_key = event.wVirtualKeyCode;
  const DWORD state = event.dwControlKeyState;
  const Modifier modifier = modifier_of(state);
  const WCHAR character = event.uChar.UnicodeChar;
  if (const auto key = cursor_key(virtual_key, modifier)) return key;
  if (const auto key = function_key(virtual_key, modifier)) return key;
  // Not every console gives Esc its character.
  if (virtual_key == VK_ESCAPE) return Key::character(key::escape);
  if (virtual_key == VK_TAB && modifier == Modifier::shift) return Key::extended(scan_shift_tab);
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  // AltGr reports Ctrl and Alt together and types a character: that character counts.
  if (modifier == Modifier::alt && !ctrl)
    if (const auto key = alt_key(event.wVirtualScanCode)) return key;
  if (ctrl && virtual_key == '2' && character == 0) return Key::extended(scan_ctrl_at);
  return typed_character(character);
}

}  // namespace tallix
