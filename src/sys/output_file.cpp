#include "sys/output_file.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "sys/platform_paths.hpp"
#include "sys/system_error.hpp"
#include "sys/transfer.hpp"

namespace tallix {

int write_all(FileSystem& files, int fd, const char* data, std::size_t size) {
  return write_outcome(
      transfer(size, [&](std::size_t done) { return files.write(fd, data + done, size - done); }),
      size);
}

ReplacementFile::~ReplacementFile() {
  if (fd_ < 0) return;
  files_.close(fd_);
  if (!temporary_.empty()) files_.unlink(temporary_);
}

int ReplacementFile::create(const std::string& path) {
  path_ = path;
  FileStatus existing;
  const bool exists = files_.stat(path, existing) == 0;
  // A name the system cannot tell about is not written blind: it may be a link or a device.
  if (!exists && last_system_error() != system_error_code(SystemError::not_found))
    return last_system_error();
  if (exists && existing.kind != FileKind::regular) {
    fd_ = files_.open(path, OpenMode::write_only);
    return fd_ >= 0 ? 0 : last_system_error();
  }
  // A link stays a link: the file it names is the one replaced.
  FileStatus entry;
  if (exists && files_.lstat(path, entry) != 0) return last_system_error();
  if (exists && entry.kind != FileKind::regular) {
    const std::optional<std::string> target = files_.final_path(path);
    if (!target) return last_system_error();
    path_ = *target;
  }
  const std::string directory = directory_prefix(path_);
  const std::string name = file_name(path_);
  // A name of our own that no other run uses at the same time; an old leftover is skipped.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = directory + temporary_name(name, process_id(), attempt);
    fd_ = files_.open(temporary_, OpenMode::create_new);
    // The new file keeps the old one's permissions: a private export stays private.
    if (fd_ >= 0)
      return exists && files_.set_permissions(fd_, existing.permissions) != 0 ? last_system_error()
                                                                              : 0;
    if (last_system_error() != system_error_code(SystemError::already_exists))
      return last_system_error();
  }
  return system_error_code(SystemError::already_exists);
}

int ReplacementFile::commit() {
  const int fd = std::exchange(fd_, -1);
  if (temporary_.empty()) return files_.close(fd) == 0 ? 0 : last_system_error();
  int error = files_.fsync(fd) == 0 ? 0 : last_system_error();
  if (files_.close(fd) != 0 && error == 0) error = last_system_error();
  if (error == 0 && files_.rename(temporary_, path_) != 0) error = last_system_error();
  if (error != 0) {
    files_.unlink(temporary_);
    return error;
  }
  renamed_ = true;
  // The rename on stable storage too: until then a crash may bring the old file back.
  return files_.sync_directory_entry(path_) == 0 ? 0 : last_system_error();
}

std::string temporary_name(const std::string& final_name, unsigned long process, int attempt) {
  // Kept short, so that a final name near the system's limit still leaves room for the
  // temporary one; cut before a whole UTF-8 character.
  std::size_t kept = std::min<std::size_t>(final_name.size(), 64);
  while (kept > 0 && kept < final_name.size() && (final_name[kept] & 0xC0) == 0x80) --kept;
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
  std::string name = ".";
  name.append(final_name, 0, kept);
  name += '.';
  name += std::to_string(process);
  name += '-';
  name += std::to_string(attempt);
  name += ".tmp";
  return name;
}

// One volume and one file number on it: the file's identity, whatever names lead to it.
bool same_file(FileSystem& files, const std::string& a, const std::string& b) {
  FileStatus first, second;
  return files.stat(a, first) == 0 && files.stat(b, second) == 0 && first.identity &&
         first.identity == second.identity;
}

void hold_standard_streams(FileSystem& files) {
  // In order: a stream held takes the lowest free number, which is its own only when the ones
  // below it are open.
  for (int fd = 0; fd <= 2; ++fd) static_cast<void>(files.hold_standard_stream(fd));
}

}  // namespace tallix
