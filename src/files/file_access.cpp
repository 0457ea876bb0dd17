/*
 * Loops the file system's partial reads and writes through transfer until all bytes have moved,
 * and sorts lock failures into refusals and the rest.
 */
#include "files/file_access.hpp"

#include "sys/os_error.hpp"
#include "sys/system_error.hpp"

namespace tallix {

Transferred read_fully(FileSystem& files, int fd, std::uint8_t* buffer, std::size_t size,
                       std::int64_t offset) {
  return transfer(size, [&](std::size_t done) {
    // If 100 of 140 bytes came first, the next call asks for 40, both buffer and offset moved on
    // by 100.
    return files.pread(fd, buffer + done, size - done, offset + static_cast<std::int64_t>(done));
  });
}

Transferred write_fully(FileSystem& files, int fd, const std::uint8_t* buffer, std::size_t size,
                        std::int64_t offset) {
  return transfer(size, [&](std::size_t done) {
    return files.pwrite(fd, buffer + done, size - done, offset + static_cast<std::int64_t>(done));
  });
}

int write_whole(FileSystem& files, int fd, const std::uint8_t* buffer, std::size_t size,
                std::int64_t offset) {
  return write_outcome(write_fully(files, fd, buffer, size, offset), size);
}

std::optional<int> lock_refusal(FileSystem& files, int fd) {
  if (files.lock(fd) == 0) return std::nullopt;
  // Taken at once, before another system call can replace it.
  const int error = last_system_error();
  if (!refuses_sharing(error)) return std::nullopt;
  return error;
}

}  // namespace tallix
