#include <cerrno>

#include "sys/os_error.hpp"

namespace tallix {

// Numbers as a DOS system reports them, from errno. Where POSIX has no DOS twin the nearest
// meaning:
//   ENOTDIR, ENAMETOOLONG, ELOOP    3 Path Not Found (a directory on the way is missing)
//   ENFILE                          4 Too Many Open Files
//   EPERM, EISDIR, EBUSY, ETXTBSY   5 File Access Denied
//   EINVAL                         12 Bad File Access Code
//   EAGAIN, EACCES on a lock       32 sharing violation (another run holds the file)
//   EFBIG, EDQUOT                 101 Disk Write Error (as a full disk)
//   ENXIO, ENODEV                 152 Drive Not Ready
//   EIO                           161 Device Read Fault on a read, 160 Device Write Fault on a
//                                 write or truncate, 162 Hardware Failure otherwise
//   anything else                 100 on a read, 101 on a write or truncate, 162 otherwise
std::int16_t run_time_error_number(int os_error, FileOperation operation) {
  const bool reading = operation == FileOperation::read;
  const bool writing = operation == FileOperation::write || operation == FileOperation::truncate;
  if (operation == FileOperation::lock && refuses_sharing(os_error)) return 32;
  switch (os_error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return 5;
    case EBADF:
      return 6;
    case EINVAL:
      return 12;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return 101;
    case EROFS:
      return 150;
    case ENXIO:
    case ENODEV:
      return 152;
    case EIO:
      return reading ? 161 : writing ? 160 : 162;
    default:
      return reading ? 100 : writing ? 101 : 162;
  }
}

bool refuses_sharing(int os_error) {
  return os_error == EAGAIN || os_error == EWOULDBLOCK || os_error == EACCES;
}

}  // namespace tallix
