/*
 * Runs the program on a scripted session, records the file calls it makes and can replay those
 * calls on copies of its files held in memory. A Session names groups of keys as steps;
 * run_traced() feeds them to a terminal and puts a RecordingFileSystem between the program and the
 * real files. Each recorded call is entered with the step it fell in, forwarded, and then passed
 * to done(), so an observer sees it once its effect is in place. FileImages takes the data files
 * as they are on disk, and apply() carries one recorded call over to them, in full or cut short.
 */
#include "scenario/walk_support.hpp"

#include <algorithm>

#include "app/program.hpp"
#include "support/bbs_directory.hpp"
#include "support/run_program.hpp"

namespace tallix::test {

// Gives a file one name however its path is written: "DATA/history.dat" becomes "HISTORY.DAT".
// Only a to z are changed, so the result does not depend on the locale.
std::string upper_base_name(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

namespace {

// A missing file gives no value, which keeps it apart from a file that exists and is empty.
std::optional<std::vector<std::uint8_t>> image_of(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return BbsDirectory::read_file(path);
}

}  // namespace

// Makes the entry before the call is forwarded, so the phase is the one in which the call began.
// The result refers to the entry inside calls_, and what callers set afterwards lands in the
// record itself. A descriptor not in names_, such as -1, leaves the file name empty.
TracedCall& RecordingFileSystem::record(FileCall call, int fd) {
  TracedCall traced;
  traced.call = call;
  traced.nth = ++per_call_[static_cast<int>(call)];
  if (const auto found = names_.find(fd); found != names_.end()) traced.file = found->second;
  if (phase_) traced.phase = phase_();
  calls_.push_back(std::move(traced));
  return calls_.back();
}

// The common path for calls that need no more than a name and a size; those that also keep an
// offset, bytes or a create flag are written out on their own. A path, when given, names the file
// in place of the descriptor. done() must come after forward(), or the observer would look at
// files the call has not touched yet.
template <typename Forward>
auto RecordingFileSystem::traced(FileCall call, int fd, const std::string* path, Forward forward,
                                 std::size_t size) {
  TracedCall& traced = record(call, fd);
  if (path != nullptr) traced.file = upper_base_name(*path);
  traced.size = size;
  const auto result = forward();
  done(traced);
  return result;
}

int RecordingFileSystem::open(const std::string& path, OpenMode mode) {
  TracedCall& traced = record(FileCall::open, -1);
  traced.file = upper_base_name(path);
  // Set from the mode alone, so an attempt to create that fails is marked too.
  traced.creates = mode == OpenMode::create || mode == OpenMode::create_new;
  const int fd = ForwardingFileSystem::open(path, mode);
  // Only a successful open has a descriptor to remember. Later calls carry just the number, and
  // this is where record() finds their file name.
  if (fd >= 0) names_[fd] = traced.file;
  done(traced);
  return fd;
}

std::int64_t RecordingFileSystem::pread(int fd, void* buffer, std::size_t size,
                                        std::int64_t offset) {
  TracedCall& traced = record(FileCall::pread, fd);
  // The size asked for, which can be more than the number of bytes read.
  traced.size = size;
  traced.offset = offset;
  const std::int64_t got = ForwardingFileSystem::pread(fd, buffer, size, offset);
  done(traced);
  return got;
}

std::int64_t RecordingFileSystem::pwrite(int fd, const void* buffer, std::size_t size,
                                         std::int64_t offset) {
  TracedCall& traced = record(FileCall::pwrite, fd);
  traced.size = size;
  traced.offset = offset;
  const std::int64_t put = ForwardingFileSystem::pwrite(fd, buffer, size, offset);
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  // Keeps only what reached the file: if 45 bytes were asked for and 20 written, size is 45 and
  // bytes holds 20. A failed write leaves bytes empty. The copy is needed because the buffer
  // belongs to the caller and may be reused.
  if (put > 0) traced.bytes.assign(bytes, bytes + put);
  done(traced);
  return put;
}

int RecordingFileSystem::fstat(int fd, FileStatus& status) {
  return traced(FileCall::fstat, fd, nullptr,
                [&] { return ForwardingFileSystem::fstat(fd, status); });
}

int RecordingFileSystem::ftruncate(int fd, std::int64_t length) {
  TracedCall& traced = record(FileCall::ftruncate, fd);
  // The new length goes into the offset field, where FileImages::apply() looks for it.
  traced.offset = length;
  const int result = ForwardingFileSystem::ftruncate(fd, length);
  done(traced);
  return result;
}

int RecordingFileSystem::close(int fd) {
  TracedCall& traced = record(FileCall::close, fd);
  // record() has already copied the name into the entry, so it can be dropped here. It has to go,
  // since the system may give the same number to another file.
  names_.erase(fd);
  const int result = ForwardingFileSystem::close(fd);
  done(traced);
  return result;
}

int RecordingFileSystem::fsync(int fd) {
  return traced(FileCall::fsync, fd, nullptr, [&] { return ForwardingFileSystem::fsync(fd); });
}

int RecordingFileSystem::lock(int fd) {
  return traced(FileCall::lock, fd, nullptr, [&] { return ForwardingFileSystem::lock(fd); });
}

int RecordingFileSystem::unlink(const std::string& path) {
  return traced(FileCall::unlink, -1, &path, [&] { return ForwardingFileSystem::unlink(path); });
}

int RecordingFileSystem::sync_directory_entry(const std::string& path) {
  return traced(FileCall::sync_directory_entry, -1, &path,
                [&] { return ForwardingFileSystem::sync_directory_entry(path); });
}

int RecordingFileSystem::lstat(const std::string& path, FileStatus& status) {
  // With lookups off, these calls are forwarded without a trace, so they neither appear in the
  // list nor add to the count of their kind.
  if (!lookups_) return ForwardingFileSystem::lstat(path, status);
  return traced(FileCall::lstat, -1, &path,
                [&] { return ForwardingFileSystem::lstat(path, status); });
}

std::optional<std::vector<std::string>> RecordingFileSystem::list_directory(
    const std::string& path) {
  if (!lookups_) return ForwardingFileSystem::list_directory(path);
  return traced(FileCall::list_directory, -1, &path,
                [&] { return ForwardingFileSystem::list_directory(path); });
}

// Keeps the size but not the bytes, so unlike pwrite this call cannot be replayed, and
// FileImages::apply() passes over it.
std::int64_t RecordingFileSystem::write(int fd, const void* buffer, std::size_t size) {
  return traced(
      FileCall::write, fd, nullptr, [&] { return ForwardingFileSystem::write(fd, buffer, size); },
      size);
}

std::int64_t RecordingFileSystem::read(int fd, void* buffer, std::size_t size) {
  return traced(
      FileCall::read, fd, nullptr, [&] { return ForwardingFileSystem::read(fd, buffer, size); },
      size);
}

int RecordingFileSystem::stat(const std::string& path, FileStatus& status) {
  return traced(FileCall::stat, -1, &path,
                [&] { return ForwardingFileSystem::stat(path, status); });
}

std::optional<std::string> RecordingFileSystem::final_path(const std::string& path) {
  return traced(FileCall::final_path, -1, &path,
                [&] { return ForwardingFileSystem::final_path(path); });
}

int RecordingFileSystem::set_permissions(int fd, std::uint32_t permissions) {
  return traced(FileCall::set_permissions, fd, nullptr,
                [&] { return ForwardingFileSystem::set_permissions(fd, permissions); });
}

// Named by the temporary file it moves.
int RecordingFileSystem::rename(const std::string& from, const std::string& to) {
  return traced(FileCall::rename, -1, &from,
                [&] { return ForwardingFileSystem::rename(from, to); });
}

int RecordingFileSystem::change_directory(const std::string& path) {
  return traced(FileCall::change_directory, -1, &path,
                [&] { return ForwardingFileSystem::change_directory(path); });
}

int RecordingFileSystem::hold_standard_stream(int fd) {
  // The descriptor is recorded as -1, so the entry has no file name.
  return traced(FileCall::hold_standard_stream, -1, nullptr,
                [&] { return ForwardingFileSystem::hold_standard_stream(fd); });
}

FileImages FileImages::of(const std::filesystem::path& root) {
  FileImages images;
  images.history = image_of(root / "DATA" / "HISTORY.DAT");
  images.config = image_of(root / "RENEGADE.DAT");
  images.log = image_of(root / "ERRORS.LOG");
  return images;
}

// Returns a pointer to the optional itself, so that apply() can also bring a missing file into
// being. Null means a file that is not followed.
std::optional<std::vector<std::uint8_t>>* FileImages::image(const std::string& file) {
  if (file == "HISTORY.DAT") return &history;
  if (file == "RENEGADE.DAT") return &config;
  if (file == "ERRORS.LOG") return &log;
  return nullptr;
}

// Calls must be applied in the order they were recorded, starting from images taken before the
// run. The limit caps the bytes taken from a pwrite and so can stand for a write that stopped
// halfway; it has no effect on other calls.
void FileImages::apply(const TracedCall& call, std::size_t limit) {
  std::optional<std::vector<std::uint8_t>>* target = image(call.file);
  if (target == nullptr) return;
  switch (call.call) {
    case FileCall::open:
      // Opening for creation makes an empty file only where there was none; an existing image
      // keeps its contents.
      if (call.creates && !*target) *target = std::vector<std::uint8_t>{};
      break;
    case FileCall::pwrite: {
      // value() throws if the file does not exist in the images, so a write that has no file fails
      // loudly instead of inventing one.
      std::vector<std::uint8_t>& bytes = target->value();
      const std::size_t count = std::min(limit, call.bytes.size());
      const auto at = static_cast<std::size_t>(call.offset);
      // Grows the image but never shrinks it, and fills any gap with zeros. For 45 bytes at offset
      // 90 the image becomes at least 135 bytes long; with a limit of 10, at least 100.
      if (bytes.size() < at + count) bytes.resize(at + count);
      std::copy_n(call.bytes.begin(), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    }
    case FileCall::ftruncate:
      // Cuts the image or, for a greater length, extends it with zeros.
      target->value().resize(static_cast<std::size_t>(call.offset));
      break;
    default:
      break;
  }
}

Session& Session::add(std::string name, std::vector<ScriptItem> items) {
  // The running total of keys up to the end of this step, taken before the items are stored or
  // moved away. Steps of one, one and four keys end at 1, 2 and 6.
  ends_.push_back(size() + items.size());
  names_.push_back(std::move(name));
  items_.push_back(std::move(items));
  return *this;
}

Session& Session::step(std::string name, std::string_view typed) {
  return add(std::move(name), KeyScript().text(typed).items());
}

Session& Session::brk(std::string name) {
  return add(std::move(name), KeyScript().brk().items());
}

KeyScript Session::keys() const {
  KeyScript keys;
  for (const std::vector<ScriptItem>& items : items_)
    for (const ScriptItem& item : items) {
      // A break is tested for first, as it is not a key. A key code of zero marks an extended key,
      // which is known by its scan code.
      if (item.is_break)
        keys.brk();
      else if (item.key.code == 0)
        keys.extended(item.key.scan);
      else
        keys.key(item.key.code);
    }
  return keys;
}

// Work done after a key is read belongs to that key's step until the next key is read. In
// full_session() the first steps end at 1, 2, 3 and 7, so 4 to 7 keys read all give "D", and the
// moves of the delete, which follow its Enter, are counted there.
std::string Session::phase_after(std::size_t keys_read) const {
  if (keys_read == 0) return "start-up";
  for (std::size_t i = 0; i < ends_.size(); ++i)
    if (keys_read <= ends_[i]) return names_[i];
  return "after the script";
}

Session Session::first(std::size_t steps) const {
  Session part;
  // Goes through add() so that the totals are built anew. Asking for more steps than there are
  // gives the whole session.
  for (std::size_t i = 0; i < steps && i < names_.size(); ++i) part.add(names_[i], items_[i]);
  return part;
}

Session full_session() {
  // Picks day 3, then answers twelve prompts with an entry and Enter. Among the entries are a
  // negative number and 70000, which is more than 16 bits can hold.
  std::string edit = "e3\r";
  for (const char* entry :
       {"07/04/97", "720", "31", "4", "55", "6", "2", "1", "8", "-5", "9", "70000"})
    edit += std::string(entry) + "\r";
  return Session()
      .step("first page", "\r")
      .step("next page", "\r")
      .step("previous page", "p")
      .step("D", "d19\r")
      .step("I", "i5\r")
      .step("E", edit)
      .step("Q with Y", "qy");
}

TracedRun run_traced(const Session& session,
                     const std::function<void(const TracedCall&, ScriptedTerminal&)>& observer) {
  TracedRun run;
  // Held by the result, so that the caller can still examine the screens and remaining keys after
  // the run, and the reference below stays good.
  run.terminal = std::make_unique<ScriptedTerminal>(session.keys());
  ScriptedTerminal& terminal = *run.terminal;
  PlatformFileSystem posix;
  RecordingFileSystem recorder(
      posix, [&] { return session.phase_after(session.size() - terminal.keys_left()); },
      [&](const TracedCall& call) {
        if (observer) observer(call, terminal);
      });
  FixedClock clock;
  run.status = run_tallix(terminal, recorder, clock,
                          [&](std::string_view text) { run.standard_output += text; });
  // The recorder ends with this function, so its calls are handed over to the result first.
  run.calls = recorder.calls();
  return run;
}

const char* call_name(FileCall call) {
  switch (call) {
    case FileCall::open:
      return "open";
    case FileCall::pread:
      return "pread";
    case FileCall::pwrite:
      return "pwrite";
    case FileCall::fstat:
      return "fstat";
    case FileCall::ftruncate:
      return "ftruncate";
    case FileCall::close:
      return "close";
    case FileCall::lstat:
      return "lstat";
    case FileCall::list_directory:
      return "list_directory";
    case FileCall::fsync:
      return "fsync";
    case FileCall::lock:
      return "lock";
    case FileCall::unlink:
      return "unlink";
    case FileCall::sync_directory_entry:
      return "sync_directory_entry";
    case FileCall::write:
      return "write";
    case FileCall::read:
      return "read";
    case FileCall::stat:
      return "stat";
    case FileCall::final_path:
      return "final_path";
    case FileCall::set_permissions:
      return "set_permissions";
    case FileCall::rename:
      return "rename";
    case FileCall::change_directory:
      return "change_directory";
    case FileCall::hold_standard_stream:
      return "hold_standard_stream";
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets a
  // compiler warn when a new kind of call is not listed.
  return "?";
}

}  // namespace tallix::test
