/*
 * Keeps the last error in errno and maps the program's error meanings to errno codes.
 */
#include <cerrno>
#include <cstring>

#include "sys/system_error.hpp"

namespace tallix {

int last_system_error() {
  return errno;
}

void set_last_system_error(int code) {
  errno = code;
}

std::string system_error_text(int code) {
  return std::strerror(code);
}

int system_error_code(SystemError error) {
  switch (error) {
    case SystemError::not_found:
    case SystemError::path_not_found:
      return ENOENT;
    case SystemError::already_exists:
      return EEXIST;
    case SystemError::disk_full:
      // Leaves the switch for the final return, which gives disk_full its code.
      break;
  }
  return ENOSPC;
}

}  // namespace tallix
