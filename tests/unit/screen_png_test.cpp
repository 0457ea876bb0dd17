/*
 * Checks the steps that turn captured terminal output into a picture, each on its own and with
 * input built in memory. parse_capture turns text with escape sequences into a grid of coloured
 * cells, palette_colour gives the RGB value of a colour index, PsfFont finds the glyph and pixels
 * of a character, and the PNG functions wrap an indexed image in chunks. Expected bytes are
 * written out by hand, so a change of layout shows up at a known offset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../tools/png_image.hpp"
#include "../../tools/psf_font.hpp"
#include "../../tools/screen_capture.hpp"

namespace tallix::screenshot {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Reads a PNG integer, most significant byte first: 0, 0, 0, 13 gives 13. The bytes are widened
// before the shift so that a high byte of 0x80 or more does not shift into the sign of an int.
// Nothing checks the bounds, so the caller must know that four bytes follow.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

TEST(PngImage, ChunkCrcs) {
  // The usual check value of CRC-32 for the digits 1 to 9; it fails if the polynomial, bit order,
  // start value or final inversion changes.
  EXPECT_EQ(crc32(bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32(bytes("IEND")), 0xAE426082u);
  std::vector<std::uint8_t> png;
  // An empty chunk is 12 bytes: length, type and CRC. The CRC covers the type but not the length,
  // which is why it equals the value for "IEND" above.
  append_chunk(png, "IEND", {});
  EXPECT_EQ(png,
            (std::vector<std::uint8_t>{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngImage, FileLayout) {
  const IndexedImage image{3, 2, {0, 1, 1, 1, 0, 0}};
  // A filter byte of 0 goes before each row, so two rows of three pixels become 2 * (1 + 3) = 8
  // bytes.
  EXPECT_EQ(scanlines(image), (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 1, 0, 0}));
  const std::vector<Rgb> palette = {{0, 0, 0}, {0xFF, 0xFF, 0x55}};
  const std::vector<std::uint8_t> idat = {0x78, 0x01};
  const std::vector<std::uint8_t> png = png_file(image, palette, idat);
  // The signature takes 8 bytes and a chunk costs 12 besides its data: 13 for the header, 6 for
  // two palette colours, 2 for the image data and 0 for the end, 77 in all. This is an ASSERT
  // because the reads below use fixed offsets.
  ASSERT_EQ(png.size(), 8u + (12 + 13) + (12 + 6) + (12 + 2) + 12);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);
  EXPECT_EQ(be32(png, 8), 13u);
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(be32(png, 16), 3u);
  EXPECT_EQ(be32(png, 20), 2u);
  // Bit depth 8 and colour type 3, meaning palette indices, then default compression and filtering
  // and no interlace.
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 24, png.begin() + 29),
            (std::vector<std::uint8_t>{8, 3, 0, 0, 0}));
  // The CRC runs over the 4 type bytes and 13 data bytes from offset 12, so it is stored at 12 +
  // 17 = 29.
  EXPECT_EQ(be32(png, 29), crc32(std::span(png).subspan(12, 17)));
  EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "PLTE");
  // The palette data starts at 41, so three bytes on is the red of the second colour.
  EXPECT_EQ(png[41 + 3], 0xFF);
  EXPECT_EQ(std::string(png.begin() + 55, png.begin() + 59), "IDAT");
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

// Indices 0 to 15 are the ANSI colours, 16 to 231 a 6x6x6 cube and 232 to 255 a grey ramp in steps
// of 10. For 110, 110 - 16 = 94 = 2 * 36 + 3 * 6 + 4, and levels 2, 3 and 4 are 0x87, 0xAF and
// 0xD7. Index 3 is brown, with half the green of a dark yellow.
TEST(ScreenCapture, Palette) {
  const std::pair<int, Rgb> cases[] = {
      {0, {0, 0, 0}},           {1, {0xAA, 0, 0}},         {3, {0xAA, 0x55, 0}},
      {4, {0, 0, 0xAA}},        {7, {0xAA, 0xAA, 0xAA}},   {8, {0x55, 0x55, 0x55}},
      {11, {0xFF, 0xFF, 0x55}}, {12, {0x55, 0x55, 0xFF}},  {14, {0x55, 0xFF, 0xFF}},
      {16, {0, 0, 0}},          {110, {0x87, 0xAF, 0xD7}}, {231, {0xFF, 0xFF, 0xFF}},
      {232, {8, 8, 8}},         {255, {0xEE, 0xEE, 0xEE}},
  };
  for (const auto& [index, rgb] : cases)
    EXPECT_EQ(palette_colour(static_cast<std::uint8_t>(index)), rgb) << index;
}

// Column and row count from 0, unlike the console Screen, which counts from 1. The cell lists
// glyph, foreground and background.
struct CaptureCase {
  const char* text;
  int column, row;
  Cell cell;
};

TEST(ScreenCapture, ColoursAndPlaces) {
  // Text starts in colour 7 on 0. Bold adds 8 to a dark foreground, so 31 with bold is 1 + 8 = 9,
  // but 94 is already bright and stays 12. A 24-bit colour goes to the cube: pure red is 16 + 5 *
  // 36 = 196. Code 7 swaps the two colours, and a byte that is not valid UTF-8 still takes up one
  // column.
  const CaptureCase cases[] = {
      {"\x1B[93m\x1B[40mA", 0, 0, {U'A', 11, 0}},
      {"\x1B[36mx\nB", 0, 1, {U'B', 6, 0}},  // colours carry over the line end
      {"\x1B[1;31mR", 0, 0, {U'R', 9, 0}},
      {"\x1B[1mW", 0, 0, {U'W', 15, 0}},
      {"\x1B[1m\x1B[94mb", 0, 0, {U'b', 12, 0}},
      {"\x1B[38;5;208m\x1B[48;5;17mo", 0, 0, {U'o', 208, 17}},
      {"\x1B[38;2;255;0;0mt", 0, 0, {U't', 196, 0}},
      {"\x1B[44;33mx\x1B[0my", 1, 0, {U'y', 7, 0}},
      {"\x1B[44;33mx\x1B[39;49my", 1, 0, {U'y', 7, 0}},
      {"\x1B[44;33mx\x1B[my", 1, 0, {U'y', 7, 0}},
      {"\x1B[32;7mr", 0, 0, {U'r', 0, 2}},
      {"\x1B[97;104m\x1B[4m\x1B[Hu", 0, 0, {U'u', 15, 12}},  // other codes change nothing
      {"\xE2\x95\x90\xE2\x94\x82Z", 2, 0, {U'Z', 7, 0}},     // one column a character
      {"\xE2\x95\x90", 0, 0, {U'\u2550', 7, 0}},
      {"\xFFq", 1, 0, {U'q', 7, 0}},
      {"\x1B[41mab\nc", 1, 1, {U' ', 7, 0}},  // cells past a line's end stay blank
      {"ab\r\ncd", 1, 1, {U'd', 7, 0}},
  };
  for (const CaptureCase& c : cases) {
    const Screen screen = parse_capture(c.text, 4, 3);
    EXPECT_EQ(screen.at(c.column, c.row), c.cell) << c.text;
  }
}

// A long line is cut and does not wrap, so '1' still begins row 1. Lines below the grid are
// dropped without scrolling, so row 2 keeps '2'.
TEST(ScreenCapture, TextPastTheGridIsDropped) {
  const Screen screen = parse_capture("abcdef\n1\n2\n3\n4", 4, 3);
  ASSERT_EQ(screen.cells.size(), 12u);
  EXPECT_EQ(screen.at(3, 0).glyph, U'd');
  EXPECT_EQ(screen.at(0, 1).glyph, U'1');
  EXPECT_EQ(screen.at(0, 2).glyph, U'2');
}

// Two glyphs of 10x2 pixels: a bar for 'A' and one dot for U+2550 (also part of a sequence).
std::vector<std::uint8_t> psf2_font() {
  // The PSF2 header is 32 bytes of little-endian words: magic, version, header size 32, flags 1
  // for a Unicode table, 2 glyphs, 4 bytes a glyph, height 2, width 10. Ten pixels need two bytes
  // a row, hence 2 * 2 = 4 bytes a glyph.
  std::vector<std::uint8_t> f = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1,  0, 0, 0,
                                 2,    0,    0,    0,    4, 0, 0, 0, 2,  0, 0, 0, 10, 0, 0, 0};
  // Leftmost pixel is the highest bit: 0xFF 0xC0 sets columns 0 to 9, and 0x40 in a second byte
  // sets column 9 alone.
  f.insert(f.end(), {0xFF, 0xC0, 0, 0, 0, 0, 0, 0x40});
  // In the table 0xFF ends a glyph's entry and 0xFE starts a sequence of characters, which must
  // not be taken as single ones.
  f.insert(f.end(), {'A', 0xFF, 0xE2, 0x95, 0x90, 0xFE, 'x', 'y', 0xFF});
  return f;
}

TEST(PsfFont, Psf2WithUnicodeTable) {
  const PsfFont font(psf2_font());
  EXPECT_EQ(font.width(), 10);
  EXPECT_EQ(font.height(), 2);
  EXPECT_EQ(font.glyph(U'A'), 0);
  EXPECT_EQ(font.glyph(U'\u2550'), 1);
  EXPECT_EQ(font.glyph(U'x'), std::nullopt);  // only in a sequence
  EXPECT_EQ(font.glyph(U'B'), std::nullopt);
  EXPECT_TRUE(font.pixel(0, 0, 0));
  EXPECT_TRUE(font.pixel(0, 9, 0));
  EXPECT_FALSE(font.pixel(0, 0, 1));
  EXPECT_TRUE(font.pixel(1, 9, 1));
  EXPECT_FALSE(font.pixel(1, 8, 1));
}

TEST(PsfFont, Psf1TableOrAscii) {
  // A PSF1 header is two magic bytes, a mode and the glyph height. Mode 0 means 256 glyphs and no
  // table, and with height 1 glyph g is the single byte g. Without a table an ASCII code serves as
  // the glyph index.
  std::vector<std::uint8_t> plain = {0x36, 0x04, 0, 1};
  for (int g = 0; g < 256; ++g) plain.push_back(static_cast<std::uint8_t>(g));
  const PsfFont ascii(plain);
  EXPECT_EQ(ascii.glyph(U'B'), 'B');
  EXPECT_TRUE(ascii.pixel('B', 6, 0));  // 0x42
  EXPECT_FALSE(ascii.pixel('B', 5, 0));
  EXPECT_EQ(ascii.glyph(U'\u2550'), std::nullopt);

  std::vector<std::uint8_t> tabled = plain;
  tabled[2] = 0x02;
  // An entry that holds only its 0xFFFF terminator maps no character, which is why 'B' is not
  // found further down: once a table exists, the ASCII rule no longer applies.
  for (int g = 0; g < 256; ++g) tabled.insert(tabled.end(), {0xFF, 0xFF});
  // The table follows the 4 header bytes and 256 glyph bytes, at two bytes an entry so far;
  // characters are stored low byte first.
  tabled[4 + 256 + 2 * 0xCD] = 0x50;  // glyph 0xCD shows U+2550 and U+003D
  tabled[4 + 256 + 2 * 0xCD + 1] = 0x25;
  tabled.insert(tabled.begin() + 4 + 256 + 2 * 0xCD + 2, {0x3D, 0x00});
  const PsfFont table(tabled);
  EXPECT_EQ(table.glyph(U'\u2550'), 0xCD);
  EXPECT_EQ(table.glyph(U'='), 0xCD);
  EXPECT_EQ(table.glyph(U'B'), std::nullopt);
}

TEST(PsfFont, RejectsOtherFiles) {
  EXPECT_THROW(PsfFont(bytes("not a font at all, not at all....")), std::runtime_error);
  std::vector<std::uint8_t> cut = psf2_font();
  // Keeps the header and the first glyph, 32 + 4 bytes, though the header promises two glyphs. The
  // magic is still right, so only a check of the length can reject it.
  cut.resize(36);
  // The braces matter: as a statement, PsfFont(cut) would declare a new variable named cut instead
  // of building a font from the bytes.
  EXPECT_THROW(PsfFont{cut}, std::runtime_error);
}

}  // namespace
}  // namespace tallix::screenshot
