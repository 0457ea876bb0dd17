/*
 * Carries out the file calls through the matching POSIX calls and keeps no state between them. A
 * failure comes back as -1, or as an empty optional from the directory listing, with the reason
 * left in errno, so a caller has to read it before another system call. Opening, transfers,
 * truncation, flushing and locking share one retry helper; the three status calls share one
 * conversion and so agree on kind and identity.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sys/file_system.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

// The descriptors are the system's own: nothing to keep beside them.
struct PlatformFileSystem::Handles {};

namespace {

// Only EINTR repeats the call. A short count goes back as it is, for the caller to resume, and the
// result keeps the call's own type, so a large count is not narrowed.
template <typename Call>
auto retry_on_interrupt(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::read_only:
      return O_RDONLY;
    case OpenMode::read_write:
      return O_RDWR;
    case OpenMode::create:
      return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::create_new:
      // O_EXCL makes an existing name fail with EEXIST, which ReplacementFile::create takes as the
      // sign to try its next attempt number.
      return O_WRONLY | O_CREAT | O_EXCL;
    case OpenMode::write_only:
      break;
  }
  return O_WRONLY;
}

FileStatus file_status(const struct stat& info) {
  const FileKind kind = S_ISREG(info.st_mode)   ? FileKind::regular
                        : S_ISDIR(info.st_mode) ? FileKind::directory
                                                : FileKind::other;
  // An inode number is unique only within its device, hence the pair. The mask keeps the
  // permission bits alone: a mode of 0100644 gives 0644.
  return {kind, static_cast<std::int64_t>(info.st_size),
          FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino)},
          static_cast<std::uint32_t>(info.st_mode & 0777)};
}

}  // namespace

PlatformFileSystem::PlatformFileSystem() = default;
PlatformFileSystem::~PlatformFileSystem() = default;

int PlatformFileSystem::open(const std::string& path, OpenMode mode) {
  return retry_on_interrupt(
      [&] { return ::open(path.c_str(), open_flags(mode) | O_CLOEXEC, 0666); });
}

std::int64_t PlatformFileSystem::pread(int fd, void* buffer, std::size_t size,
                                       std::int64_t offset) {
  return retry_on_interrupt([&] { return ::pread(fd, buffer, size, static_cast<off_t>(offset)); });
}

std::int64_t PlatformFileSystem::pwrite(int fd, const void* buffer, std::size_t size,
                                        std::int64_t offset) {
  return retry_on_interrupt([&] { return ::pwrite(fd, buffer, size, static_cast<off_t>(offset)); });
}

std::int64_t PlatformFileSystem::write(int fd, const void* buffer, std::size_t size) {
  return retry_on_interrupt([&] { return ::write(fd, buffer, size); });
}

std::int64_t PlatformFileSystem::read(int fd, void* buffer, std::size_t size) {
  return retry_on_interrupt([&] { return ::read(fd, buffer, size); });
}

int PlatformFileSystem::fstat(int fd, FileStatus& status) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return -1;
  status = file_status(info);
  return 0;
}

int PlatformFileSystem::ftruncate(int fd, std::int64_t length) {
  return retry_on_interrupt([&] { return ::ftruncate(fd, static_cast<off_t>(length)); });
}

// A close interrupted by a signal has still released the descriptor on Linux: no retry.
int PlatformFileSystem::close(int fd) {
  return ::close(fd);
}

int PlatformFileSystem::lstat(const std::string& path, FileStatus& status) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return -1;
  status = file_status(info);
  return 0;
}

int PlatformFileSystem::stat(const std::string& path, FileStatus& status) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  status = file_status(info);
  return 0;
}

std::optional<std::vector<std::string>> PlatformFileSystem::list_directory(
    const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> names;
  // readdir returns null both at the end and on a failure; only errno tells them apart, so it must
  // start at zero.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // Saved first, since closedir may overwrite it.
  const int read_error = errno;
  ::closedir(dir);
  if (read_error != 0) {
    errno = read_error;
    return std::nullopt;
  }
  return names;
}

int PlatformFileSystem::fsync(int fd) {
  return retry_on_interrupt([&] { return ::fsync(fd); });
}

// Locks of the open file, where the system has them, conflict between two opens in one
// process too and survive the closing of another descriptor of the file; elsewhere the
// process-wide record lock.
int PlatformFileSystem::lock(int fd) {
  // Zeroed start and length, counted from SEEK_SET, cover the whole file however far it grows.
  struct flock whole {};
  const int flags = ::fcntl(fd, F_GETFL);
  // A write lock needs a descriptor open for writing, so a read-only one takes a shared lock.
  // Neither command below waits: a conflict fails at once with an error that refuses_sharing
  // recognises.
  whole.l_type = flags != -1 && (flags & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  return retry_on_interrupt([&] { return ::fcntl(fd, F_OFD_SETLK, &whole); });
#else
  return retry_on_interrupt([&] { return ::fcntl(fd, F_SETLK, &whole); });
#endif
}

int PlatformFileSystem::unlink(const std::string& path) {
  return ::unlink(path.c_str());
}

int PlatformFileSystem::sync_directory_entry(const std::string& path) {
  const std::string prefix = directory_prefix(path);
  // A bare name such as "a.txt" has an empty prefix, which open would refuse; "d/a.txt" flushes
  // "d/".
  const std::string directory = prefix.empty() ? "." : prefix;
  const int fd = retry_on_interrupt(
      [&] { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return -1;
  const int result = fsync(fd);
  // Kept across the close, which could replace the reason the flush failed.
  const int sync_error = errno;
  ::close(fd);
  errno = sync_error;
  return result;
}

}  // namespace tallix
