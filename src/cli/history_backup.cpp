/*
 * Copies the history into a new numbered file and removes that file again unless keep() is called.
 * The constructor does all the work: it claims a name, copies and syncs the bytes, then syncs the
 * directory entry, so an object that exists stands for a finished backup.
 */
#include "cli/history_backup.hpp"

#include <cstdio>

#include "cli/exit_status.hpp"
#include "dos/name_lookup.hpp"
#include "files/file_access.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"
#include "sys/system_error.hpp"

namespace tallix {

namespace {

constexpr int last_backup = 999;

}  // namespace

HistoryBackup::HistoryBackup(FileSystem& files, HistoryReader& history) : files_(files) {
  const int fd = create(history.path());
  try {
    copy(history, fd);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the file is closed and removed by
    // hand here.
    files_.close(fd);
    files_.unlink(path_);
    throw;
  }
  const bool closed = files_.close(fd) == 0;
  if (!closed || files_.sync_directory_entry(path_) != 0) {
    // Taken before the unlink, which could overwrite the system's error code.
    const int error = last_system_error();
    files_.unlink(path_);
    throw CommandFailure(exit_status::io_error, file_reason(path_, error));
  }
}

HistoryBackup::~HistoryBackup() {
  if (!kept_) files_.unlink(path_);
}

int HistoryBackup::create(const std::string& history_path) {
  const std::string name = file_name(history_path);
  // HISTORY.DAT gives the stem HISTORY and first tries HISTORY.001; a name without a dot is kept
  // whole.
  const std::string stem = directory_prefix(history_path) + name.substr(0, name.rfind('.'));
  for (int number = 1; number <= last_backup; ++number) {
    char extension[8];
    std::snprintf(extension, sizeof extension, ".%03d", number);
    path_ = stem + extension;
    FileStatus status;
    if (files_.lstat(resolve_name(files_, path_).path, status) == 0) continue;
    const int fd = files_.open(path_, OpenMode::create_new);
    if (fd >= 0) return fd;
    // Another process may take the name between the look-up and the open. create_new then fails
    // rather than overwriting, and the loop goes on to the next number.
    if (last_system_error() != system_error_code(SystemError::already_exists))
      throw CommandFailure(exit_status::cannot_create, file_reason(path_, last_system_error()));
  }
  throw CommandFailure(exit_status::cannot_create,
                       shown_path(path_) + ": every name for a backup up to it is taken");
}

// The bytes as read, a partial record at the end too, with the history's permissions.
void HistoryBackup::copy(HistoryReader& history, int fd) {
  const auto fail = [this](int error) {
    throw CommandFailure(exit_status::io_error, file_reason(path_, error));
  };
  FileStatus status;
  if (files_.stat(history.path(), status) != 0) fail(last_system_error());
  // Set before any byte is written, so the copy's contents are not exposed under wider permissions
  // than the history's.
  if (files_.set_permissions(fd, status.permissions) != 0) fail(last_system_error());
  const std::span<const std::uint8_t> bytes = history.bytes();
  if (const int error = write_whole(files_, fd, bytes.data(), bytes.size(), 0)) fail(error);
  if (files_.fsync(fd) != 0) fail(last_system_error());
}

}  // namespace tallix
