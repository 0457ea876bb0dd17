/*
 * Converts between code page 437 bytes and Unicode or ASCII, by table for the codes above 127.
 * Control codes have two readings: cp437_glyph and ascii_glyph blank them for a screen cell, while
 * cp437_shown_glyph, and through it cp437_to_utf8, gives them their PC symbols. On the way back,
 * cp437_from_code_points rejects a text with an unknown character, where cp437_from_text puts a
 * '?'.
 */
#include "data/cp437.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "text/text_encoding.hpp"

namespace tallix {

namespace {

// A control character in a cell (the command line writes the key it read, so Enter leaves a
// carriage return at column 73) shows as a blank: an echo of Enter should show nothing.
constexpr bool is_control(std::uint8_t code) {
  return code < 32 || code == 127;
}

// 1..31 as the PC display drew them.
constexpr std::array<char32_t, 32> control_glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Index by code; the look of each glyph in one ASCII character.
constexpr std::string_view ascii_upper =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-+++++++=+++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";

// One character for each code 128..255, so that the index code - 128 stays inside the text.
static_assert(ascii_upper.size() == 128);

}  // namespace

char32_t cp437_glyph(std::uint8_t code) {
  if (is_control(code)) return U' ';
  if (code > 127) return cp437_upper_glyphs[code - 128];
  return code;
}

char32_t cp437_shown_glyph(std::uint8_t code) {
  if (code < 32) return control_glyphs[code];
  if (code == 127) return U'\u2302';
  // Only 32..126 and 128..255 get here, so the blank that cp437_glyph gives control codes does not
  // come up.
  return cp437_glyph(code);
}

char ascii_glyph(std::uint8_t code) {
  if (is_control(code)) return ' ';
  if (code > 127) return ascii_upper[code - 128];
  return static_cast<char>(code);
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes)
    append_utf8(text, cp437_shown_glyph(static_cast<std::uint8_t>(byte)));
  return text;
}

// Undoes cp437_to_utf8 except for byte 0, which was written as a blank and comes back as 32.
std::optional<std::string> cp437_from_code_points(std::u32string_view code_points) {
  std::string bytes;
  for (const char32_t glyph : code_points) {
    std::optional<std::uint8_t> code;
    if (glyph < 128) {
      code = static_cast<std::uint8_t>(glyph);
    } else if (glyph == U'\u2302') {
      code = 127;
    } else if (const auto control =
                   std::find(control_glyphs.begin() + 1, control_glyphs.end(), glyph);
               control != control_glyphs.end()) {
      // The place in the table is the code: U+2665 stands at index 3 and gives byte 3.
      code = static_cast<std::uint8_t>(control - control_glyphs.begin());
    } else {
      code = cp437_upper_code(glyph);
    }
    // One character without a byte fails the whole text; no partial result is returned.
    if (!code) return std::nullopt;
    bytes += static_cast<char>(*code);
  }
  return bytes;
}

std::optional<std::uint8_t> cp437_upper_code(char32_t glyph) {
  const auto found = std::find(cp437_upper_glyphs.begin(), cp437_upper_glyphs.end(), glyph);
  if (found == cp437_upper_glyphs.end()) return std::nullopt;
  // The table starts at code 128, so a glyph found at index 2 is byte 130.
  return static_cast<std::uint8_t>(128 + (found - cp437_upper_glyphs.begin()));
}

std::string cp437_from_text(std::string_view text) {
  const std::u16string units = utf16_from_bytes(text);
  std::string bytes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A pair of surrogates is one character: the second unit is skipped, so that the pair gives
    // one '?' and not two. The first unit is no glyph of the code page and falls to the '?' below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) ++i;  // one character
    if (unit < 128)
      bytes += static_cast<char>(unit);
    else
      bytes += static_cast<char>(cp437_upper_code(unit).value_or('?'));
  }
  return bytes;
}

}  // namespace tallix
