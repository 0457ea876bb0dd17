#include "wincon/console_key.hpp"

#include <cstdint>

#include "console/key_codes.hpp"
#include "console/pc_keys.hpp"
#include "data/cp437.hpp"

namespace tallix {

namespace {

using pc::Modifier;

// One modifier counts, as on the PC: Alt before Ctrl before Shift.
Modifier modifier_of(DWORD state) {
  if ((state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0) return Modifier::alt;
  if ((state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0) return Modifier::ctrl;
  if ((state & SHIFT_PRESSED) != 0) return Modifier::shift;
  return Modifier::none;
}

std::optional<Key> cursor_key(WORD virtual_key, Modifier modifier) {
  using enum pc::CursorKey;
  struct Named {
    WORD virtual_key;
    pc::CursorKey key;
  };
  constexpr Named keys[] = {{VK_HOME, home}, {VK_UP, up},          {VK_PRIOR, page_up},
                            {VK_LEFT, left}, {VK_RIGHT, right},    {VK_END, end},
                            {VK_DOWN, down}, {VK_NEXT, page_down}, {VK_INSERT, insert},
                            {VK_DELETE, del}};
  for (const Named& named : keys)
    if (named.virtual_key == virtual_key) return pc::cursor_key(named.key, modifier);
  return std::nullopt;
}

std::optional<Key> function_key(WORD virtual_key, Modifier modifier) {
  if (virtual_key < VK_F1 || virtual_key > VK_F12) return std::nullopt;
  return pc::function_key(virtual_key - VK_F1 + 1, modifier);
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
  if (virtual_key == VK_TAB && modifier == Modifier::shift)
    return Key::extended(pc::scan_shift_tab);
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  // AltGr reports Ctrl and Alt together and types a character: that character counts.
  if (modifier == Modifier::alt && !ctrl)
    if (const auto key = alt_key(event.wVirtualScanCode)) return key;
  if (ctrl && virtual_key == '2' && character == 0) return Key::extended(pc::scan_ctrl_at);
  return typed_character(character);
}

bool is_break_key(const KEY_EVENT_RECORD& event) {
  return event.bKeyDown && event.uChar.UnicodeChar == key::ctrl_backslash;
}

}  // namespace tallix
