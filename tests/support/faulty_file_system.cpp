/*
 * Puts a counter and a list of planned faults ahead of the forwarding calls. Each override asks
 * hit() once, which counts the call and looks for a fault; fails() turns an error fault into errno
 * and a failure result, and limited() cuts the size of a transfer. A call that does not fail goes
 * on through ForwardingFileSystem. Faults stay in the list after they hit, and their numbers
 * include calls made before they were added.
 */
#include "support/faulty_file_system.hpp"

#include <algorithm>
#include <numeric>

#include "sys/system_error.hpp"

namespace tallix::test {

// The range is inclusive: nth 3 with times 2 hits calls 3 and 4. `error` must not be 0, because 0
// marks a shortening and the call would then run with a limit of 0 bytes.
void FaultyFileSystem::fail(FileCall call, int nth, int error, int times) {
  faults_.push_back({call, nth, nth + times - 1, error, 0});
}

// Error 0 makes fails() let the call through, so that only limited() acts on it. One call is hit,
// since first and last are equal.
void FaultyFileSystem::shorten(FileCall call, int nth, std::size_t bytes) {
  faults_.push_back({call, nth, nth, 0, bytes});
}

// Calls that a fault made fail are included, since hit() counts before it searches.
int FaultyFileSystem::total_calls() const {
  return std::accumulate(calls_.begin(), calls_.end(), 0);
}

// Counting first makes the first call number 1. Where several faults cover the same call, the one
// added first wins. The pointer leads into faults_, so it holds only until fail() or shorten()
// adds another.
const FaultyFileSystem::Fault* FaultyFileSystem::hit(FileCall call) {
  const int nth = ++calls_[static_cast<std::size_t>(call)];
  const auto found = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& fault) {
    return fault.call == call && nth >= fault.first && nth <= fault.last;
  });
  return found == faults_.end() ? nullptr : &*found;
}

bool FaultyFileSystem::fails(const Fault* fault) {
  if (fault == nullptr || fault->error == 0) return false;
  set_last_system_error(fault->error);
  return true;
}

// A limit can only lower the size: a limit of 10 leaves a request for 4 bytes at 4.
std::size_t FaultyFileSystem::limited(const Fault* fault, std::size_t size) {
  return fault == nullptr ? size : std::min(size, fault->byte_limit);
}

int FaultyFileSystem::open(const std::string& path, OpenMode mode) {
  return fails(hit(FileCall::open)) ? -1 : ForwardingFileSystem::open(path, mode);
}

// The fault is kept in a variable because both fails() and limited() need it; a second hit() would
// count the call twice.
std::int64_t FaultyFileSystem::pread(int fd, void* buffer, std::size_t size, std::int64_t offset) {
  const Fault* fault = hit(FileCall::pread);
  return fails(fault) ? -1 : ForwardingFileSystem::pread(fd, buffer, limited(fault, size), offset);
}

// The caller gets the count of the shortened call: with a limit of 3, a write of 8 bytes passes on
// 3 and reports no more than the layer below did.
std::int64_t FaultyFileSystem::pwrite(int fd, const void* buffer, std::size_t size,
                                      std::int64_t offset) {
  const Fault* fault = hit(FileCall::pwrite);
  return fails(fault) ? -1 : ForwardingFileSystem::pwrite(fd, buffer, limited(fault, size), offset);
}

int FaultyFileSystem::fstat(int fd, FileStatus& status) {
  return fails(hit(FileCall::fstat)) ? -1 : ForwardingFileSystem::fstat(fd, status);
}

int FaultyFileSystem::ftruncate(int fd, std::int64_t length) {
  return fails(hit(FileCall::ftruncate)) ? -1 : ForwardingFileSystem::ftruncate(fd, length);
}

// A failing close still releases the descriptor, as close does on Linux.
int FaultyFileSystem::close(int fd) {
  // The fault's errno is set after the real close, so nothing that close does to errno can replace
  // it.
  const Fault* fault = hit(FileCall::close);
  const int result = ForwardingFileSystem::close(fd);
  return fails(fault) ? -1 : result;
}

int FaultyFileSystem::lstat(const std::string& path, FileStatus& status) {
  return fails(hit(FileCall::lstat)) ? -1 : ForwardingFileSystem::lstat(path, status);
}

// Failure is nullopt here and in final_path, where the other calls return -1; errno is set the
// same way.
std::optional<std::vector<std::string>> FaultyFileSystem::list_directory(const std::string& path) {
  if (fails(hit(FileCall::list_directory))) return std::nullopt;
  return ForwardingFileSystem::list_directory(path);
}

int FaultyFileSystem::fsync(int fd) {
  return fails(hit(FileCall::fsync)) ? -1 : ForwardingFileSystem::fsync(fd);
}

int FaultyFileSystem::lock(int fd) {
  return fails(hit(FileCall::lock)) ? -1 : ForwardingFileSystem::lock(fd);
}

int FaultyFileSystem::unlink(const std::string& path) {
  return fails(hit(FileCall::unlink)) ? -1 : ForwardingFileSystem::unlink(path);
}

int FaultyFileSystem::sync_directory_entry(const std::string& path) {
  return fails(hit(FileCall::sync_directory_entry))
             ? -1
             : ForwardingFileSystem::sync_directory_entry(path);
}

std::int64_t FaultyFileSystem::write(int fd, const void* buffer, std::size_t size) {
  const Fault* fault = hit(FileCall::write);
  return fails(fault) ? -1 : ForwardingFileSystem::write(fd, buffer, limited(fault, size));
}

std::int64_t FaultyFileSystem::read(int fd, void* buffer, std::size_t size) {
  const Fault* fault = hit(FileCall::read);
  return fails(fault) ? -1 : ForwardingFileSystem::read(fd, buffer, limited(fault, size));
}

int FaultyFileSystem::stat(const std::string& path, FileStatus& status) {
  return fails(hit(FileCall::stat)) ? -1 : ForwardingFileSystem::stat(path, status);
}

std::optional<std::string> FaultyFileSystem::final_path(const std::string& path) {
  if (fails(hit(FileCall::final_path))) return std::nullopt;
  return ForwardingFileSystem::final_path(path);
}

int FaultyFileSystem::set_permissions(int fd, std::uint32_t permissions) {
  return fails(hit(FileCall::set_permissions))
             ? -1
             : ForwardingFileSystem::set_permissions(fd, permissions);
}

// A failing rename is not passed on, so both names stay as they were.
int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  return fails(hit(FileCall::rename)) ? -1 : ForwardingFileSystem::rename(from, to);
}

int FaultyFileSystem::change_directory(const std::string& path) {
  return fails(hit(FileCall::change_directory)) ? -1 : ForwardingFileSystem::change_directory(path);
}

int FaultyFileSystem::hold_standard_stream(int fd) {
  return fails(hit(FileCall::hold_standard_stream))
             ? -1
             : ForwardingFileSystem::hold_standard_stream(fd);
}

}  // namespace tallix::test
