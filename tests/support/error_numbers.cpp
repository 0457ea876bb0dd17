#include "support/error_numbers.hpp"

#include <algorithm>
#include <cerrno>

#include "support/system_errors.hpp"

namespace tallix::test {

namespace {

// Where POSIX has no DOS twin, the nearest meaning; an I/O error by what was being done, and an
// error without a row of its own as a short read, a full disk, else a hardware failure. Only a
// lock refused says that another run holds the file.
#ifdef _WIN32
constexpr ErrorNumbers table[] = {
    {system_errors::access_denied, 5, 5, 5, 5, 5, 5, 5},
    {system_errors::read_only, 150, 150, 150, 150, 150, 150, 150},
    {system_errors::io, 162, 162, 162, 162, 162, 162, 162},
    {system_errors::disk_full, 101, 101, 101, 101, 101, 101, 101},
};
#else
constexpr ErrorNumbers table[] = {
    {ENOENT, 2, 2, 2, 2, 2, 2, 2},
    {ENOTDIR, 3, 3, 3, 3, 3, 3, 3},
    {ENAMETOOLONG, 3, 3, 3, 3, 3, 3, 3},
    {ELOOP, 3, 3, 3, 3, 3, 3, 3},
    {EMFILE, 4, 4, 4, 4, 4, 4, 4},
    {ENFILE, 4, 4, 4, 4, 4, 4, 4},
    {EACCES, 5, 5, 5, 5, 5, 32, 5},
    {EPERM, 5, 5, 5, 5, 5, 5, 5},
    {EISDIR, 5, 5, 5, 5, 5, 5, 5},
    {EBUSY, 5, 5, 5, 5, 5, 5, 5},
    {ETXTBSY, 5, 5, 5, 5, 5, 5, 5},
    {EBADF, 6, 6, 6, 6, 6, 6, 6},
    {EINVAL, 12, 12, 12, 12, 12, 12, 12},
    {ENOSPC, 101, 101, 101, 101, 101, 101, 101},
    {EFBIG, 101, 101, 101, 101, 101, 101, 101},
    {EDQUOT, 101, 101, 101, 101, 101, 101, 101},
    {EROFS, 150, 150, 150, 150, 150, 150, 150},
    {ENXIO, 152, 152, 152, 152, 152, 152, 152},
    {ENODEV, 152, 152, 152, 152, 152, 152, 152},
    {EIO, 162, 161, 160, 160, 162, 162, 162},
    {EOVERFLOW, 162, 100, 101, 101, 162, 162, 162},
    {EAGAIN, 162, 100, 101, 101, 162, 32, 162},
    {0, 162, 100, 101, 101, 162, 162, 162},
};
#endif

}  // namespace

std::span<const ErrorNumbers> error_number_table() {
  return table;
}

int expected_error_number(int system_error, FileOperation operation) {
  const auto row = std::find_if(std::begin(table), std::end(table), [&](const ErrorNumbers& r) {
    return r.system_error == system_error;
  });
  if (row == std::end(table)) return -1;
  switch (operation) {
    case FileOperation::open:
      return row->open;
    case FileOperation::read:
      return row->read;
    case FileOperation::write:
      return row->write;
    case FileOperation::truncate:
      return row->truncate;
    case FileOperation::close:
      return row->close;
    case FileOperation::lock:
      return row->lock;
    case FileOperation::other:
      return row->other;
  }
  return -1;
}

}  // namespace tallix::test
