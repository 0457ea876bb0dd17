#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "tty/key_decoding.hpp"

namespace tallix {
namespace {

struct CodeCase {
  int code;
  std::optional<Key> key;
};

TEST(KeyDecoding, CursesCodesBecomePcKeys) {
  const CodeCase cases[] = {
      {KEY_F(1), Key::extended(59)},     {KEY_F(10), Key::extended(68)},
      {KEY_F(11), Key::extended(133)},   {KEY_F(12), Key::extended(134)},
      {KEY_F(13), Key::extended(84)},    {KEY_F(22), Key::extended(93)},
      {KEY_F(24), Key::extended(136)},   {KEY_F(25), Key::extended(94)},
      {KEY_F(49), Key::extended(104)},   {KEY_F(37), std::nullopt},
      {KEY_HOME, Key::extended(71)},     {KEY_UP, Key::extended(72)},
      {KEY_PPAGE, Key::extended(73)},    {KEY_LEFT, Key::extended(75)},
      {KEY_RIGHT, Key::extended(77)},    {KEY_END, Key::extended(79)},
      {KEY_DOWN, Key::extended(80)},     {KEY_NPAGE, Key::extended(81)},
      {KEY_IC, Key::extended(82)},       {KEY_DC, Key::extended(83)},
      {KEY_SLEFT, Key::extended(75)},    {KEY_BTAB, Key::extended(15)},
      {KEY_ENTER, Key::character(13)},   {KEY_BACKSPACE, Key::character(8)},
      {KEY_SUSPEND, Key::character(26)}, {KEY_MOUSE, std::nullopt},
      {KEY_RESIZE, std::nullopt},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(key_for_curses_code(c.code), c.key) << c.code;
}

struct CharacterCase {
  char32_t character;
  std::optional<Key> key;
};

TEST(KeyDecoding, TypedCharacters) {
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

struct TailCase {
  std::u32string after_escape;
  std::size_t complete_at;  // characters pushed when complete; 0: never
  std::optional<Key> key;
};

// Pushes characters as the terminal would deliver them and stops where the tail says it is
// complete, as the terminal backend does; a tail complete too early would leave stray keys.
TEST(KeyDecoding, EscapeTails) {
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
    const std::size_t complete_at = tail.complete() ? pushed : 0;
    const std::string name(c.after_escape.begin(), c.after_escape.end());
    EXPECT_EQ(complete_at, c.complete_at) << name;
    EXPECT_EQ(tail.key(), c.key) << name;
  }
}

TEST(KeyDecoding, OverlongTailIsSwallowed) {
  EscapeTail tail;
  tail.push(U'[');
  for (std::size_t i = 1; i < EscapeTail::longest; ++i) tail.push(U'1');
  EXPECT_TRUE(tail.complete());
  EXPECT_EQ(tail.key(), std::nullopt);
}

TEST(KeyDecoding, ModifiedCursorKeysByCapability) {
  auto scan_of = [](std::string_view capability) -> int {
    for (const NamedKey& named : named_keys())
      if (named.capability == capability) return named.scan;
    return -1;
  };
  EXPECT_EQ(scan_of("kLFT5"), 115);
  EXPECT_EQ(scan_of("kRIT5"), 116);
  EXPECT_EQ(scan_of("kUP3"), 152);
  EXPECT_EQ(scan_of("kDC5"), 147);
  EXPECT_EQ(scan_of("kLFT2"), 75);
}

}  // namespace
}  // namespace tallix
