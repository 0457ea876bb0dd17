// A sheet saved as "Unicode text" or a UTF-16 CSV: import reads UTF-8, so it says so rather than
// report each of its bytes.
#pragma once

#include <string_view>

namespace tallix {

// Whether the first bytes of an input are UTF-16: its byte-order mark, or a first line whose
// every character has a NUL beside it on the same side, as ASCII has in UTF-16.
bool is_utf16(std::string_view start);

}  // namespace tallix
