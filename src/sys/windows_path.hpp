// Paths for the Windows API, shared by the Windows side of the file seam.
#pragma once

#include <algorithm>
#include <string>

#include "sys/text_encoding.hpp"

namespace tallix {

// `path` as a UTF-16 name, separators as Windows writes them: '/' would do in most calls, but
// not after a "\\?\" prefix.
inline std::wstring windows_path(const std::string& path) {
  const std::u16string utf16 = utf16_from_bytes(path);
  std::wstring wide(utf16.begin(), utf16.end());
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

}  // namespace tallix
