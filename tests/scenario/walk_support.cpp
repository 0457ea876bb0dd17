/*
 * Records the file operations of an editor run, labels each with the script step being typed at
 * the time, and rebuilds file contents from the record. run_traced joins the parts: Session
 * supplies the keys, RecordingFileSystem notes a call in before() and completes the entry in
 * after(), and the number of keys left on the terminal picks the step name. FileImages starts from
 * a snapshot of the directory, and applying the calls to it in order replays the changes, with a
 * pwrite cut short where wanted. Entries find their image by the capitalised base name.
 */
#include "scenario/walk_support.hpp"

#include <algorithm>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"

namespace tallix::test {

std::string upper_base_name(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  // Only ASCII letters change, whatever the locale, so DATA/history.dat becomes HISTORY.DAT.
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

namespace {

std::optional<std::vector<std::uint8_t>> image_of(const std::filesystem::path& path) {
  // A missing file gives nullopt and an empty one an empty vector, so comparing images tells the
  // two apart.
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return BbsDirectory::read_file(path);
}

}  // namespace

bool RecordingFileSystem::recorded(FileCall call) const {
  return lookups_ || (call != FileCall::lstat && call != FileCall::list_directory);
}

// A rename is named by the temporary file it moves; holding a standard stream by no file.
int RecordingFileSystem::before(SeamCall& call) {
  if (!recorded(call.kind)) return 0;
  TracedCall traced;
  traced.call = call.kind;
  // The map makes a missing count as 0, so the first call of a kind is number 1; calls left out of
  // the record are not counted.
  traced.nth = ++per_call_[static_cast<int>(call.kind)];
  if (call.path != nullptr)
    traced.file = upper_base_name(*call.path);
  else if (const auto found = names_.find(call.fd);
           found != names_.end() && call.kind != FileCall::hold_standard_stream)
    traced.file = found->second;
  if (phase_) traced.phase = phase_();
  traced.creates = call.kind == FileCall::open &&
                   (call.mode == OpenMode::create || call.mode == OpenMode::create_new);
  traced.size = call.size;
  if (call.kind == FileCall::pread || call.kind == FileCall::pwrite ||
      call.kind == FileCall::ftruncate)
    traced.offset = call.offset;
  // The name was looked up above, so the close itself still has it; the system may give the number
  // to another file next, which must not inherit it.
  if (call.kind == FileCall::close) names_.erase(call.fd);
  // Entered before the result is known; after() completes calls_.back(), so no other recorded call
  // may come between the two.
  calls_.push_back(std::move(traced));
  return 0;
}

void RecordingFileSystem::after(const SeamCall& call, std::int64_t result) {
  if (!recorded(call.kind)) return;
  TracedCall& traced = calls_.back();
  if (call.kind == FileCall::open && result >= 0) names_[static_cast<int>(result)] = traced.file;
  // A short write keeps just the bytes taken: with 8 asked for and a result of 5, size stays 8 and
  // bytes holds 5.
  if (call.kind == FileCall::pwrite && result > 0) {
    const auto* bytes = static_cast<const std::uint8_t*>(call.bytes);
    traced.bytes.assign(bytes, bytes + result);
  }
  if (observer_) observer_(traced);
}

FileImages FileImages::of(const std::filesystem::path& root) {
  FileImages images;
  images.history = image_of(root / "DATA" / "HISTORY.DAT");
  images.config = image_of(root / "RENEGADE.DAT");
  images.log = image_of(root / "ERRORS.LOG");
  return images;
}

std::optional<std::vector<std::uint8_t>>* FileImages::image(const std::string& file) {
  if (file == "HISTORY.DAT") return &history;
  if (file == "RENEGADE.DAT") return &config;
  if (file == "ERRORS.LOG") return &log;
  return nullptr;
}

// Calls on other files change nothing. A pwrite or ftruncate needs an image that exists, since
// value() throws on nullopt, so the open that creates the file has to be applied first.
void FileImages::apply(const TracedCall& call, std::size_t limit) {
  std::optional<std::vector<std::uint8_t>>* target = image(call.file);
  if (target == nullptr) return;
  switch (call.call) {
    case FileCall::open:
      if (call.creates && !*target) *target = std::vector<std::uint8_t>{};
      break;
    case FileCall::pwrite: {
      std::vector<std::uint8_t>& bytes = target->value();
      const std::size_t count = std::min(limit, call.bytes.size());
      const auto at = static_cast<std::size_t>(call.offset);
      // A write past the end fills the gap with zeros. With 10 bytes held, 4 written at 8 and a
      // limit of 3, the image grows to 11 and the fourth byte is dropped.
      if (bytes.size() < at + count) bytes.resize(at + count);
      std::copy_n(call.bytes.begin(), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    }
    case FileCall::ftruncate:
      target->value().resize(static_cast<std::size_t>(call.offset));
      break;
    default:
      break;
  }
}

Session& Session::add(std::string name, std::vector<ScriptItem> items) {
  // Must come before items is moved from; size() still gives the end of the previous step here.
  // Steps of 1, 1, 1 and 4 keys give the ends 1, 2, 3 and 7.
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
      if (item.is_break)
        keys.brk();
      else if (item.key.code == 0)
        keys.extended(item.key.scan);
      else
        keys.key(item.key.code);
    }
  return keys;
}

std::string Session::phase_after(std::size_t keys_read) const {
  if (keys_read == 0) return "start-up";
  // The first end not below keys_read belongs to the step of the last key read: with ends 1, 2, 3
  // and 7, three keys read is still the third step and four is the fourth.
  for (std::size_t i = 0; i < ends_.size(); ++i)
    if (keys_read <= ends_[i]) return names_[i];
  return "after the script";
}

Session Session::first(std::size_t steps) const {
  Session part;
  // add() works out the ends anew, and asking for more steps than there are gives the whole
  // session.
  for (std::size_t i = 0; i < steps && i < names_.size(); ++i) part.add(names_[i], items_[i]);
  return part;
}

Session full_session() {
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
  auto made = std::make_unique<ScriptedTerminal>(session.keys());
  // Moving the pointer into run_editor leaves the object where it is, so the callbacks can use
  // this reference during the run.
  ScriptedTerminal& terminal = *made;
  PlatformFileSystem posix;
  RecordingFileSystem recorder(
      posix, [&] { return session.phase_after(session.size() - terminal.keys_left()); },
      [&](const TracedCall& call) {
        if (observer) observer(call, terminal);
      });
  RunResult run = run_editor(std::move(made), {.files = &recorder});
  return {run.status, std::move(run.standard_output), recorder.calls(), std::move(run.terminal)};
}

// Without a default case, compilers that check switches over enums can report an enumerator that
// has no name here; "?" answers a value outside the list.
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
  return "?";
}

}  // namespace tallix::test
