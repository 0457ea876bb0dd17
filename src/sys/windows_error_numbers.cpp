#include <windows.h>

#include "sys/os_error.hpp"

namespace tallix {

// Windows keeps the DOS error codes, so most numbers pass through as they are. Beyond those:
//   19..31 DOS critical errors       150 + (code - 19): write-protected 150 ... general failure 162
//   32, 33 sharing, lock violation   32 (another run holds the file)
//   39, 112 disk full; 223 too large 101 Disk Write Error (as a full disk), as EFBIG
//   123, 161, 206, 267, 1921         3 Path Not Found, as ENAMETOOLONG, ENOTDIR and ELOOP
//   87 invalid parameter             12 Bad File Access Code, as EINVAL
//   1117 device I/O error            161 on a read, 160 on a write or truncate, 162 otherwise
//   anything else                    100 on a read, 101 on a write or truncate, 162 otherwise
std::int16_t run_time_error_number(int os_error, FileOperation operation) {
  const bool reading = operation == FileOperation::read;
  const bool writing = operation == FileOperation::write || operation == FileOperation::truncate;
  if (refuses_sharing(os_error)) return 32;
  if (os_error >= ERROR_INVALID_FUNCTION && os_error <= ERROR_NO_MORE_FILES)
    return static_cast<std::int16_t>(os_error);
  if (os_error >= ERROR_WRITE_PROTECT && os_error <= ERROR_GEN_FAILURE)
    return static_cast<std::int16_t>(150 + os_error - ERROR_WRITE_PROTECT);
  switch (os_error) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_CANT_RESOLVE_FILENAME:
      return 3;
    case ERROR_INVALID_PARAMETER:
      return 12;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return 101;
    case ERROR_IO_DEVICE:
      return reading ? 161 : writing ? 160 : 162;
    default:
      return reading ? 100 : writing ? 101 : 162;
  }
}

bool refuses_sharing(int os_error) {
  return os_error == ERROR_SHARING_VIOLATION || os_error == ERROR_LOCK_VIOLATION;
}

}  // namespace tallix
