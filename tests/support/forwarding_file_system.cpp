/*
 * Each public call packs what the hooks may see into a SeamCall and hands it to pass() with a
 * lambda that makes the same call on next_. pass() asks before() first, then either makes the call
 * and reports its result to after(), or sets the last system error and returns a failure. The
 * SeamCall points at the caller's own paths and bytes, so a derived class that wants to remember
 * them must copy them. The file system behind next_ is held by reference and has to outlive this
 * object.
 */
#include "support/forwarding_file_system.hpp"

#include <type_traits>

#include "sys/system_error.hpp"

namespace tallix::test {

namespace {

// The value by which a call of this result type reports failure: -1 for the integral ones, an
// empty optional for list_directory and final_path.
template <typename Result>
Result failure() {
  if constexpr (std::is_integral_v<Result>)
    return -1;
  else
    return std::nullopt;
}

// Brings both kinds of result to the one number after() takes. An integral result goes through
// unchanged, so byte counts and descriptors survive; of an optional only its presence is told, not
// its content.
template <typename Result>
std::int64_t outcome(const Result& result) {
  if constexpr (std::is_integral_v<Result>)
    return result;
  else
    return result ? 0 : -1;
}

}  // namespace

// The return type is deduced from the body, so this definition has to stand above the calls that
// use it.
template <typename Make>
auto ForwardingFileSystem::pass(SeamCall& call, Make make) {
  using Result = decltype(make());
  if (const int error = before(call); error != 0) {
    // The result is dropped: the caller is told of a failure although the descriptor has been
    // handed to the real close, and must not close it again.
    if (call.kind == FileCall::close) make();
    // Set after the close above, so that nothing the close does to the last error can replace the
    // chosen one.
    set_last_system_error(error);
    return failure<Result>();
  }
  Result result = make();
  // Reached also when the call itself failed, then with -1, so a hook that follows the files'
  // state has to check the result first.
  after(call, outcome(result));
  return result;
}

int ForwardingFileSystem::open(const std::string& path, OpenMode mode) {
  SeamCall call{.kind = FileCall::open, .path = &path, .mode = mode};
  return pass(call, [&] { return next_.open(path, mode); });
}

std::int64_t ForwardingFileSystem::pread(int fd, void* buffer, std::size_t size,
                                         std::int64_t offset) {
  SeamCall call{.kind = FileCall::pread, .fd = fd, .size = size, .offset = offset};
  // The lambda reads call.size only when it runs, after before() may have lowered it: with 100
  // bytes asked for and the size cut to 10, next_ is asked for 10 and the caller sees a short
  // read.
  return pass(call, [&] { return next_.pread(fd, buffer, call.size, offset); });
}

std::int64_t ForwardingFileSystem::pwrite(int fd, const void* buffer, std::size_t size,
                                          std::int64_t offset) {
  SeamCall call{
      .kind = FileCall::pwrite, .fd = fd, .bytes = buffer, .size = size, .offset = offset};
  return pass(call, [&] { return next_.pwrite(fd, buffer, call.size, offset); });
}

int ForwardingFileSystem::fstat(int fd, FileStatus& status) {
  SeamCall call{.kind = FileCall::fstat, .fd = fd};
  // When before() fails the call, `status` keeps what the caller had in it.
  return pass(call, [&] { return next_.fstat(fd, status); });
}

int ForwardingFileSystem::ftruncate(int fd, std::int64_t length) {
  SeamCall call{.kind = FileCall::ftruncate, .fd = fd, .offset = length};
  return pass(call, [&] { return next_.ftruncate(fd, length); });
}

int ForwardingFileSystem::close(int fd) {
  SeamCall call{.kind = FileCall::close, .fd = fd};
  return pass(call, [&] { return next_.close(fd); });
}

int ForwardingFileSystem::lstat(const std::string& path, FileStatus& status) {
  SeamCall call{.kind = FileCall::lstat, .path = &path};
  return pass(call, [&] { return next_.lstat(path, status); });
}

std::optional<std::vector<std::string>> ForwardingFileSystem::list_directory(
    const std::string& path) {
  SeamCall call{.kind = FileCall::list_directory, .path = &path};
  return pass(call, [&] { return next_.list_directory(path); });
}

int ForwardingFileSystem::fsync(int fd) {
  SeamCall call{.kind = FileCall::fsync, .fd = fd};
  return pass(call, [&] { return next_.fsync(fd); });
}

int ForwardingFileSystem::lock(int fd) {
  SeamCall call{.kind = FileCall::lock, .fd = fd};
  return pass(call, [&] { return next_.lock(fd); });
}

int ForwardingFileSystem::unlink(const std::string& path) {
  SeamCall call{.kind = FileCall::unlink, .path = &path};
  return pass(call, [&] { return next_.unlink(path); });
}

int ForwardingFileSystem::sync_directory_entry(const std::string& path) {
  SeamCall call{.kind = FileCall::sync_directory_entry, .path = &path};
  return pass(call, [&] { return next_.sync_directory_entry(path); });
}

std::int64_t ForwardingFileSystem::write(int fd, const void* buffer, std::size_t size) {
  // No offset is given, since the bytes go to the file's current position; a hook that needs the
  // position has to follow it itself.
  SeamCall call{.kind = FileCall::write, .fd = fd, .bytes = buffer, .size = size};
  return pass(call, [&] { return next_.write(fd, buffer, call.size); });
}

std::int64_t ForwardingFileSystem::read(int fd, void* buffer, std::size_t size) {
  SeamCall call{.kind = FileCall::read, .fd = fd, .size = size};
  return pass(call, [&] { return next_.read(fd, buffer, call.size); });
}

int ForwardingFileSystem::stat(const std::string& path, FileStatus& status) {
  SeamCall call{.kind = FileCall::stat, .path = &path};
  return pass(call, [&] { return next_.stat(path, status); });
}

std::optional<std::string> ForwardingFileSystem::final_path(const std::string& path) {
  SeamCall call{.kind = FileCall::final_path, .path = &path};
  return pass(call, [&] { return next_.final_path(path); });
}

int ForwardingFileSystem::set_permissions(int fd, std::uint32_t permissions) {
  // The permissions are not passed to the hooks, which see only the descriptor.
  SeamCall call{.kind = FileCall::set_permissions, .fd = fd};
  return pass(call, [&] { return next_.set_permissions(fd, permissions); });
}

int ForwardingFileSystem::rename(const std::string& from, const std::string& to) {
  SeamCall call{.kind = FileCall::rename, .path = &from, .to = &to};
  return pass(call, [&] { return next_.rename(from, to); });
}

int ForwardingFileSystem::change_directory(const std::string& path) {
  SeamCall call{.kind = FileCall::change_directory, .path = &path};
  return pass(call, [&] { return next_.change_directory(path); });
}

int ForwardingFileSystem::hold_standard_stream(int fd) {
  SeamCall call{.kind = FileCall::hold_standard_stream, .fd = fd};
  return pass(call, [&] { return next_.hold_standard_stream(fd); });
}

}  // namespace tallix::test
