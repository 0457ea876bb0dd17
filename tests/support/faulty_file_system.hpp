// A FileSystem in front of another that counts every call by operation and makes chosen
// calls fail: a fault hits the Nth call of one operation, counted from 1 over the object's life.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/forwarding_file_system.hpp"

namespace tallix::test {

enum class FileCall {
  open,
  pread,
  pwrite,
  fstat,
  ftruncate,
  close,
  lstat,
  list_directory,
  fsync,
  lock,
  unlink,
  sync_directory_entry,
  write,
  read,
  stat,
  final_path,
  set_permissions,
  rename,
  change_directory,
  hold_standard_stream,
};
inline constexpr std::size_t file_call_kinds =
    static_cast<std::size_t>(FileCall::hold_standard_stream) + 1;

class FaultyFileSystem final : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real) : ForwardingFileSystem(real) {}

  // Calls nth to nth + times - 1 of `call` do nothing and fail with `error`.
  void fail(FileCall call, int nth, int error, int times = 1);
  // The nth pread, pwrite, write or read moves at most `bytes`.
  void shorten(FileCall call, int nth, std::size_t bytes);

  int calls(FileCall call) const { return calls_[static_cast<std::size_t>(call)]; }
  int total_calls() const;

  int open(const std::string& path, OpenMode mode) override;
  std::int64_t pread(int fd, void* buffer, std::size_t size, std::int64_t offset) override;
  std::int64_t pwrite(int fd, const void* buffer, std::size_t size, std::int64_t offset) override;
  int fstat(int fd, FileStatus& status) override;
  int ftruncate(int fd, std::int64_t length) override;
  int close(int fd) override;
  int lstat(const std::string& path, FileStatus& status) override;
  std::optional<std::vector<std::string>> list_directory(const std::string& path) override;
  int fsync(int fd) override;
  int lock(int fd) override;
  int unlink(const std::string& path) override;
  int sync_directory_entry(const std::string& path) override;
  std::int64_t write(int fd, const void* buffer, std::size_t size) override;
  std::int64_t read(int fd, void* buffer, std::size_t size) override;
  int stat(const std::string& path, FileStatus& status) override;
  std::optional<std::string> final_path(const std::string& path) override;
  int set_permissions(int fd, std::uint32_t permissions) override;
  int rename(const std::string& from, const std::string& to) override;
  int change_directory(const std::string& path) override;
  int hold_standard_stream(int fd) override;

 private:
  struct Fault {
    FileCall call;
    int first;
    int last;
    int error;               // 0: the call runs, limited to `byte_limit`
    std::size_t byte_limit;  // for pread, pwrite, write and read
  };

  // Counts the call; the fault that hits it, if any.
  const Fault* hit(FileCall call);
  // True, with errno set, when the fault makes the call fail.
  static bool fails(const Fault* fault);
  static std::size_t limited(const Fault* fault, std::size_t size);

  std::array<int, file_call_kinds> calls_{};
  std::vector<Fault> faults_;
};

}  // namespace tallix::test
