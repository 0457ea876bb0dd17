// The system's codes for the failures the tests inject, as the platform's own calls report
// them (errno on POSIX, the Windows error code on Windows).
#pragma once

#ifndef _WIN32
#include <cerrno>
#endif

namespace tallix::test::system_errors {

#ifdef _WIN32
inline constexpr int not_found = 2;      // ERROR_FILE_NOT_FOUND
inline constexpr int access_denied = 5;  // ERROR_ACCESS_DENIED
inline constexpr int read_only = 19;     // ERROR_WRITE_PROTECT
inline constexpr int io = 31;            // ERROR_GEN_FAILURE
inline constexpr int write_fault = 29;   // ERROR_WRITE_FAULT
inline constexpr int lock_refused = 33;  // ERROR_LOCK_VIOLATION
inline constexpr int disk_full = 112;    // ERROR_DISK_FULL
inline constexpr int out_of_memory = 8;  // ERROR_NOT_ENOUGH_MEMORY
#else
inline constexpr int not_found = ENOENT;
inline constexpr int access_denied = EACCES;
inline constexpr int read_only = EROFS;
inline constexpr int io = EIO;
inline constexpr int write_fault = EIO;  // as a write reports it
inline constexpr int lock_refused = EAGAIN;
inline constexpr int disk_full = ENOSPC;
inline constexpr int out_of_memory = ENOMEM;
#endif

}  // namespace tallix::test::system_errors
