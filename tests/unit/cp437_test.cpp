#include "data/cp437.hpp"

#include <gtest/gtest.h>

#include <string_view>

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
