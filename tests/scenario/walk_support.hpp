// What the fault and break walks share: a FileSystem that records the calls the program makes
// on its files, the files rebuilt from such a record, and a session that uses every command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/faulty_file_system.hpp"
#include "support/forwarding_file_system.hpp"
#include "support/scripted_terminal.hpp"

namespace tallix::test {

// One call on a file, in the order the program made it.
struct TracedCall {
  FileCall call = FileCall::open;
  int nth = 0;              // among the calls of this operation, from 1, as FaultyFileSystem counts
  std::string file;         // the base name in capitals: HISTORY.DAT, RENEGADE.DAT, ERRORS.LOG
  std::string phase;        // the command under way
  bool creates = false;     // open: in a mode that may create the file
  std::size_t size = 0;     // pread, pwrite, write, read: the bytes asked for
  std::int64_t offset = 0;  // pread, pwrite: where; ftruncate: the new length
  std::vector<std::uint8_t> bytes;  // pwrite: what was written
};

// Passes every call on and records it; the name lookups (lstat, directory listings) only when
// asked to, as the editor's walks leave them out. A call on a path or an open file is named by
// that file, sync_directory_entry by the file whose entry it makes durable.
class RecordingFileSystem final : public ForwardingFileSystem {
 public:
  using Phase = std::function<std::string()>;
  using Observer = std::function<void(const TracedCall&)>;

  explicit RecordingFileSystem(FileSystem& real, Phase phase = {}, Observer observer = {})
      : ForwardingFileSystem(real), phase_(std::move(phase)), observer_(std::move(observer)) {}

  const std::vector<TracedCall>& calls() const { return calls_; }
  void record_lookups() { lookups_ = true; }

 protected:
  int before(SeamCall& call) override;
  void after(const SeamCall& call, std::int64_t result) override;

 private:
  // The name lookups are left out unless asked for.
  bool recorded(FileCall call) const;

  Phase phase_;
  Observer observer_;
  std::vector<TracedCall> calls_;
  std::map<int, int> per_call_;  // FileCall -> calls so far
  std::map<int, std::string> names_;
  bool lookups_ = false;
};

// The three files of a BBS directory as bytes; nullopt for a file that does not exist.
class FileImages {
 public:
  static constexpr std::size_t whole = std::numeric_limits<std::size_t>::max();

  // The files as they stand in the BBS directory at `root`.
  static FileImages of(const std::filesystem::path& root);

  // What the call changed, counting only the first `limit` bytes of a pwrite.
  void apply(const TracedCall& call, std::size_t limit = whole);

  std::optional<std::vector<std::uint8_t>> history, config, log;
  friend bool operator==(const FileImages&, const FileImages&) = default;

 private:
  std::optional<std::vector<std::uint8_t>>* image(const std::string& file);
};

// A script of keys in named steps, so that a call can be told by the command it serves.
class Session {
 public:
  // `typed` is one key per character; "\r" is Enter.
  Session& step(std::string name, std::string_view typed);
  // A break while the program waits for the next key.
  Session& brk(std::string name);

  KeyScript keys() const;
  std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
  const std::vector<std::string>& names() const { return names_; }
  // The step whose key was read last; "start-up" before the first key.
  std::string phase_after(std::size_t keys_read) const;
  // The first `steps` steps.
  Session first(std::size_t steps) const;

 private:
  Session& add(std::string name, std::vector<ScriptItem> items);

  std::vector<std::string> names_;
  std::vector<std::vector<ScriptItem>> items_;
  std::vector<std::size_t> ends_;  // one past each step's last item
};

// 20 days; start at the oldest, the next page, back, D of the oldest, I, E with all twelve
// fields, and Q with Y.
Session full_session();
inline constexpr int full_session_days = 20;

struct TracedRun {
  int status = -1;
  std::string standard_output;
  std::vector<TracedCall> calls;
  std::unique_ptr<ScriptedTerminal> terminal;
};

// Runs the program in the current directory with a recorder in front of the real files.
// `observer` sees each call as it returns and may raise a break on the terminal.
TracedRun run_traced(
    const Session& session,
    const std::function<void(const TracedCall&, ScriptedTerminal&)>& observer = {});

const char* call_name(FileCall call);

// How a TracedCall names the file of `path`.
std::string upper_base_name(const std::string& path);

}  // namespace tallix::test
