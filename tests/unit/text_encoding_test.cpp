#include "text/text_encoding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tallix {
namespace {

struct PathCase {
  std::string bytes;
  std::u16string utf16;
};

// Valid UTF-8 is taken as such; every byte that is not part of it is a code page 437 character.
TEST(TextEncoding, PathBytesToUtf16) {
  const PathCase cases[] = {
      {"C:\\BBS\\DATA\\", u"C:\\BBS\\DATA\\"},
      {"Z:/tmp/\xC3\xA4rger", u"Z:/tmp/\u00E4rger"},          // UTF-8 ä
      {"C:\\DAT\x8E\\", u"C:\\DAT\u00C4\\"},                  // code page 437 Ä
      {"\x82t\x82", u"\u00E9t\u00E9"},                        // a stray continuation byte
      {"\xC3", u"\u251C"},                                    // a sequence cut short
      {"\xC0\xAF", u"\u2514\u00BB"},                          // an overlong '/'
      {"\xED\xA0\x80", u"\u03C6\u00E1\u00C7"},                // a surrogate in UTF-8
      {"\xF4\x90\x80\x80", u"\u2320\u00C9\u00C7\u00C7"},      // past U+10FFFF
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u20AC\U0001F600"},  // three and four bytes
      {"\xE4\xB8\xAD\xDB", u"\u4E2D\u2588"},                  // UTF-8 then code page 437
  };
  for (const PathCase& c : cases) EXPECT_EQ(utf16_from_bytes(c.bytes), c.utf16) << c.bytes;
}

TEST(TextEncoding, Utf16ToUtf8) {
  const PathCase cases[] = {
      {"HISTORY.DAT", u"HISTORY.DAT"},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E4\u20AC\U0001F600"},
      {"a\xEF\xBF\xBD"
       "b",
       u"a\xD800"
       "b"},  // a surrogate without its pair
      {"\xEF\xBF\xBD", u"\xDC00"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(utf8_from_utf16(c.utf16), c.bytes) << c.bytes;
}

// Text written in pieces: the bytes at the end that begin a character the next piece ends.
TEST(TextEncoding, AnUnfinishedCharacterAtTheEnd) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"D\xC3\xA9", 0},         // é whole
      {"D\xC3", 1},             // é begun
      {"\xE2\x82", 2},          // € begun
      {"x\xF0\x9F\x98", 3},     // 😀 begun
      {"\xF0\x9F\x98\x80", 0},  // 😀 whole
      {"\x82", 0},              // a stray continuation: no character begins
      {"\xC0", 0},              // never the start of UTF-8: a code page 437 byte
      {"\xC3\xA9\xA9", 0},      // one continuation too many
  };
  for (const auto& [bytes, unfinished] : cases)
    EXPECT_EQ(unfinished_utf8(bytes), unfinished) << bytes;
}

// Every code page 437 byte reaches UTF-16 and comes back as the UTF-8 of the same glyph.
TEST(TextEncoding, EveryCp437ByteRoundTripsThroughUtf8) {
  for (int code = 128; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    std::string utf8;
    append_utf8(utf8, cp437_upper_glyphs[static_cast<std::size_t>(code - 128)]);
    const std::u16string wide = utf16_from_bytes(byte);
    EXPECT_EQ(wide, utf16_from_bytes(utf8)) << code;
    EXPECT_EQ(utf8_from_utf16(wide), utf8) << code;
  }
}

}  // namespace
}  // namespace tallix
