// The Windows error codes as the program's run-time error numbers.
#include <gtest/gtest.h>
#include <windows.h>

#include "sys/os_error.hpp"

namespace tallix {
namespace {

struct ErrorCase {
  DWORD code;
  FileOperation operation;
  int number;
};

TEST(WindowsErrorNumbers, MapsToTheRunTimeErrors) {
  using enum FileOperation;
  const ErrorCase cases[] = {
      // The DOS codes, which Windows kept, as they are.
      {ERROR_FILE_NOT_FOUND, open, 2},
      {ERROR_PATH_NOT_FOUND, open, 3},
      {ERROR_TOO_MANY_OPEN_FILES, open, 4},
      {ERROR_ACCESS_DENIED, write, 5},
      {ERROR_INVALID_HANDLE, read, 6},
      {ERROR_INVALID_ACCESS, open, 12},
      {ERROR_INVALID_DRIVE, open, 15},
      {ERROR_CURRENT_DIRECTORY, other, 16},
      {ERROR_NOT_SAME_DEVICE, other, 17},
      // The critical errors, 150 on.
      {ERROR_WRITE_PROTECT, write, 150},
      {ERROR_NOT_READY, open, 152},
      {ERROR_CRC, read, 154},
      {ERROR_SEEK, read, 156},
      {ERROR_SECTOR_NOT_FOUND, read, 158},
      {ERROR_WRITE_FAULT, write, 160},
      {ERROR_READ_FAULT, read, 161},
      {ERROR_GEN_FAILURE, close, 162},
      // Another run holds the file.
      {ERROR_SHARING_VIOLATION, open, 32},
      {ERROR_LOCK_VIOLATION, lock, 32},
      {ERROR_LOCK_VIOLATION, read, 32},
      // A full disk, however it is said.
      {ERROR_DISK_FULL, write, 101},
      {ERROR_HANDLE_DISK_FULL, truncate, 101},
      {ERROR_FILE_TOO_LARGE, write, 101},
      // Names that cannot be a path.
      {ERROR_INVALID_NAME, open, 3},
      {ERROR_BAD_PATHNAME, open, 3},
      {ERROR_FILENAME_EXCED_RANGE, open, 3},
      {ERROR_DIRECTORY, open, 3},
      {ERROR_CANT_RESOLVE_FILENAME, open, 3},
      {ERROR_INVALID_PARAMETER, truncate, 12},
      // A device's I/O error by what was being done.
      {ERROR_IO_DEVICE, read, 161},
      {ERROR_IO_DEVICE, write, 160},
      {ERROR_IO_DEVICE, other, 162},
      // Anything else as the file layer's read or write error, else a hardware failure.
      {ERROR_HANDLE_EOF, read, 100},
      {ERROR_NOT_SUPPORTED, write, 101},
      {ERROR_NOT_SUPPORTED, truncate, 101},
      {ERROR_FILE_EXISTS, open, 162},
      {ERROR_NETNAME_DELETED, lock, 162},
  };
  for (const ErrorCase& c : cases)
    EXPECT_EQ(run_time_error_number(static_cast<int>(c.code), c.operation), c.number)
        << c.code << " in operation " << static_cast<int>(c.operation);
}

TEST(WindowsErrorNumbers, OnlySharingAndLockViolationsRefuseSharing) {
  EXPECT_TRUE(refuses_sharing(ERROR_SHARING_VIOLATION));
  EXPECT_TRUE(refuses_sharing(ERROR_LOCK_VIOLATION));
  for (const DWORD code : {ERROR_ACCESS_DENIED, ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION})
    EXPECT_FALSE(refuses_sharing(static_cast<int>(code))) << code;
}

}  // namespace
}  // namespace tallix
