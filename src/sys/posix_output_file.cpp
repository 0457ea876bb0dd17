#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "sys/name_lookup.hpp"
#include "sys/output_file.hpp"

namespace tallix {

int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

ReplacementFile::~ReplacementFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

int ReplacementFile::create(const std::string& path) {
  path_ = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return fd_ >= 0 ? 0 : errno;
  }
  // A link stays a link: the file it names is the one replaced.
  if (exists) {
    if (char* target = ::realpath(path.c_str(), nullptr)) {
      path_ = target;
      std::free(target);
    }
  }
  const std::string directory = directory_prefix(path_);
  const std::string name = path_.substr(directory.size());
  // A name of our own that no other run uses at the same time; an old leftover is skipped.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = directory + temporary_name(name, static_cast<unsigned long>(::getpid()), attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // The new file keeps the old one's permissions: a private export stays private.
    if (fd_ >= 0) return exists && ::fchmod(fd_, info.st_mode & 0777) != 0 ? errno : 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int ReplacementFile::commit() {
  const int fd = fd_;
  fd_ = -1;
  if (temporary_.empty()) return ::close(fd) == 0 ? 0 : errno;
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary_.c_str());
    return error;
  }
  if (::close(fd) != 0 || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    return error;
  }
  return 0;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int change_directory(const std::string& path) {
  return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

void hold_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free number, fd itself, as the ones below are open by now.
    static_cast<void>(::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY));
  }
}

}  // namespace tallix
