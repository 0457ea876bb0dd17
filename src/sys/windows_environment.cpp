/*
 * Looks up environment variables by UTF-8 name and takes the home directory from one of them.
 */
#include <windows.h>

#include "sys/environment.hpp"
#include "sys/windows_files.hpp"

namespace tallix {

// The UTF-16 environment, since the ANSI one cannot hold every name.
std::optional<std::string> environment_variable(const std::string& name) {
  const std::u16string utf16 = utf16_from_bytes(name);
  const std::wstring wide_name(utf16.begin(), utf16.end());
  const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
  // The first size counts the terminator, the second length does not. A length not below size
  // means the value grew in between, and the result is empty.
  value.resize(length < size ? length : 0);
  return utf8_from_wide(value);
}

std::string home_directory() {
  return environment_variable("USERPROFILE").value_or("");
}

}  // namespace tallix
