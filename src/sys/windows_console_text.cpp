/*
 * Shows UTF-8 bytes on a console as UTF-16, carrying a character cut by the end of one write over
 * to the next.
 */
#include <windows.h>

#include <utility>

#include "sys/windows_files.hpp"

namespace tallix {

std::int64_t write_console_text(HANDLE console, std::string& unfinished, const void* buffer,
                                std::size_t size) {
  std::string text = std::exchange(unfinished, {});
  text.append(static_cast<const char*>(buffer), size);
  unfinished = text.substr(text.size() - unfinished_utf8(text));
  text.resize(text.size() - unfinished.size());
  const std::u16string wide = utf16_from_bytes(text);
  for (std::size_t at = 0; at < wide.size();) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 1 << 14));
    if (!WriteConsoleW(console, wide.data() + at, chunk, &written, nullptr)) return -1;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return -1;
    }
    at += written;
  }
  // The bytes held back count as written: with a smaller count, a caller that resumes would send
  // them a second time.
  return static_cast<std::int64_t>(size);
}

}  // namespace tallix
