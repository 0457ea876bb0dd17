// A FileSystem in front of the real one that keeps, per file, what stable storage holds (the
// content at its last sync, the directory entry at the last sync of its directory) beside the
// operations not yet synced, and stops the run dead at a chosen call, as a power cut would.
// Afterwards it leaves on disk what the storage could hold: the synced state and any chosen
// subset of the pending operations, applied in their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/forwarding_file_system.hpp"

namespace tallix::test {

// Thrown out of the program at the crash point; nothing of the program catches it.
struct Crash {};

struct PendingOperation {
  enum class Kind { write, truncate, create, unlink } kind;
  std::string path;
  std::int64_t offset = 0;  // write: where; truncate: the new length
  std::vector<std::uint8_t> bytes;
};

class CrashFileSystem final : public ForwardingFileSystem {
 public:
  // Crash points are the calls that change what storage could hold: pwrite, ftruncate, fsync,
  // unlink, sync_directory_entry and an open that creates a file. The run stops at point
  // `crash_at` (from 1) before the call takes effect; 0 never.
  CrashFileSystem(FileSystem& real, int crash_at)
      : ForwardingFileSystem(real), crash_at_(crash_at) {}

  int points() const { return points_; }
  bool crashed() const { return crashed_; }
  const std::vector<PendingOperation>& pending() const { return pending_; }

  // Writes every file the run touched as storage holds it when exactly the pending operations
  // marked in `kept` survived; `torn_last` keeps only the first half of the last kept write.
  void leave_on_disk(const std::vector<bool>& kept, bool torn_last = false) const;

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
  // The editor makes none of the seam's other calls (write, stat, rename...): the base passes
  // them on as they are.

 private:
  struct Stored {
    bool exists = false;
    std::vector<std::uint8_t> content;
  };

  // Counts a crash point and stops the run there; false after the crash, when nothing more
  // may happen.
  bool point();
  Stored& stored(const std::string& path);
  const std::string& path_of(int fd) const { return paths_.at(fd); }

  int crash_at_;
  int points_ = 0;
  bool crashed_ = false;
  std::map<std::string, Stored> stored_;  // by normalised path
  std::map<int, std::string> paths_;
  std::vector<PendingOperation> pending_;
};

}  // namespace tallix::test
