#include "exitlog/error_log.hpp"

#include <algorithm>
#include <utility>

#include "files/bbs_files.hpp"
#include "runtime/program_end.hpp"
#include "sys/os_error.hpp"
#include "sys/system_error.hpp"

namespace tallix {

namespace {

constexpr int open_attempts = 15;
constexpr char end_of_file = 26;
constexpr std::int16_t disk_write_error = 101;
constexpr std::int16_t not_open_for_output = 105;

// Any directory entry of the name counts, whatever its type: a subdirectory too.
bool FileExists(FileSystem& files, const std::string& name) {
  FileStatus status;
  return files.lstat(name, status) == 0;
}

// Tries back to back, without a pause, until one attempt yields a descriptor.
template <typename Attempt>
int first_success(Attempt attempt) {
  int fd = -1;
  for (int counter = 1; fd < 0 && counter <= open_attempts; ++counter) fd = attempt();
  return fd;
}

}  // namespace

ErrorLog::~ErrorLog() {
  if (fd_ >= 0) files_.close(fd_);
}

// An existing log that cannot be opened is never replaced: the second test still finds it.
void ErrorLog::open() {
  const std::string bound = error_log_location(files_);
  if (FileExists(files_, bound)) fd_ = first_success([&] { return open_for_append(bound); });
  if (fd_ < 0 && !FileExists(files_, bound)) fd_ = first_success([this] { return create(); });
}

int ErrorLog::open_for_append(const std::string& path) {
  const int fd = files_.open(path, OpenMode::read_write);
  if (fd < 0) return -1;
  const std::optional<std::int64_t> end = end_of_text(fd);
  if (!end) {
    files_.close(fd);
    return -1;
  }
  position_ = *end;
  return fd;
}

// An end-of-file character within the last 128 bytes ends the text: the file is cut at the
// first one there. The tail is read through the still empty output buffer.
std::optional<std::int64_t> ErrorLog::end_of_text(int fd) {
  FileStatus status;
  if (files_.fstat(fd, status) != 0) return std::nullopt;
  const std::int64_t start =
      std::max<std::int64_t>(status.size - static_cast<std::int64_t>(buffer_size), 0);
  const auto length = static_cast<std::size_t>(status.size - start);
  if (files_.pread(fd, buffer_.data(), length, start) != static_cast<std::int64_t>(length))
    return std::nullopt;
  const auto tail_end = buffer_.begin() + static_cast<std::ptrdiff_t>(length);
  const auto cut = std::find(buffer_.begin(), tail_end, end_of_file);
  if (cut == tail_end) return status.size;
  const std::int64_t end = start + (cut - buffer_.begin());
  if (files_.ftruncate(fd, end) != 0) return std::nullopt;
  return end;
}

// Made new only: a log that has appeared meanwhile is not truncated.
int ErrorLog::create() {
  position_ = 0;
  const int fd = files_.open(error_log_name, OpenMode::create_new);
  created_ = fd >= 0;
  return fd;
}

void ErrorLog::write_line(std::string_view text, SourcePlace where) {
  for (char character : text) put(character);
  put('\r');
  put('\n');
  raise_failure(where);
}

void ErrorLog::write_out(SourcePlace where) {
  if (open_for_output()) {
    write_buffer();
    make_durable();
  }
  raise_failure(where);
}

// The entry is to outlive a power cut that follows the end of the run: its text, and the name
// of a log made for it. A failure here is one of the log's write.
void ErrorLog::make_durable() {
  if (failure_ != 0) return;
  if (files_.fsync(fd_) != 0 || (created_ && files_.sync_directory_entry(error_log_name) != 0))
    failure_ = run_time_error_number(last_system_error(), FileOperation::write);
}

void ErrorLog::close(SourcePlace where) {
  if (open_for_output() && files_.close(std::exchange(fd_, -1)) != 0)
    failure_ = run_time_error_number(last_system_error(), FileOperation::close);
  raise_failure(where);
}

bool ErrorLog::open_for_output() {
  if (fd_ < 0) failure_ = not_open_for_output;
  return fd_ >= 0;
}

// After a failure the rest of the line is dropped, so the first failure is the one reported.
void ErrorLog::put(char character) {
  if (failure_ != 0 || !open_for_output()) return;
  buffer_[used_++] = character;
  if (used_ == buffer_size) write_buffer();
}

void ErrorLog::write_buffer() {
  if (used_ == 0) return;
  const std::int64_t written = files_.pwrite(fd_, buffer_.data(), used_, position_);
  if (written < 0)
    failure_ = run_time_error_number(last_system_error(), FileOperation::write);
  else if (static_cast<std::size_t>(written) < used_)
    failure_ = disk_write_error;
  else
    position_ += written;
  used_ = 0;
}

void ErrorLog::raise_failure(SourcePlace where) {
  if (failure_ != 0) run_time_error(std::exchange(failure_, 0), where);
}

}  // namespace tallix
