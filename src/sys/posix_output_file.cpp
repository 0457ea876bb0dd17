/*
 * Carries out path, permission and rename requests through the matching POSIX calls, and fills
 * closed standard descriptors from /dev/null.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "sys/file_system.hpp"
#include "sys/output_file.hpp"

namespace tallix {

std::optional<std::string> PlatformFileSystem::final_path(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  // With a null buffer realpath allocates its result, so it is copied before being freed.
  std::string target = resolved;
  std::free(resolved);
  return target;
}

int PlatformFileSystem::set_permissions(int fd, std::uint32_t permissions) {
  return ::fchmod(fd, static_cast<mode_t>(permissions));
}

int PlatformFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

int PlatformFileSystem::change_directory(const std::string& path) {
  return ::chdir(path.c_str());
}

int PlatformFileSystem::hold_standard_stream(int fd) {
  // Only EBADF means the descriptor is closed. The null device is opened against the stream's
  // direction, so reading 0 or writing 1 or 2 still fails.
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return 0;
  // open takes the lowest free number, fd itself, as the ones below are open by now.
  return ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY) < 0 ? -1 : 0;
}

unsigned long process_id() {
  return static_cast<unsigned long>(::getpid());
}

bool rename_replaces_open_file() {
  return true;
}

}  // namespace tallix
