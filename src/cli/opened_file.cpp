/*
 * Holds one descriptor from construction to close() or destruction, and turns failing system calls
 * into exceptions with an exit status: no_input where the file cannot be opened or is not a
 * regular one, io_error for reading, writing, syncing or closing, in_use for the lock. The
 * constructor finishes its checks before an object exists, so the other methods take an open file
 * for granted until close().
 */
#include "cli/opened_file.hpp"

#include "cli/exit_status.hpp"
#include "files/file_access.hpp"
#include "sys/platform_paths.hpp"
#include "sys/system_error.hpp"

namespace tallix {

std::string file_reason(const std::string& file, int error) {
  return shown_path(file) + ": " + system_error_text(error);
}

OpenedFile::OpenedFile(FileSystem& files, std::string path, Access access)
    : files_(files), path_(std::move(path)), name_(shown_path(path_)) {
  fd_ =
      files_.open(path_, access == Access::read_only ? OpenMode::read_only : OpenMode::read_write);
  if (fd_ < 0) fail(exit_status::no_input, last_system_error());
  FileStatus status;
  const bool stated = files_.fstat(fd_, status) == 0;
  // Taken before the close below, which may overwrite the system's last error; it counts only
  // where fstat failed.
  const int error = last_system_error();
  if (stated && status.kind == FileKind::regular) return;
  files_.close(fd_);  // the destructor of an unfinished object does not run
  if (!stated) fail(exit_status::io_error, error);
  throw CommandFailure(exit_status::no_input, name_ + ": not a file");
}

OpenedFile::~OpenedFile() {
  // A failing close goes unreported here, since a destructor must not throw; call close() first
  // where the result matters.
  if (fd_ >= 0) files_.close(fd_);
}

void OpenedFile::fail(int status, int error) const {
  throw CommandFailure(status, file_reason(path_, error));
}

std::int64_t OpenedFile::size() {
  FileStatus status;
  if (files_.fstat(fd_, status) != 0) fail(exit_status::io_error, last_system_error());
  return status.size;
}

std::size_t OpenedFile::read_at(std::uint8_t* buffer, std::size_t size, std::int64_t offset) {
  const Transferred got = read_fully(files_, fd_, buffer, size, offset);
  if (got.error) fail(exit_status::io_error, *got.error);
  return got.bytes;
}

void OpenedFile::write_at(const std::uint8_t* buffer, std::size_t size, std::int64_t offset) {
  if (const int error = write_whole(files_, fd_, buffer, size, offset))
    fail(exit_status::io_error, error);
}

void OpenedFile::sync() {
  if (files_.fsync(fd_) != 0) fail(exit_status::io_error, last_system_error());
}

void OpenedFile::lock() {
  if (lock_refusal(files_, fd_))
    throw CommandFailure(exit_status::in_use, name_ + ": another TALLIX edits this history");
}

void OpenedFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared before the close, so that when fail() throws, the destructor does not close the same
  // number again, which by then may belong to another file.
  fd_ = -1;
  if (files_.close(fd) != 0) fail(exit_status::io_error, last_system_error());
}

}  // namespace tallix
