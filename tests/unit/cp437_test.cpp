#include <gtest/gtest.h>

#include "data/cp437.hpp"

namespace tallix {
namespace {

TEST(Cp437, Glyphs) {
  EXPECT_EQ(cp437_glyph(0), U' ');
  EXPECT_EQ(cp437_glyph('A'), U'A');
  EXPECT_EQ(cp437_glyph(13), U' ');
  EXPECT_EQ(cp437_glyph(1), U' ');
  EXPECT_EQ(cp437_glyph(27), U' ');
  EXPECT_EQ(cp437_glyph(127), U' ');
  EXPECT_EQ(cp437_glyph(0x82), U'\u00E9');
  EXPECT_EQ(cp437_glyph(0xB3), U'\u2502');
  EXPECT_EQ(cp437_glyph(0xDB), U'\u2588');
  EXPECT_EQ(cp437_glyph(0xE1), U'\u00DF');
  EXPECT_EQ(cp437_glyph(0xFF), U'\u00A0');
}

TEST(Cp437, UpperHalfTurnsBackIntoItsByte) {
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(cp437_upper_code(cp437_glyph(static_cast<std::uint8_t>(code))), code) << code;
  EXPECT_EQ(cp437_upper_code(U'A'), std::nullopt);
  EXPECT_EQ(cp437_upper_code(U'\u266A'), std::nullopt);
}

TEST(Cp437, AsciiStandIns) {
  for (int code = 0; code < 256; ++code) {
    const char c = ascii_glyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= ' ' && c <= '~') << code;
  }
  EXPECT_EQ(ascii_glyph('A'), 'A');
  EXPECT_EQ(ascii_glyph(0), ' ');
  EXPECT_EQ(ascii_glyph(0xB3), '|');
  EXPECT_EQ(ascii_glyph(0xC4), '-');
  EXPECT_EQ(ascii_glyph(0xDA), '+');
  EXPECT_EQ(ascii_glyph(0x82), 'e');
  EXPECT_EQ(ascii_glyph(0xE1), 'B');
}

}  // namespace
}  // namespace tallix
