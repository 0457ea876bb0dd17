// A sheet saved as "Unicode text" or a UTF-16 CSV: import reads UTF-8, so it says so rather than
// report each of its bytes.
#pragma once

#include <string_view>

namespace tallix {

// Whether the first bytes of an input are UTF-16: its byte-order mark, or a NUL in its first
// line, as every ASCII character there has one.
bool is_utf16(std::string_view start);

}  // namespace tallix
