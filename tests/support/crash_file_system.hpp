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
  enum class Kind { write, truncate, create, unlink, rename } kind;
  std::string path;         // rename: the new name
  std::int64_t offset = 0;  // write: where; truncate: the new length
  std::vector<std::uint8_t> bytes;
  std::string from;  // rename: the old name
};

class CrashFileSystem final : public ForwardingFileSystem {
 public:
  // Crash points are the calls that change what storage could hold: pwrite, write, ftruncate,
  // fsync, unlink, rename, sync_directory_entry and an open that creates a file. A rename moves
  // the file's content, synced or not, under the new name once it reaches storage. The run stops
  // at point `crash_at` (from 1) before the call takes effect; 0 never.
  CrashFileSystem(FileSystem& real, int crash_at)
      : ForwardingFileSystem(real), crash_at_(crash_at) {}

  int points() const { return points_; }
  bool crashed() const { return crashed_; }
  const std::vector<PendingOperation>& pending() const { return pending_; }

  // Writes every file the run touched as storage holds it when exactly the pending operations
  // marked in `kept` survived; `torn_last` keeps only the first half of the last kept write.
  void leave_on_disk(const std::vector<bool>& kept, bool torn_last = false) const;

 protected:
  // A write is at the file's position, which this layer follows from 0 at the open; a standard
  // stream's bytes go on as they are. After the crash every call that reads or changes a file
  // fails; closing still releases the descriptor and its lock, so that the next run in this
  // process can take the lock, as a new boot could.
  int before(SeamCall& call) override;
  void after(const SeamCall& call, std::int64_t result) override;

 private:
  struct Stored {
    bool exists = false;
    std::vector<std::uint8_t> content;
  };

  // The pending write of `bytes` at `offset` of the file open as `fd`.
  void add_write(int fd, const void* bytes, std::int64_t size, std::int64_t offset);
  // What `operation` does to `files` once it reaches storage; of a write, only the first
  // `limit` bytes.
  static void apply(const PendingOperation& operation, std::map<std::string, Stored>& files,
                    std::size_t limit);

  // Counts a crash point and stops the run there.
  void point();
  Stored& stored(const std::string& path);
  const std::string& path_of(int fd) const { return paths_.at(fd); }

  int crash_at_;
  int points_ = 0;
  bool crashed_ = false;
  std::map<std::string, Stored> stored_;  // by normalised path
  std::map<int, std::string> paths_;
  std::map<int, std::int64_t> positions_;  // of the files written by write()
  std::vector<PendingOperation> pending_;
  bool creating_ = false;  // the open under way creates its file
};

}  // namespace tallix::test
