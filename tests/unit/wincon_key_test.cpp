/*
 * Checks how a single Windows key event becomes a PC key, which is either a character in code page
 * 437 or an extended code, or no key at all. The events are built by hand and passed straight to
 * pc_key and is_break_key, so no console is needed. The tables pair each event with the expected
 * key, covering characters, modifiers, releases, the break key and the cursor and function keys.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "wincon/console_key.hpp"

namespace tallix {
namespace {

// The left-hand keys stand for Ctrl and Alt in general; cases that need the right-hand ones name
// them.
constexpr DWORD shift = SHIFT_PRESSED, ctrl = LEFT_CTRL_PRESSED, alt = LEFT_ALT_PRESSED;

// Builds a key-down event. ENHANCED_KEY stays clear unless the caller passes it in state.
KEY_EVENT_RECORD pressed(WORD virtual_key, WORD scan, WCHAR character, DWORD state = 0) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = TRUE;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = virtual_key;
  event.wVirtualScanCode = scan;
  event.uChar.UnicodeChar = character;
  event.dwControlKeyState = state;
  return event;
}

// An empty key means the event must yield nothing.
struct KeyCase {
  std::string what;
  KEY_EVENT_RECORD event;
  std::optional<Key> key;
};

// Events as Windows delivers them (and as Wine's console delivers them from a terminal).
TEST(WinconKey, EventsBecomePcKeys) {
  // Characters go through code page 437, so U+00E9 becomes 130 and a glyph without a place there
  // gives no key. Alt turns a key into an extended code, its scan code for letters (A is 30) and
  // scan code + 118 for the digit row: 1 has scan 2 and gives 120, = has 13 and gives 131.
  // Alt-comma stays a character. AltGr arrives as Ctrl with right Alt, so '@' typed that way must
  // not be taken for Alt-Q. Ctrl-@ carries character 0 and is known by its scan code.
  const KeyCase cases[] = {
      {"a", pressed('A', 30, L'a'), Key::character('a')},
      {"Shift-A", pressed('A', 30, L'A', shift), Key::character('A')},
      {"Enter", pressed(VK_RETURN, 28, L'\r'), Key::character(13)},
      {"Ctrl-Enter", pressed(VK_RETURN, 28, L'\n', ctrl), Key::character(10)},
      {"Backspace", pressed(VK_BACK, 14, L'\b'), Key::character(8)},
      {"Tab", pressed(VK_TAB, 15, L'\t'), Key::character(9)},
      {"Esc with its character", pressed(VK_ESCAPE, 1, 27), Key::character(27)},
      {"Esc without one", pressed(VK_ESCAPE, 1, 0), Key::character(27)},
      {"Ctrl-A", pressed('A', 30, 1, ctrl), Key::character(1)},
      {"Ctrl-C", pressed('C', 46, 3, ctrl), Key::character(3)},
      {"Ctrl-Z", pressed('Z', 44, 26, ctrl), Key::character(26)},
      {"Ctrl-@", pressed('2', 3, 0, ctrl | shift), Key::extended(3)},
      {"e acute", pressed(0, 0, L'\u00E9'), Key::character(130)},
      {"shade", pressed(0, 0, L'\u2592'), Key::character(177)},
      {"a glyph outside code page 437", pressed(0, 0, L'\u4E2D'), std::nullopt},
      {"AltGr-Q typing @", pressed('Q', 16, L'@', ctrl | RIGHT_ALT_PRESSED), Key::character('@')},
      {"Alt-A", pressed('A', 30, L'a', alt), Key::extended(30)},
      {"Alt-M", pressed('M', 50, L'm', alt), Key::extended(50)},
      {"Alt-1", pressed('1', 2, L'1', alt), Key::extended(120)},
      {"Alt-0", pressed('0', 11, L'0', alt), Key::extended(129)},
      {"Alt-=", pressed(VK_OEM_PLUS, 13, L'=', alt), Key::extended(131)},
      {"Alt-comma", pressed(VK_OEM_COMMA, 51, L',', alt), Key::character(',')},
      {"Shift-Tab", pressed(VK_TAB, 15, L'\t', shift), Key::extended(15)},
      {"Shift alone", pressed(VK_SHIFT, 42, 0, shift), std::nullopt},
      {"Ctrl alone", pressed(VK_CONTROL, 29, 0, ctrl), std::nullopt},
      {"Alt alone", pressed(VK_MENU, 56, 0, alt), std::nullopt},
      {"Caps Lock", pressed(VK_CAPITAL, 58, 0), std::nullopt},
      {"an unknown sequence", pressed(0, 0, 0), std::nullopt},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(pc_key(c.event), c.key) << c.what;
}

TEST(WinconKey, KeysReleasedAreNone) {
  for (const KEY_EVENT_RECORD& down :
       {pressed('A', 30, L'a'), pressed(VK_NEXT, 81, 0), pressed(VK_RETURN, 28, L'\r')}) {
    // Only bKeyDown differs from the press. Windows reports both, so accepting releases would
    // enter keys twice.
    KEY_EVENT_RECORD up = down;
    up.bKeyDown = FALSE;
    EXPECT_EQ(pc_key(up), std::nullopt) << up.wVirtualKeyCode;
  }
}

// Ctrl-\ breaks, as the terminal's quit character does on POSIX; nothing else does.
TEST(WinconKey, CtrlBackslashIsTheBreak) {
  KEY_EVENT_RECORD released = pressed(VK_OEM_5, 43, 28, ctrl);
  released.bKeyDown = FALSE;
  EXPECT_TRUE(is_break_key(pressed(VK_OEM_5, 43, 28, ctrl)));
  // Each event misses one condition: the press, Ctrl, or the key itself. Ctrl-C is no break here
  // and reaches the program as character 3.
  for (const KEY_EVENT_RECORD& event : {released, pressed(VK_OEM_5, 43, L'\\'),
                                        pressed('C', 46, 3, ctrl), pressed('Z', 44, 26, ctrl)})
    EXPECT_FALSE(is_break_key(event)) << static_cast<int>(event.uChar.UnicodeChar);
}

// The last four fields are the extended codes expected under each modifier.
struct ExtendedCase {
  WORD virtual_key;
  WORD scan;  // as the hardware sends it
  std::uint8_t plain, shifted, with_ctrl, with_alt;
};

// The keypad's cursor keys (NumLock off) have the same virtual keys; Wine sets no
// ENHANCED_KEY flag, so nothing may depend on it.
TEST(WinconKey, ExtendedKeysWithEachModifier) {
  // Shift leaves the cursor keys unchanged, and Alt adds 80 to their scan code: Home goes from 71
  // to 151. F1 to F10 add 25, 35 and 45 for Shift, Ctrl and Alt, so F1 goes from 59 to 84, 94 and
  // 104. F11 and F12 do not use their scan codes even when plain.
  const ExtendedCase cases[] = {
      {VK_HOME, 71, 71, 71, 119, 151},   {VK_UP, 72, 72, 72, 141, 152},
      {VK_PRIOR, 73, 73, 73, 132, 153},  {VK_LEFT, 75, 75, 75, 115, 155},
      {VK_RIGHT, 77, 77, 77, 116, 157},  {VK_END, 79, 79, 79, 117, 159},
      {VK_DOWN, 80, 80, 80, 145, 160},   {VK_NEXT, 81, 81, 81, 118, 161},
      {VK_INSERT, 82, 82, 82, 146, 162}, {VK_DELETE, 83, 83, 83, 147, 163},
      {VK_F1, 59, 59, 84, 94, 104},      {VK_F5, 63, 63, 88, 98, 108},
      {VK_F10, 68, 68, 93, 103, 113},    {VK_F11, 87, 133, 135, 137, 139},
      {VK_F12, 88, 134, 136, 138, 140},
  };
  for (const ExtendedCase& c : cases) {
    // Right Ctrl must act as left Ctrl does, and Alt wins when both are held. These events carry
    // no character, so Alt with Ctrl is not read as AltGr typing.
    const std::pair<DWORD, std::uint8_t> modified[] = {
        {0, c.plain},
        {shift, c.shifted},
        {ctrl, c.with_ctrl},
        {alt, c.with_alt},
        {RIGHT_CTRL_PRESSED | ENHANCED_KEY, c.with_ctrl},
        {alt | ctrl, c.with_alt}};
    for (const auto& [state, scan] : modified)
      EXPECT_EQ(pc_key(pressed(c.virtual_key, c.scan, 0, state)), Key::extended(scan))
          << "virtual key " << c.virtual_key << ", state " << state;
  }
}

}  // namespace
}  // namespace tallix
