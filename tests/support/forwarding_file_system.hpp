// A FileSystem in front of another that passes every call on, each through one place where a
// test file system derived from it counts, fails, records or follows the call: before() and
// after(). A layer that answers a call itself overrides that call. A call added to the seam
// reaches the files through them all from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sys/file_system.hpp"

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

// One call as it passes.
struct SeamCall {
  FileCall kind = FileCall::open;
  int fd = -1;                        // the open file it is made on, or the stream it holds
  const std::string* path = nullptr;  // the path it names; of a rename, the old name
  const std::string* to = nullptr;    // rename: the new name
  OpenMode mode = OpenMode::read_only;
  const void* bytes = nullptr;  // pwrite, write: what is written
  std::size_t size = 0;         // pread, pwrite, read, write: the bytes asked for
  std::int64_t offset = 0;      // pread, pwrite: where; ftruncate: the new length
};

class ForwardingFileSystem : public FileSystem {
 public:
  // Only a reference is kept, so `next` must outlive this object.
  explicit ForwardingFileSystem(FileSystem& next) : next_(next) {}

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

 protected:
  // Before the call: 0 to make it, or the system error it fails with instead. A transfer may
  // be cut short by lowering `call.size`. A failing close still releases the descriptor, as
  // close does on Linux.
  virtual int before(SeamCall& call) {
    static_cast<void>(call);
    return 0;
  }
  // After a call made and not failed by before(), with its result: what the call returned,
  // or for list_directory and final_path 0 and -1.
  virtual void after(const SeamCall& call, std::int64_t result) {
    static_cast<void>(call);
    static_cast<void>(result);
  }

 private:
  template <typename Make>
  auto pass(SeamCall& call, Make make);

  // Control goes one way: if the next layer carries out one call through another of its own,
  // overrides in classes derived from this one do not see the inner call.
  FileSystem& next_;
};

}  // namespace tallix::test
