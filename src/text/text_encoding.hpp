// Text in the forms the system's interfaces take: UTF-8 for the program's own strings, UTF-16
// for the Windows API, and the PC's code page 437 bytes that the BBS's files hold.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// The Unicode glyphs of the code page 437 bytes 128..255, indexed by byte - 128.
extern const std::array<char32_t, 128> cp437_upper_glyphs;

// `glyph` (any code point up to U+10FFFF) in UTF-8 after `text`.
void append_utf8(std::string& text, char32_t glyph);

// A path or name as UTF-16. Its bytes are UTF-8 where they form valid UTF-8; any other byte is a
// code page 437 character, as in a data path read from RENEGADE.DAT.
std::u16string utf16_from_bytes(std::string_view bytes);

// The code points of UTF-8 text; nullopt where it is not valid UTF-8.
std::optional<std::u32string> utf32_from_utf8(std::string_view text);
bool is_utf8(std::string_view text);

// How many bytes at the end of `bytes` begin a UTF-8 character that the rest would complete:
// 0 to 3, for text written in pieces.
std::size_t unfinished_utf8(std::string_view bytes);

// UTF-16 as UTF-8; a surrogate without its pair becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

}  // namespace tallix
