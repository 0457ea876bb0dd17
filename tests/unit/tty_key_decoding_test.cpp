/*
 * Checks how terminal input becomes the keys of a PC keyboard, given either as a character or as
 * an extended scan code. Input arrives by three routes: curses key codes, single typed characters,
 * and the characters after an Escape, which EscapeTail collects until it reports itself complete.
 * Small tables cover the special cases, and loops then compare whole keyboards against scan codes
 * written out once and shared by the curses and escape sequence tests. An empty optional means
 * that the input has no PC key.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "tty/key_decoding.hpp"

namespace tallix {
namespace {

struct CodeCase {
  int code;
  std::optional<Key> key;
};

// The codes other than cursor and function keys; those have whole tables below.
TEST(KeyDecoding, CursesCodesBecomePcKeys) {
  // Extended 15 is Shift-Tab. Suspend becomes character 26, which is Ctrl-Z. Mouse and resize
  // codes arrive through the same channel but are not keys, so they must give none.
  const CodeCase cases[] = {
      {KEY_BTAB, Key::extended(15)},      {KEY_ENTER, Key::character(13)},
      {KEY_BACKSPACE, Key::character(8)}, {KEY_SUSPEND, Key::character(26)},
      {KEY_MOUSE, std::nullopt},          {KEY_RESIZE, std::nullopt},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(key_for_curses_code(c.code), c.key) << c.code;
}

struct CharacterCase {
  char32_t character;
  std::optional<Key> key;
};

TEST(KeyDecoding, TypedCharacters) {
  // Carriage return and line feed both become Enter, 13, and 127 becomes Backspace, 8. Other
  // control characters such as 3 and 26 pass unchanged, but 0 becomes extended 3. Characters
  // beyond ASCII get their code page 437 byte: U+00E9 is 130. U+263A is that page's glyph for byte
  // 1, which as a key would mean Ctrl-A, so it is refused.
  const CharacterCase cases[] = {
      {U'\r', Key::character(13)},
      {U'\n', Key::character(13)},
      {127, Key::character(8)},
      {U'\b', Key::character(8)},
      {3, Key::character(3)},
      {19, Key::character(19)},
      {17, Key::character(17)},
      {26, Key::character(26)},
      {U'a', Key::character('a')},
      {U'~', Key::character('~')},
      {0, Key::extended(3)},
      {U'\u00E9', Key::character(130)},
      {U'\u2592', Key::character(177)},
      {U'\u263A', std::nullopt},  // a glyph, not Ctrl-A
      {U'\u4E2D', std::nullopt},
  };
  for (const CharacterCase& c : cases)
    EXPECT_EQ(key_for_character(c.character), c.key) << static_cast<unsigned>(c.character);
}

// What followed the Escape, how many characters the tail should take, and the key it should then
// give.
struct TailCase {
  std::u32string after_escape;
  std::size_t complete_at;  // characters pushed when complete; 0: never
  std::optional<Key> key;
};

// Pushes characters as the terminal would deliver them and stops where the tail says it is
// complete, as the terminal backend does; a tail complete too early would leave stray keys.
TEST(KeyDecoding, EscapeTails) {
  // No tail at all is the Escape key itself, 27. In "[1;5D" the letter ends the sequence, so it is
  // complete at 5, and parameter 5 means Ctrl, giving 115; "[1;5" still waits for its end and has
  // no key. Well-formed but unknown sequences such as "[99~" complete too, so that their
  // characters are consumed and not typed. "O" may begin "OH" or "OP", so it stays incomplete, yet
  // it counts as Alt-O when nothing follows.
  const TailCase cases[] = {
      {U"", 0, Key::character(27)},
      {U"a", 1, Key::extended(30)},
      {U"Q", 1, Key::extended(16)},
      {U"m", 1, Key::extended(50)},
      {U"1", 1, Key::extended(120)},
      {U"0", 1, Key::extended(129)},
      {U"!", 1, std::nullopt},
      {U"[99~", 4, std::nullopt},
      {U"[1;9X", 5, std::nullopt},
      {U"[1;6D", 5, std::nullopt},  // Ctrl-Shift: no PC key
      {U"[1;5", 0, std::nullopt},
      {U"[A", 2, Key::extended(72)},
      {U"OH", 2, Key::extended(71)},
      {U"[1~", 3, Key::extended(71)},
      {U"[4~", 3, Key::extended(79)},
      {U"[6~", 3, Key::extended(81)},
      {U"[1;5D", 5, Key::extended(115)},
      {U"[1;2C", 5, Key::extended(77)},
      {U"[3;3~", 5, Key::extended(163)},
      {U"OP", 2, Key::extended(59)},
      {U"[1;2P", 5, Key::extended(84)},
      {U"[15;2~", 6, Key::extended(88)},
      {U"[21;5~", 6, Key::extended(103)},
      {U"[24~", 4, Key::extended(134)},
      {U"[23;3~", 6, Key::extended(139)},
      {U"[[A", 3, Key::extended(59)},
      {U"[Z", 2, Key::extended(15)},
      {U"O", 0, Key::extended(24)},  // nothing follows: Alt-O
  };
  for (const TailCase& c : cases) {
    EscapeTail tail;
    std::size_t pushed = 0;
    while (pushed < c.after_escape.size() && !tail.complete()) tail.push(c.after_escape[pushed++]);
    // Without this, a tail that ran out of characters could not be told from one that completed on
    // its last character: "[1;5" would report 4 instead of 0.
    const std::size_t complete_at = tail.complete() ? pushed : 0;
    // Narrowing to char loses nothing, since the tails in the table are ASCII.
    const std::string name(c.after_escape.begin(), c.after_escape.end());
    EXPECT_EQ(complete_at, c.complete_at) << name;
    EXPECT_EQ(tail.key(), c.key) << name;
  }
}

TEST(KeyDecoding, OverlongTailIsSwallowed) {
  EscapeTail tail;
  tail.push(U'[');
  // Starts at 1 because the bracket is already pushed, so exactly EscapeTail::longest characters
  // go in. At that limit the tail must end without a key, or an endless run of digits would hold
  // up the input.
  for (std::size_t i = 1; i < EscapeTail::longest; ++i) tail.push(U'1');
  EXPECT_TRUE(tail.complete());
  EXPECT_EQ(tail.key(), std::nullopt);
}

// The PC keyboard's scan codes, written out as the BIOS delivers them. Shift leaves a cursor
// key's code as it is.
struct PcCursorKey {
  // The order is plain, Ctrl, Alt. It differs from the rows of function_scans, so the enum below
  // must not be used to index it.
  const char* name;
  std::uint8_t plain, ctrl, alt;
};
constexpr PcCursorKey home_key{"Home", 71, 119, 151}, up_key{"Up", 72, 141, 152},
    page_up_key{"PgUp", 73, 132, 153}, left_key{"Left", 75, 115, 155},
    right_key{"Right", 77, 116, 157}, end_key{"End", 79, 117, 159}, down_key{"Down", 80, 145, 160},
    page_down_key{"PgDn", 81, 118, 161}, insert_key{"Ins", 82, 146, 162},
    delete_key{"Del", 83, 147, 163};

// F1 to F12, plain, with Shift, Ctrl and Alt.
constexpr std::uint8_t function_scans[4][12] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
    {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140},
};
// Row numbers of function_scans, so their order must match its rows: function_scans[with_ctrl][4]
// is Ctrl-F5, 98.
enum { plain, shifted, with_ctrl, with_alt };

TEST(KeyDecoding, EveryNamedModifiedCursorKey) {
  // The digit at the end of a terminfo name is the modifier: 2 for Shift, 3 for Alt, 5 for Ctrl.
  // kLFT2 therefore equals plain Left, 75, while kLFT5 is 115.
  const std::map<std::string, int> expected = {
      {"kHOM2", 71}, {"kHOM3", 151}, {"kHOM5", 119}, {"kUP2", 72},  {"kUP3", 152},  {"kUP5", 141},
      {"kPRV2", 73}, {"kPRV3", 153}, {"kPRV5", 132}, {"kLFT2", 75}, {"kLFT3", 155}, {"kLFT5", 115},
      {"kRIT2", 77}, {"kRIT3", 157}, {"kRIT5", 116}, {"kEND2", 79}, {"kEND3", 159}, {"kEND5", 117},
      {"kDN2", 80},  {"kDN3", 160},  {"kDN5", 145},  {"kNXT2", 81}, {"kNXT3", 161}, {"kNXT5", 118},
      {"kIC2", 82},  {"kIC3", 162},  {"kIC5", 146},  {"kDC2", 83},  {"kDC3", 163},  {"kDC5", 147},
  };
  std::map<std::string, int> named;
  // A repeated capability would overwrite its earlier entry here and go unnoticed, which is why
  // the number of entries is compared as well.
  for (const NamedKey& key : named_keys()) named[key.capability] = key.scan;
  EXPECT_EQ(named, expected);
  EXPECT_EQ(named_keys().size(), expected.size()) << "a capability named twice";
}

TEST(KeyDecoding, EveryCursorAndShiftedCursorCode) {
  // Several codes share a key: the keypad corners A1, A3, C1 and C3, and Find and Select, stand
  // for Home, PgUp, End and PgDn as their rows say. The shifted codes give the plain scan code.
  const std::pair<int, PcCursorKey> cases[] = {
      {KEY_HOME, home_key},
      {KEY_UP, up_key},
      {KEY_PPAGE, page_up_key},
      {KEY_LEFT, left_key},
      {KEY_RIGHT, right_key},
      {KEY_END, end_key},
      {KEY_DOWN, down_key},
      {KEY_NPAGE, page_down_key},
      {KEY_IC, insert_key},
      {KEY_DC, delete_key},
      {KEY_A1, home_key},
      {KEY_A3, page_up_key},
      {KEY_C1, end_key},
      {KEY_C3, page_down_key},
      {KEY_FIND, home_key},
      {KEY_SELECT, end_key},
      {KEY_SHOME, home_key},
      {KEY_SR, up_key},
      {KEY_SPREVIOUS, page_up_key},
      {KEY_SLEFT, left_key},
      {KEY_SRIGHT, right_key},
      {KEY_SEND, end_key},
      {KEY_SF, down_key},
      {KEY_SNEXT, page_down_key},
      {KEY_SIC, insert_key},
      {KEY_SDC, delete_key},
  };
  for (const auto& [code, key] : cases)
    EXPECT_EQ(key_for_curses_code(code), Key::extended(key.plain)) << key.name << " " << code;
  // The centre of the keypad has no cursor key to stand for.
  EXPECT_EQ(key_for_curses_code(KEY_B2), std::nullopt);
}

// Terminfo's F1 to F63: F13 on with Shift, F25 on with Ctrl, F49 on with Alt; the rest has
// no PC key.
TEST(KeyDecoding, EveryTerminfoFunctionKey) {
  for (int number = 1; number <= 63; ++number) {
    // Stays empty for 37 to 48 and 61 to 63, so these must give no key. The ranges do not overlap,
    // so at most one assignment takes effect: F13 is Shift-F1, 84, F25 is Ctrl-F1, 94, and F49 is
    // Alt-F1, 104.
    std::optional<Key> expected;
    if (number <= 12) expected = Key::extended(function_scans[plain][number - 1]);
    if (number >= 13 && number <= 24)
      expected = Key::extended(function_scans[shifted][number - 13]);
    if (number >= 25 && number <= 36)
      expected = Key::extended(function_scans[with_ctrl][number - 25]);
    if (number >= 49 && number <= 60)
      expected = Key::extended(function_scans[with_alt][number - 49]);
    EXPECT_EQ(key_for_curses_code(KEY_F(number)), expected) << "F" << number;
  }
}

// Feeds a sequence that must be exactly long enough: not complete before any of its characters,
// complete after the last. Completing early would leave the rest to be read as typed keys, and
// completing late would make the key wait for more input.
std::optional<Key> tail_key(std::u32string_view sequence) {
  EscapeTail tail;
  for (const char32_t c : sequence) {
    EXPECT_FALSE(tail.complete()) << "complete before its end";
    tail.push(c);
  }
  EXPECT_TRUE(tail.complete());
  return tail.key();
}

std::string printable(std::u32string_view sequence) {
  return "ESC " + std::string(sequence.begin(), sequence.end());
}

// The xterm-like sequences of every cursor and function key, with each modifier.
TEST(KeyDecoding, EveryCursorAndFunctionKeySequence) {
  // A modifier as the sequence writes it, paired with the row of scan codes it selects.
  struct Modified {
    std::u32string parameter;  // after "1;" or the key number
    int set;
  };
  const Modified modifiers[] = {{U"2", shifted}, {U"3", with_alt}, {U"5", with_ctrl}};
  // Shift falls through to the plain code, in keeping with the PC, where it does not change a
  // cursor key's scan code.
  auto cursor_scan = [](const PcCursorKey& key, int set) {
    return set == with_ctrl ? key.ctrl : set == with_alt ? key.alt : key.plain;
  };
  const std::pair<char32_t, PcCursorKey> lettered[] = {
      {U'A', up_key},   {U'B', down_key}, {U'C', right_key},
      {U'D', left_key}, {U'H', home_key}, {U'F', end_key},
  };
  for (const auto& [letter, key] : lettered) {
    // Both introducers are in use for an unmodified key, so "[A" and "OA" must each give Up, 72.
    const std::u32string plain_forms[] = {std::u32string(U"[") + letter,
                                          std::u32string(U"O") + letter};
    for (const std::u32string& form : plain_forms)
      EXPECT_EQ(tail_key(form), Key::extended(key.plain)) << printable(form);
    for (const Modified& m : modifiers) {
      // The modifier needs a first parameter to follow, hence the "1;": "[1;5A" is Ctrl-Up, 141.
      const std::u32string form = U"[1;" + m.parameter + letter;
      EXPECT_EQ(tail_key(form), Key::extended(cursor_scan(key, m.set))) << printable(form);
    }
  }
  // Here the number names the key and '~' ends the sequence. Home is both 1 and 7, End both 4 and
  // 8, since terminals differ.
  const std::pair<std::u32string, PcCursorKey> numbered[] = {
      {U"1", home_key},    {U"2", insert_key},    {U"3", delete_key}, {U"4", end_key},
      {U"5", page_up_key}, {U"6", page_down_key}, {U"7", home_key},   {U"8", end_key},
  };
  for (const auto& [number, key] : numbered) {
    EXPECT_EQ(tail_key(U"[" + number + U"~"), Key::extended(key.plain)) << key.name;
    for (const Modified& m : modifiers) {
      const std::u32string form = U"[" + number + U";" + m.parameter + U"~";
      EXPECT_EQ(tail_key(form), Key::extended(cursor_scan(key, m.set))) << printable(form);
    }
  }
  // Listed and not computed because the numbers skip 16 and 22: F5 is 15 but F6 is 17. The
  // position in the array is the function key number less 1.
  const std::u32string function_numbers[] = {U"11", U"12", U"13", U"14", U"15", U"17",
                                             U"18", U"19", U"20", U"21", U"23", U"24"};
  for (int f = 0; f < 12; ++f) {
    const std::u32string& number = function_numbers[f];
    EXPECT_EQ(tail_key(U"[" + number + U"~"), Key::extended(function_scans[plain][f]))
        << "F" << f + 1;
    for (const Modified& m : modifiers) {
      // For f = 4 with Shift this is "[15;2~", which must give 88.
      const std::u32string form = U"[" + number + U";" + m.parameter + U"~";
      EXPECT_EQ(tail_key(form), Key::extended(function_scans[m.set][f])) << printable(form);
    }
  }
  // F1 to F4 also come as letters: "OP" is F1, 59, and with Shift it becomes "[1;2P", 84.
  const std::u32string_view pqrs = U"PQRS";
  for (int f = 0; f < 4; ++f) {
    const std::u32string letter(1, pqrs[static_cast<std::size_t>(f)]);
    EXPECT_EQ(tail_key(U"O" + letter), Key::extended(function_scans[plain][f])) << "F" << f + 1;
    for (const Modified& m : modifiers) {
      const std::u32string form = U"[1;" + m.parameter + letter;
      EXPECT_EQ(tail_key(form), Key::extended(function_scans[m.set][f])) << printable(form);
    }
  }
  // The second bracket must not end the sequence, although '[' lies in the range of characters
  // that normally close one; otherwise the letter after it would be typed.
  const std::u32string_view linux_letters = U"ABCDE";  // the Linux console's F1 to F5
  for (int f = 0; f < 5; ++f) {
    const std::u32string form =
        U"[[" + std::u32string(1, linux_letters[static_cast<std::size_t>(f)]);
    EXPECT_EQ(tail_key(form), Key::extended(function_scans[plain][f])) << printable(form);
  }
}

// Alt with a letter or digit gives the scan code of that key on the PC keyboard.
TEST(KeyDecoding, EveryAltLetterAndDigit) {
  // Codes run along the rows of the keyboard, not the alphabet: q to p is 16 to 25, a to l 30 to
  // 38, z to m 44 to 50. The digits follow in key order, so 0 comes after 9 with 129.
  const std::pair<char32_t, int> keys[] = {
      {U'q', 16},  {U'w', 17},  {U'e', 18},  {U'r', 19},  {U't', 20},  {U'y', 21},  {U'u', 22},
      {U'i', 23},  {U'o', 24},  {U'p', 25},  {U'a', 30},  {U's', 31},  {U'd', 32},  {U'f', 33},
      {U'g', 34},  {U'h', 35},  {U'j', 36},  {U'k', 37},  {U'l', 38},  {U'z', 44},  {U'x', 45},
      {U'c', 46},  {U'v', 47},  {U'b', 48},  {U'n', 49},  {U'm', 50},  {U'1', 120}, {U'2', 121},
      {U'3', 122}, {U'4', 123}, {U'5', 124}, {U'6', 125}, {U'7', 126}, {U'8', 127}, {U'9', 128},
      {U'0', 129}, {U'-', 130}, {U'=', 131},
  };
  for (const auto& [character, scan] : keys) {
    // key() is asked without testing complete(), because the capital O pushed further down leaves
    // the tail waiting and must still give Alt-O, 24.
    EscapeTail tail;
    tail.push(character);
    EXPECT_EQ(tail.key(), Key::extended(static_cast<std::uint8_t>(scan)))
        << static_cast<char>(character);
    if (character >= U'a' && character <= U'z') {
      EscapeTail upper;
      // Shift does not change the scan code of Alt with a letter, so 'Q' must give 16 just as 'q'
      // does. The digits, '-' and '=' have no capital form and are skipped.
      upper.push(character - U'a' + U'A');
      EXPECT_EQ(upper.key(), Key::extended(static_cast<std::uint8_t>(scan)))
          << "Alt-Shift-" << static_cast<char>(character);
    }
  }
}

}  // namespace
}  // namespace tallix
