#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "sys/file_system.hpp"
#include "sys/name_lookup.hpp"

namespace tallix {

namespace {

template <typename Call>
auto retry_on_interrupt(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

}  // namespace

int PosixFileSystem::open(const std::string& path, int flags, mode_t mode) {
  return retry_on_interrupt([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

ssize_t PosixFileSystem::pread(int fd, void* buffer, size_t size, off_t offset) {
  return retry_on_interrupt([&] { return ::pread(fd, buffer, size, offset); });
}

ssize_t PosixFileSystem::pwrite(int fd, const void* buffer, size_t size, off_t offset) {
  return retry_on_interrupt([&] { return ::pwrite(fd, buffer, size, offset); });
}

int PosixFileSystem::fstat(int fd, struct stat* info) {
  return ::fstat(fd, info);
}

int PosixFileSystem::ftruncate(int fd, off_t length) {
  return retry_on_interrupt([&] { return ::ftruncate(fd, length); });
}

// A close interrupted by a signal has still released the descriptor on Linux: no retry.
int PosixFileSystem::close(int fd) {
  return ::close(fd);
}

int PosixFileSystem::lstat(const std::string& path, struct stat* info) {
  return ::lstat(path.c_str(), info);
}

std::optional<std::vector<std::string>> PosixFileSystem::list_directory(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int read_error = errno;
  ::closedir(dir);
  if (read_error != 0) {
    errno = read_error;
    return std::nullopt;
  }
  return names;
}

int PosixFileSystem::fsync(int fd) {
  return retry_on_interrupt([&] { return ::fsync(fd); });
}

// Locks of the open file, where the system has them, conflict between two opens in one
// process too and survive the closing of another descriptor of the file; elsewhere the
// process-wide record lock.
int PosixFileSystem::lock(int fd) {
  struct flock whole {};
  const int flags = ::fcntl(fd, F_GETFL);
  whole.l_type = flags != -1 && (flags & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  return retry_on_interrupt([&] { return ::fcntl(fd, F_OFD_SETLK, &whole); });
#else
  return retry_on_interrupt([&] { return ::fcntl(fd, F_SETLK, &whole); });
#endif
}

int PosixFileSystem::unlink(const std::string& path) {
  return ::unlink(path.c_str());
}

int PosixFileSystem::sync_directory_entry(const std::string& path) {
  const std::string prefix = directory_prefix(path);
  const std::string directory = prefix.empty() ? "." : prefix;
  const int fd = open(directory, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return -1;
  const int result = fsync(fd);
  const int sync_error = errno;
  ::close(fd);
  errno = sync_error;
  return result;
}

}  // namespace tallix
