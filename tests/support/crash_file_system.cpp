/*
 * Simulates a crash that loses whatever had not reached storage. Calls go through to the real
 * files, while stored_ keeps what storage holds of each file and pending_ the later changes in the
 * order they were made. fsync moves one file's content changes from pending_ to stored_, and
 * sync_directory_entry does so for the entries of one directory. point() counts the steps at which
 * a crash can fall and throws at the chosen one. leave_on_disk then rewrites the real files from
 * stored_ and a chosen part of pending_.
 */
#include "support/crash_file_system.hpp"

#include <algorithm>
#include <filesystem>

#include "support/bbs_directory.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {

namespace {

// Gives one key to spellings such as DATA/./HISTORY.DAT and DATA/HISTORY.DAT. It works on the text
// alone, so a relative path stays relative and links are not followed.
std::string normalised(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

std::string directory_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// Fails as a system call does, with -1 and the last error set, so the program takes its ordinary
// error path.
int failed() {
  set_last_system_error(system_errors::io);
  return -1;
}

}  // namespace

// Counts from 1 and throws before the caller forwards its operation: with crash_at_ at 3, two
// steps are done and the third is not. After the crash it returns false without counting, so code
// that still runs while the exception unwinds cannot change the files.
bool CrashFileSystem::point() {
  if (crashed_) return false;
  if (++points_ == crash_at_) {
    crashed_ = true;
    throw Crash{};
  }
  return true;
}

// As the file stood before the run first touched it: all of that on storage already.
CrashFileSystem::Stored& CrashFileSystem::stored(const std::string& path) {
  // The first call for a path takes the snapshot, so it must come before the real operation; later
  // calls return the same entry.
  const std::string key = normalised(path);
  auto found = stored_.find(key);
  if (found == stored_.end()) {
    Stored initial;
    initial.exists = std::filesystem::is_regular_file(key);
    if (initial.exists) initial.content = BbsDirectory::read_file(key);
    found = stored_.emplace(key, std::move(initial)).first;
  }
  return found->second;
}

int CrashFileSystem::open(const std::string& path, OpenMode mode) {
  if (crashed_) return failed();
  stored(path);
  const bool may_create = mode == OpenMode::create || mode == OpenMode::create_new;
  // Has to be asked before the real open, after which a new file and an old one look alike.
  const bool creates = may_create && !std::filesystem::exists(normalised(path));
  if (creates && !point()) return failed();
  const int fd = ForwardingFileSystem::open(path, mode);
  if (fd < 0) return fd;
  paths_[fd] = normalised(path);
  positions_[fd] = 0;
  // A new file adds a directory entry that is not yet durable. Opening an existing file in create
  // mode instead empties it, which is recorded as a truncation to length 0.
  if (creates)
    pending_.push_back({PendingOperation::Kind::create, paths_[fd], 0, {}, {}});
  else if (mode == OpenMode::create)
    pending_.push_back({PendingOperation::Kind::truncate, paths_[fd], 0, {}, {}});
  return fd;
}

std::int64_t CrashFileSystem::pread(int fd, void* buffer, std::size_t size, std::int64_t offset) {
  if (crashed_) return failed();
  return ForwardingFileSystem::pread(fd, buffer, size, offset);
}

void CrashFileSystem::add_write(int fd, const void* bytes, std::int64_t size, std::int64_t offset) {
  // `size` is what the real call returned, so a failure records nothing and a short write of 100
  // out of 512 bytes records 100. The bytes are copied because the buffer belongs to the caller.
  if (size <= 0) return;
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  pending_.push_back({PendingOperation::Kind::write,
                      path_of(fd),
                      offset,
                      std::vector<std::uint8_t>(first, first + size),
                      {}});
}

std::int64_t CrashFileSystem::pwrite(int fd, const void* buffer, std::size_t size,
                                     std::int64_t offset) {
  if (!point()) return failed();
  const std::int64_t written = ForwardingFileSystem::pwrite(fd, buffer, size, offset);
  add_write(fd, buffer, written, offset);
  return written;
}

std::int64_t CrashFileSystem::write(int fd, const void* buffer, std::size_t size) {
  // Descriptors not opened through this class, such as standard output, are neither counted nor
  // recorded, and go on working after the crash.
  if (!paths_.contains(fd)) return ForwardingFileSystem::write(fd, buffer, size);
  if (!point()) return failed();
  const std::int64_t written = ForwardingFileSystem::write(fd, buffer, size);
  // write() is given no offset, so it is kept here per descriptor: two writes of 10 bytes after an
  // open are recorded at 0 and 10.
  add_write(fd, buffer, written, positions_[fd]);
  if (written > 0) positions_[fd] += written;
  return written;
}

std::int64_t CrashFileSystem::read(int fd, void* buffer, std::size_t size) {
  if (crashed_) return failed();
  return ForwardingFileSystem::read(fd, buffer, size);
}

int CrashFileSystem::rename(const std::string& from, const std::string& to) {
  // Both names need a snapshot before the rename, which replaces the destination; apply() also
  // looks both up with at(), which throws for an unknown path.
  stored(from);
  stored(to);
  if (!point()) return failed();
  const int result = ForwardingFileSystem::rename(from, to);
  if (result == 0)
    pending_.push_back({PendingOperation::Kind::rename, normalised(to), 0, {}, normalised(from)});
  return result;
}

// Carries out one change on the model in `files`, not on the disk. `limit` cuts short a write
// only; the other kinds ignore it.
void CrashFileSystem::apply(const PendingOperation& operation, std::map<std::string, Stored>& files,
                            std::size_t limit) {
  Stored& file = files.at(operation.path);
  switch (operation.kind) {
    case PendingOperation::Kind::write: {
      const auto at = static_cast<std::size_t>(operation.offset);
      const std::size_t count = std::min(limit, operation.bytes.size());
      // A write past the end fills the gap with zeros: 4 bytes at offset 20 of a 10-byte file make
      // it 24 long.
      if (file.content.size() < at + count) file.content.resize(at + count);
      std::copy_n(operation.bytes.begin(), count,
                  file.content.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    }
    case PendingOperation::Kind::truncate:
      file.content.resize(static_cast<std::size_t>(operation.offset));
      break;
    case PendingOperation::Kind::create:
      // The content is left alone, because fsync may have stored it before the entry became
      // durable.
      file.exists = true;
      break;
    case PendingOperation::Kind::unlink:
      file.exists = false;
      file.content.clear();
      break;
    case PendingOperation::Kind::rename: {
      // The new name gets only the content applied to the old one so far. A rename that reaches
      // storage ahead of the file's writes therefore leaves old or empty bytes under the new name.
      Stored& from = files.at(operation.from);
      file = {true, std::move(from.content)};
      from = {};
      break;
    }
  }
}

int CrashFileSystem::fstat(int fd, FileStatus& status) {
  if (crashed_) return failed();
  return ForwardingFileSystem::fstat(fd, status);
}

int CrashFileSystem::ftruncate(int fd, std::int64_t length) {
  if (!point()) return failed();
  const int result = ForwardingFileSystem::ftruncate(fd, length);
  // The new length travels in the offset field, and apply() resizes to it.
  if (result == 0)
    pending_.push_back({PendingOperation::Kind::truncate, path_of(fd), length, {}, {}});
  return result;
}

// Closing releases the descriptor and its lock even after the crash: the next run in this
// process must be able to take the lock, as a new boot could.
int CrashFileSystem::close(int fd) {
  // The system may give the same number to a later file, so nothing may stay recorded under it.
  paths_.erase(fd);
  positions_.erase(fd);
  return ForwardingFileSystem::close(fd);
}

int CrashFileSystem::lstat(const std::string& path, FileStatus& status) {
  if (crashed_) return failed();
  return ForwardingFileSystem::lstat(path, status);
}

std::optional<std::vector<std::string>> CrashFileSystem::list_directory(const std::string& path) {
  if (crashed_) {
    failed();
    return std::nullopt;
  }
  return ForwardingFileSystem::list_directory(path);
}

// The file's content reaches storage; its directory entry does not.
int CrashFileSystem::fsync(int fd) {
  if (!point()) return failed();
  const int result = ForwardingFileSystem::fsync(fd);
  if (result != 0) return result;
  const std::string& path = path_of(fd);
  // The predicate applies an operation and returns true to have it removed, so each change is in
  // pending_ or in stored_, not both. A failed sync has returned above and leaves everything
  // pending.
  std::erase_if(pending_, [&](const PendingOperation& operation) {
    const bool content = operation.kind == PendingOperation::Kind::write ||
                         operation.kind == PendingOperation::Kind::truncate;
    if (operation.path != path || !content) return false;
    apply(operation, stored_, operation.bytes.size());
    return true;
  });
  return 0;
}

int CrashFileSystem::lock(int fd) {
  if (crashed_) return failed();
  return ForwardingFileSystem::lock(fd);
}

int CrashFileSystem::unlink(const std::string& path) {
  stored(path);
  if (!point()) return failed();
  const int result = ForwardingFileSystem::unlink(path);
  if (result == 0)
    pending_.push_back({PendingOperation::Kind::unlink, normalised(path), 0, {}, {}});
  return result;
}

// Every entry of the directory reaches storage: creations, removals and renames alike.
int CrashFileSystem::sync_directory_entry(const std::string& path) {
  if (!point()) return failed();
  const int result = ForwardingFileSystem::sync_directory_entry(path);
  if (result != 0) return result;
  // Syncing DATA/HISTORY.DAT also settles a pending entry for DATA/HISTORY.JNL, but not one for a
  // file in another directory. A rename counts under its destination's directory.
  const std::string directory = directory_of(normalised(path));
  std::erase_if(pending_, [&](const PendingOperation& operation) {
    const bool entry = operation.kind == PendingOperation::Kind::create ||
                       operation.kind == PendingOperation::Kind::unlink ||
                       operation.kind == PendingOperation::Kind::rename;
    if (!entry || directory_of(operation.path) != directory) return false;
    apply(operation, stored_, 0);
    return true;
  });
  return 0;
}

// `kept` needs a flag for each pending operation, in the same order. The model is copied and left
// unchanged, so one crash can be laid out again with other choices.
void CrashFileSystem::leave_on_disk(const std::vector<bool>& kept, bool torn_last) const {
  std::map<std::string, Stored> after = stored_;
  // Finds the last kept write; the size of pending_ stands for none, an index the loop below does
  // not reach.
  std::size_t last = pending_.size();
  for (std::size_t i = 0; i < pending_.size(); ++i)
    if (kept[i] && pending_[i].kind == PendingOperation::Kind::write) last = i;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!kept[i]) continue;
    const PendingOperation& operation = pending_[i];
    // A torn write keeps its first half, rounded down: 256 of 512 bytes, and none of a single
    // byte.
    const std::size_t limit =
        torn_last && i == last ? operation.bytes.size() / 2 : operation.bytes.size();
    apply(operation, after, limit);
  }
  for (const auto& [path, file] : after) {
    // A write kept without the creation of its file leaves `exists` false, so the file is removed
    // whatever its content. Removing one that is already gone is no error.
    if (file.exists)
      BbsDirectory::write_file(path, file.content);
    else
      std::filesystem::remove(path);
  }
}

}  // namespace tallix::test
