// The whole program on random RENEGADE.DAT and HISTORY.DAT bytes and a few keys, in one
// temporary BBS directory that every input starts from empty.
//
// Input, in order:
//   form      250 to 254: one of the odd RENEGADE.DAT files below; else one whole record
//   length    the data path's length byte, 0 to 255, whatever characters follow
//   path      up to `length` bytes, the characters of the data path
//   history   two bytes little-endian, then that many bytes of HISTORY.DAT (as many as remain)
//   keys      the rest, at most 64; a 0 is an extended key whose scan code is the next byte
// HISTORY.DAT goes both to DATA/ and to the directory itself, so that "DATA\" and the empty
// data path both find it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_record.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/forwarding_file_system.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace {

using tallix::test::BbsDirectory;

constexpr std::size_t most_keys = 64;

// The program may only reach files inside the temporary directory: a random data path must
// not open some other history on this machine.
class ConfinedFileSystem final : public tallix::test::ForwardingFileSystem {
 public:
  explicit ConfinedFileSystem(tallix::FileSystem& real) : ForwardingFileSystem(real) {}

  int open(const std::string& path, tallix::OpenMode mode) override {
    return inside(path) ? ForwardingFileSystem::open(path, mode) : refuse();
  }
  int lstat(const std::string& path, tallix::FileStatus& status) override {
    return inside(path) ? ForwardingFileSystem::lstat(path, status) : refuse();
  }
  std::optional<std::vector<std::string>> list_directory(const std::string& path) override {
    if (!inside(path)) {
      refuse();
      return std::nullopt;
    }
    return ForwardingFileSystem::list_directory(path);
  }
  int unlink(const std::string& path) override {
    return inside(path) ? ForwardingFileSystem::unlink(path) : refuse();
  }
  int sync_directory_entry(const std::string& path) override {
    return inside(path) ? ForwardingFileSystem::sync_directory_entry(path) : refuse();
  }
  int stat(const std::string& path, tallix::FileStatus& status) override {
    return inside(path) ? ForwardingFileSystem::stat(path, status) : refuse();
  }
  std::optional<std::string> final_path(const std::string& path) override {
    if (!inside(path)) {
      refuse();
      return std::nullopt;
    }
    return ForwardingFileSystem::final_path(path);
  }
  int rename(const std::string& from, const std::string& to) override {
    return inside(from) && inside(to) ? ForwardingFileSystem::rename(from, to) : refuse();
  }
  int change_directory(const std::string& path) override {
    return inside(path) ? ForwardingFileSystem::change_directory(path) : refuse();
  }

 private:
  // Relative and without "..", as far as the system call sees it (up to the first NUL).
  static bool inside(const std::string& path) {
    const std::string_view seen(path.c_str());
    if (seen.starts_with('/')) return false;
    std::size_t start = 0;
    while (start <= seen.size()) {
      const std::size_t end = std::min(seen.find('/', start), seen.size());
      if (seen.substr(start, end - start) == "..") return false;
      start = end + 1;
    }
    return true;
  }
  static int refuse() {
    tallix::set_last_system_error(tallix::test::system_errors::access_denied);
    return -1;
  }
};

// One directory for the whole fuzzing run, emptied before every input. The process works in it
// only while an input runs: libFuzzer reads and writes its corpus by relative paths too.
class Sandbox {
 public:
  Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallix-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
  }
  ~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Empties the directory and works in it until leave().
  void enter() {
    for (const auto& entry : std::filesystem::directory_iterator(root_))
      std::filesystem::remove_all(entry.path());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void leave() const { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::vector<std::uint8_t> bytes(std::size_t wanted) {
    const std::size_t count = std::min(wanted, size_ - at_);
    std::vector<std::uint8_t> taken(data_ + at_, data_ + at_ + count);
    at_ += count;
    return taken;
  }
  bool done() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// RENEGADE.DAT: a whole record with the data path at its start, or, for forms 250 to 254,
// none at all or one that is too short or too long.
std::optional<std::vector<std::uint8_t>> config_file(std::uint8_t form,
                                                     const std::vector<std::uint8_t>& path_field) {
  constexpr std::size_t whole = tallix::ConfigRecord::size;
  std::vector<std::uint8_t> bytes(whole);
  for (std::size_t i = 0; i < whole; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  std::copy(path_field.begin(), path_field.end(), bytes.begin());
  switch (form) {
    case 250:
      return std::nullopt;
    case 251:
      bytes.clear();
      break;
    case 252:
      bytes.resize(1 + path_field.size() / 2);
      break;
    case 253:
      bytes.resize(whole - 1);
      break;
    case 254:
      bytes.resize(whole + 1, 0);
      break;
    default:
      break;
  }
  return bytes;
}

bool known_status(int status) {
  return status == 0 || status == 255 || (status >= 1 && status <= 106) ||
         (status >= 150 && status <= 162) || (status >= 200 && status <= 207);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Sandbox sandbox;
  static tallix::PlatformFileSystem real;
  static ConfinedFileSystem files(real);

  Input input(data, size);
  const std::uint8_t form = input.byte();
  const std::uint8_t path_length = input.byte();
  std::vector<std::uint8_t> path_field{path_length};
  const std::vector<std::uint8_t> path = input.bytes(path_length);
  path_field.insert(path_field.end(), path.begin(), path.end());
  const std::size_t history_size = input.byte() | std::size_t{input.byte()} << 8;
  const std::vector<std::uint8_t> history = input.bytes(history_size);

  tallix::test::KeyScript keys;
  for (std::size_t count = 0; count < most_keys && !input.done(); ++count) {
    const std::uint8_t code = input.byte();
    if (code == 0) {
      keys.extended(input.byte());
    } else {
      keys.key(code);
    }
  }

  sandbox.enter();
  if (const auto config = config_file(form, path_field))
    BbsDirectory::write_file("RENEGADE.DAT", *config);
  std::filesystem::create_directory("DATA");
  BbsDirectory::write_file("DATA/HISTORY.DAT", history);
  BbsDirectory::write_file("HISTORY.DAT", history);

  const tallix::test::RunResult run = tallix::test::run_editor(keys, {.files = &files});
  sandbox.leave();
  if (!known_status(run.status)) {
    std::fprintf(stderr, "unexpected exit status %d\n", run.status);
    std::abort();
  }
  const tallix::Screen& screen = run.screen;
  if (screen.cursor_column() < 1 || screen.cursor_column() > tallix::Screen::columns ||
      screen.cursor_row() < 1 || screen.cursor_row() > tallix::Screen::rows) {
    std::fprintf(stderr, "cursor off the screen\n");
    std::abort();
  }
  return 0;
}
