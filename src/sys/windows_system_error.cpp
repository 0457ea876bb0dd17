#include <windows.h>

#include <string>

#include "sys/system_error.hpp"
#include "sys/windows_files.hpp"

namespace tallix {

int last_system_error() {
  return static_cast<int>(GetLastError());
}

void set_last_system_error(int code) {
  SetLastError(static_cast<DWORD>(code));
}

// The system's message in the user's language, as UTF-8 for standard error; the line end the
// messages carry is cut off, as a caller adds its own.
std::string system_error_text(int code) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0) return "Windows error " + std::to_string(code);
  std::wstring_view text(message, length);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.remove_suffix(1);
  std::string words = utf8_from_wide(text);
  LocalFree(message);
  return words;
}

int system_error_code(SystemError error) {
  switch (error) {
    case SystemError::not_found:
      return ERROR_FILE_NOT_FOUND;
    case SystemError::path_not_found:
      return ERROR_PATH_NOT_FOUND;
    case SystemError::disk_full:
      return ERROR_DISK_FULL;
    case SystemError::already_exists:
      return ERROR_FILE_EXISTS;
  }
  return ERROR_INVALID_PARAMETER;
}

}  // namespace tallix
