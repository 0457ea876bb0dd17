// The PC character set, code page 437, as a modern terminal can show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/text_encoding.hpp"  // append_utf8, for the glyphs above

namespace tallix {

// The Unicode glyph of a character byte: 128..255 as the PC display shows them, the control
// codes 0..31 and 127 as a blank.
char32_t cp437_glyph(std::uint8_t code);

// The glyph the PC showed for any byte, the control codes too (U+263A for 1, U+2302 for 127):
// for text written out, where a blank would hide the byte. 0 is a blank, as on the PC.
char32_t cp437_shown_glyph(std::uint8_t code);

// A printable ASCII stand-in for terminals that cannot show Unicode.
char ascii_glyph(std::uint8_t code);

// Character bytes as UTF-8 text, each by cp437_shown_glyph.
std::string cp437_to_utf8(std::string_view bytes);

// The bytes that cp437_to_utf8 writes as `code_points`: each glyph's byte, a blank as 32, and
// ASCII's own characters, control codes too, as themselves; nullopt where a character is none
// of these.
std::optional<std::string> cp437_from_code_points(std::u32string_view code_points);

// The byte 128..255 whose glyph is `glyph`, for a character typed outside ASCII.
std::optional<std::uint8_t> cp437_upper_code(char32_t glyph);

// Text of this system (a host path, say) for the PC screen: each UTF-8 character as its code
// page 437 byte, '?' for one the code page has not; a byte that is not UTF-8 is a code page 437
// character already, as in a data path.
std::string cp437_from_text(std::string_view text);

}  // namespace tallix
