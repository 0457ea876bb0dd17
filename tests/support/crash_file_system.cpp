/*
 * Simulates a loss of power at a chosen storage operation and writes out what the disk could hold
 * afterwards. Files are modelled twice: stored_ is what has surely reached storage, and pending_
 * lists the later changes in order. before() captures a file's earlier state and may throw Crash,
 * after() records what the call really did, and a sync moves matching changes from pending_ to
 * stored_. After the crash, leave_on_disk applies a chosen subset of the pending changes to a copy
 * of stored_ and writes the result over the real files.
 */
#include "support/crash_file_system.hpp"

#include <algorithm>
#include <filesystem>

#include "support/bbs_directory.hpp"
#include "support/system_errors.hpp"

namespace tallix::test {

namespace {

// The maps are keyed by this form, so that DATA/./X and DATA/X count as one file.
std::string normalised(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

std::string directory_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// The calls that count as crash points, besides an open that creates a file. The syncs belong here
// because a crash just before one leaves its changes pending.
bool changes_storage(FileCall call) {
  switch (call) {
    case FileCall::pwrite:
    case FileCall::write:
    case FileCall::ftruncate:
    case FileCall::fsync:
    case FileCall::unlink:
    case FileCall::rename:
    case FileCall::sync_directory_entry:
      return true;
    default:
      return false;
  }
}

}  // namespace

// crashed_ is set before the throw, so calls made while the stack unwinds already find the disk
// gone.
void CrashFileSystem::point() {
  if (++points_ == crash_at_) {
    crashed_ = true;
    throw Crash{};
  }
}

// As the file stood before the run first touched it: all of that on storage already.
CrashFileSystem::Stored& CrashFileSystem::stored(const std::string& path) {
  // The first call for a path has to come before the file is changed, because it reads the real
  // file; later calls return the modelled state and don't look at the disk again.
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

void CrashFileSystem::add_write(int fd, const void* bytes, std::int64_t size, std::int64_t offset) {
  // A failed or empty write leaves nothing pending; a short one is recorded at the length that was
  // written.
  if (size <= 0) return;
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  pending_.push_back({PendingOperation::Kind::write,
                      path_of(fd),
                      offset,
                      std::vector<std::uint8_t>(first, first + size),
                      {}});
}

void CrashFileSystem::apply(const PendingOperation& operation, std::map<std::string, Stored>& files,
                            std::size_t limit) {
  // at() throws for an unknown path, so before() calls stored() for each path that an open, rename
  // or unlink names.
  Stored& file = files.at(operation.path);
  switch (operation.kind) {
    case PendingOperation::Kind::write: {
      const auto at = static_cast<std::size_t>(operation.offset);
      const std::size_t count = std::min(limit, operation.bytes.size());
      // Zeros fill a gap before the offset, and a limit below the write's length drops its tail.
      if (file.content.size() < at + count) file.content.resize(at + count);
      std::copy_n(operation.bytes.begin(), count,
                  file.content.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    }
    case PendingOperation::Kind::truncate:
      file.content.resize(static_cast<std::size_t>(operation.offset));
      break;
    case PendingOperation::Kind::create:
      // The content stays as it is: an fsync may have stored bytes before the directory entry
      // became durable.
      file.exists = true;
      break;
    case PendingOperation::Kind::unlink:
      file.exists = false;
      file.content.clear();
      break;
    case PendingOperation::Kind::rename: {
      // Moves the content the source has in `files` at this point. If the rename reaches storage
      // before the source's writes do, the target is left without them.
      Stored& from = files.at(operation.from);
      file = {true, std::move(from.content)};
      from = {};
      break;
    }
  }
}

int CrashFileSystem::before(SeamCall& call) {
  switch (call.kind) {
    // Handled ahead of the crash check, so descriptors can still be closed after the crash.
    case FileCall::close:
      paths_.erase(call.fd);
      positions_.erase(call.fd);
      return 0;
    case FileCall::stat:
    case FileCall::final_path:
    case FileCall::set_permissions:
    case FileCall::change_directory:
    case FileCall::hold_standard_stream:
      return 0;
    case FileCall::write:
      // A descriptor not opened through here, such as standard output, is no part of the modelled
      // disk and still works after the crash.
      if (!paths_.contains(call.fd)) return 0;
      break;
    case FileCall::open: {
      if (crashed_) return system_errors::io;
      stored(*call.path);
      const bool may_create = call.mode == OpenMode::create || call.mode == OpenMode::create_new;
      // Looked up before the open runs, since afterwards the file would exist either way; after()
      // reads creating_ to tell a creation from a truncation.
      creating_ = may_create && !std::filesystem::exists(normalised(*call.path));
      if (creating_) point();
      return 0;
    }
    case FileCall::rename:
      stored(*call.path);
      stored(*call.to);
      break;
    case FileCall::unlink:
      stored(*call.path);
      break;
    default:
      break;
  }
  // Once crashed, the remaining calls fail with an I/O error, reads included, and are not counted
  // as points.
  if (crashed_) return system_errors::io;
  if (changes_storage(call.kind)) point();
  return 0;
}

void CrashFileSystem::after(const SeamCall& call, std::int64_t result) {
  using Kind = PendingOperation::Kind;
  switch (call.kind) {
    case FileCall::open: {
      if (result < 0) return;
      const int fd = static_cast<int>(result);
      paths_[fd] = normalised(*call.path);
      positions_[fd] = 0;
      if (creating_)
        pending_.push_back({Kind::create, paths_[fd], 0, {}, {}});
      else if (call.mode == OpenMode::create)
        pending_.push_back({Kind::truncate, paths_[fd], 0, {}, {}});
      return;
    }
    case FileCall::pwrite:
      add_write(call.fd, call.bytes, result, call.offset);
      return;
    case FileCall::write:
      if (!paths_.contains(call.fd)) return;
      // write() carries no offset, so the position is kept per descriptor and moves on by the
      // bytes written: writes of 10 and 5 bytes land at 0 and 10.
      add_write(call.fd, call.bytes, result, positions_[call.fd]);
      if (result > 0) positions_[call.fd] += result;
      return;
    default:
      break;
  }
  // The calls below return 0 on success; a failed one changed nothing to record.
  if (result != 0) return;
  switch (call.kind) {
    case FileCall::ftruncate:
      pending_.push_back({Kind::truncate, path_of(call.fd), call.offset, {}, {}});
      return;
    case FileCall::unlink:
      pending_.push_back({Kind::unlink, normalised(*call.path), 0, {}, {}});
      return;
    case FileCall::rename:
      pending_.push_back({Kind::rename, normalised(*call.to), 0, {}, normalised(*call.path)});
      return;
    // A new file that was written and synced has its bytes in stored_ with exists still false, so
    // it is lost unless its create is kept too.
    case FileCall::fsync: {  // the file's content reaches storage; its directory entry does not
      const std::string& path = path_of(call.fd);
      std::erase_if(pending_, [&](const PendingOperation& operation) {
        const bool content = operation.kind == Kind::write || operation.kind == Kind::truncate;
        if (operation.path != path || !content) return false;
        apply(operation, stored_, operation.bytes.size());
        return true;
      });
      return;
    }
    case FileCall::sync_directory_entry: {  // every entry of the directory reaches storage
      const std::string directory = directory_of(normalised(*call.path));
      std::erase_if(pending_, [&](const PendingOperation& operation) {
        const bool entry = operation.kind == Kind::create || operation.kind == Kind::unlink ||
                           operation.kind == Kind::rename;
        // For a rename, the directory compared is that of the new name.
        if (!entry || directory_of(operation.path) != directory) return false;
        apply(operation, stored_, 0);
        return true;
      });
      return;
    }
    default:
      return;
  }
}

// `kept` needs an entry for each pending operation. With torn_last, the last kept write loses its
// second half: of 5 bytes, 2 remain. Since the model itself is not changed, the same crash can be
// laid out again with another choice.
void CrashFileSystem::leave_on_disk(const std::vector<bool>& kept, bool torn_last) const {
  std::map<std::string, Stored> after = stored_;
  // One past the end means that no write was kept, and then nothing is torn.
  std::size_t last = pending_.size();
  for (std::size_t i = 0; i < pending_.size(); ++i)
    if (kept[i] && pending_[i].kind == PendingOperation::Kind::write) last = i;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!kept[i]) continue;
    const PendingOperation& operation = pending_[i];
    const std::size_t limit =
        torn_last && i == last ? operation.bytes.size() / 2 : operation.bytes.size();
    apply(operation, after, limit);
  }
  // Files the run touched are put back even where nothing is pending, because the real calls have
  // already changed them on disk.
  for (const auto& [path, file] : after) {
    if (file.exists)
      BbsDirectory::write_file(path, file.content);
    else
      std::filesystem::remove(path);
  }
}

}  // namespace tallix::test
