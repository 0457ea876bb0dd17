// What the Windows side of the file seam shares: paths for the API and the sharing of opens.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text_encoding.hpp"

namespace tallix {

// The program takes no locks of the sharing kind: every open lets others read, write and delete.
// The one-editor rule is the lock's (PlatformFileSystem::lock), which readers pass.
constexpr DWORD share_everything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// `path` as a UTF-16 name, separators as Windows writes them: '/' would do in most calls, but
// not after a "\\?\" prefix.
inline std::wstring windows_path(const std::string& path) {
  const std::u16string utf16 = utf16_from_bytes(path);
  std::wstring wide(utf16.begin(), utf16.end());
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

// One call moves at most a DWORD's worth; the callers resume after a partial transfer.
inline DWORD transfer_size(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::size_t{1} << 30));
}

// The file behind a path, links followed, for asking about it; a directory too.
inline HANDLE open_to_query(const std::string& path) {
  return CreateFileW(windows_path(path).c_str(), 0, share_everything, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Text for a console window, standard output or error: its characters through the console's
// wide-character call, where the bytes of WriteFile would be shown in the console's code page
// (437, say) and UTF-8 come out garbled. A byte that is not UTF-8 is a code page 437 character,
// as elsewhere. A character that the end of `buffer` cuts waits in `unfinished` for the next
// write. All `size` bytes, or -1.
std::int64_t write_console_text(HANDLE console, std::string& unfinished, const void* buffer,
                                std::size_t size);

// A name Windows gives, as UTF-8.
inline std::string utf8_from_wide(std::wstring_view wide) {
  return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace tallix
