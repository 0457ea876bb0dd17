// A FileSystem in front of another that passes every call on. The test file systems derive from
// it and override only the calls they count, fail, record or refuse; a call added to the seam
// reaches the files through them all from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sys/file_system.hpp"

namespace tallix::test {

// Hands each call to next_ with its arguments unchanged and returns the result as it came. A
// derived class overrides what it wants to watch or change and reaches the next layer by naming
// the base version, as FaultyFileSystem does with ForwardingFileSystem::open. Since the next layer
// is any FileSystem, such classes can stand in front of one another.
class ForwardingFileSystem : public FileSystem {
 public:
  // Only a reference is kept, so `next` must outlive this object.
  explicit ForwardingFileSystem(FileSystem& next) : next_(next) {}

  // The descriptor comes from the next layer and is not translated, so the calls below can pass it
  // straight back.
  int open(const std::string& path, OpenMode mode) override { return next_.open(path, mode); }
  std::int64_t pread(int fd, void* buffer, std::size_t size, std::int64_t offset) override {
    return next_.pread(fd, buffer, size, offset);
  }
  std::int64_t pwrite(int fd, const void* buffer, std::size_t size, std::int64_t offset) override {
    return next_.pwrite(fd, buffer, size, offset);
  }
  int fstat(int fd, FileStatus& status) override { return next_.fstat(fd, status); }
  int ftruncate(int fd, std::int64_t length) override { return next_.ftruncate(fd, length); }
  int close(int fd) override { return next_.close(fd); }
  int lstat(const std::string& path, FileStatus& status) override {
    return next_.lstat(path, status);
  }
  std::optional<std::vector<std::string>> list_directory(const std::string& path) override {
    return next_.list_directory(path);
  }
  int fsync(int fd) override { return next_.fsync(fd); }
  int lock(int fd) override { return next_.lock(fd); }
  int unlink(const std::string& path) override { return next_.unlink(path); }
  int sync_directory_entry(const std::string& path) override {
    return next_.sync_directory_entry(path);
  }
  std::int64_t write(int fd, const void* buffer, std::size_t size) override {
    return next_.write(fd, buffer, size);
  }
  std::int64_t read(int fd, void* buffer, std::size_t size) override {
    return next_.read(fd, buffer, size);
  }
  int stat(const std::string& path, FileStatus& status) override {
    return next_.stat(path, status);
  }
  std::optional<std::string> final_path(const std::string& path) override {
    return next_.final_path(path);
  }
  int set_permissions(int fd, std::uint32_t permissions) override {
    return next_.set_permissions(fd, permissions);
  }
  int rename(const std::string& from, const std::string& to) override {
    return next_.rename(from, to);
  }
  int change_directory(const std::string& path) override { return next_.change_directory(path); }
  int hold_standard_stream(int fd) override { return next_.hold_standard_stream(fd); }

 private:
  // Control goes one way: if the next layer carries out one call through another of its own,
  // overrides in classes derived from this one do not see the inner call.
  FileSystem& next_;
};

}  // namespace tallix::test
