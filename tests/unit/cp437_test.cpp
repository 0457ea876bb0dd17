#include "data/cp437.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace tallix {
namespace {

// IBM code page 437 from 128 on, sixteen to a line, as the Unicode mapping of the code page
// gives it.
constexpr std::u32string_view upper_half =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

static_assert(upper_half.size() == 128);

// Below 128 the characters are ASCII; the control codes show as a blank.
char32_t expected_glyph(int code) {
  if (code < 32 || code == 127) return U' ';
  if (code < 128) return static_cast<char32_t>(code);
  return upper_half[static_cast<std::size_t>(code - 128)];
}

TEST(Cp437, EveryGlyph) {
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(code)), expected_glyph(code)) << code;
}

TEST(Cp437, UpperHalfTurnsBackIntoItsByte) {
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(cp437_upper_code(upper_half[static_cast<std::size_t>(code - 128)]), code) << code;
  EXPECT_EQ(cp437_upper_code(U'A'), std::nullopt);
  EXPECT_EQ(cp437_upper_code(U' '), std::nullopt);
  EXPECT_EQ(cp437_upper_code(U'\u266A'), std::nullopt);
}

// A host path on the PC's screen: UTF-8 characters as their bytes, '?' for one the PC lacks.
TEST(Cp437, TextOfThisSystemForThePcScreen) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/sysop/dos", "/home/sysop/dos"},
      {"\xC3\x84rger BBS", "\x8Erger BBS"},          // Ä
      {"Z:\\D\xC3\xA9j\xC3\xA0", "Z:\\D\x82j\x85"},  // é, à
      {"\xE2\x82\xAC 5", "? 5"},                     // € is not in code page 437
      {"\xF0\x9F\x98\x80!", "?!"},                   // one character, one '?'
      {"C:\\DAT\x8E\\", "C:\\DAT\x8E\\"},            // a data path's own code page 437 byte
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(cp437_from_text(text), shown) << text;
}

TEST(Cp437, AsciiStandIns) {
  for (int code = 0; code < 256; ++code) {
    const char c = ascii_glyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= ' ' && c <= '~') << code;
    if (code < 128) {
      EXPECT_EQ(c, code < 32 || code == 127 ? ' ' : code) << code;
    }
  }
  EXPECT_EQ(ascii_glyph(0xB3), '|');
  EXPECT_EQ(ascii_glyph(0xC4), '-');
  EXPECT_EQ(ascii_glyph(0xDA), '+');
  EXPECT_EQ(ascii_glyph(0x82), 'e');
  EXPECT_EQ(ascii_glyph(0xE1), 'B');
}

}  // namespace
}  // namespace tallix
