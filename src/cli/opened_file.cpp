#include "cli/opened_file.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "cli/exit_status.hpp"
#include "sys/os_error.hpp"

namespace tallix {

std::string file_reason(const std::string& file, int error) {
  return file + ": " + std::strerror(error);
}

OpenedFile::OpenedFile(FileSystem& files, std::string path, Access access)
    : files_(files), path_(std::move(path)) {
  fd_ = files_.open(path_, access == Access::read_only ? O_RDONLY : O_RDWR, 0);
  if (fd_ < 0) fail(exit_status::no_input, errno);
  struct stat info {};
  const bool stated = files_.fstat(fd_, &info) == 0;
  const int error = errno;
  if (stated && S_ISREG(info.st_mode)) return;
  files_.close(fd_);  // the destructor of an unfinished object does not run
  if (!stated) fail(exit_status::io_error, error);
  throw CommandFailure(exit_status::no_input, path_ + ": not a file");
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) files_.close(fd_);
}

void OpenedFile::fail(int status, int error) const {
  throw CommandFailure(status, file_reason(path_, error));
}

std::int64_t OpenedFile::size() {
  struct stat info {};
  if (files_.fstat(fd_, &info) != 0) fail(exit_status::io_error, errno);
  return static_cast<std::int64_t>(info.st_size);
}

std::size_t OpenedFile::read_at(std::uint8_t* buffer, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = files_.pread(fd_, buffer + done, size - done,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (got < 0) fail(exit_status::io_error, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void OpenedFile::write_at(const std::uint8_t* buffer, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = files_.pwrite(fd_, buffer + done, size - done,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (put < 0) fail(exit_status::io_error, errno);
    if (put == 0) fail(exit_status::io_error, ENOSPC);
    done += static_cast<std::size_t>(put);
  }
}

void OpenedFile::sync() {
  if (files_.fsync(fd_) != 0) fail(exit_status::io_error, errno);
}

void OpenedFile::lock_shared() {
  if (files_.lock(fd_) != 0 && refuses_sharing(errno))
    throw CommandFailure(exit_status::in_use, path_ + ": another TALLIX edits this history");
}

void OpenedFile::close() {
  const int fd = fd_;
  fd_ = -1;
  if (files_.close(fd) != 0) fail(exit_status::io_error, errno);
}

}  // namespace tallix
