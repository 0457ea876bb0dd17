/*
 * Feeds a stream buffer from a file descriptor through one fixed buffer, so that a parser can pull
 * characters while callers peek ahead. Reads go through fill(), which moves the unread bytes to
 * the front and appends new ones; underflow(), waiting() and first_character() call it. Peeking
 * consumes nothing, so a byte-order mark must be skipped before the first character is looked at.
 */
#include "cli/input_file.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "cli/exit_status.hpp"
#include "sys/platform_paths.hpp"
#include "sys/system_error.hpp"

namespace tallix {

InputFile::InputFile(FileSystem& files, const std::string& path)
    : files_(files), name_(path == "-" ? "standard input" : shown_path(path)) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  if (path == "-") return;
  fd_ = files_.open(path, OpenMode::read_only);
  if (fd_ < 0) fail(exit_status::no_input, last_system_error());
  own_ = true;
}

InputFile::~InputFile() {
  if (own_) files_.close(fd_);
}

void InputFile::fail(int status, int error) const {
  throw CommandFailure(status, name_ + ": " + system_error_text(error));
}

// `count` must not exceed the buffer's size, as waiting() ensures: with the buffer full, the read
// would ask for 0 bytes and its 0 would pass for the end. A short read is repeated: with 3 bytes
// wanted and 1 got, it reads again.
void InputFile::fill(std::size_t count) {
  const std::size_t waiting = static_cast<std::size_t>(egptr() - gptr());
  std::memmove(buffer_.data(), gptr(), waiting);
  std::size_t held = waiting;
  while (held < count && !ended_) {
    const std::int64_t got = files_.read(fd_, buffer_.data() + held, buffer_.size() - held);
    if (got < 0) fail(exit_status::io_error, last_system_error());
    if (got == 0) ended_ = true;
    held += static_cast<std::size_t>(got);
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + held);
}

InputFile::int_type InputFile::underflow() {
  if (gptr() == egptr()) fill(1);
  return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

// The view points into the buffer and holds until the next fill(), which moves the bytes.
std::string_view InputFile::waiting(std::size_t count) {
  fill(std::min(count, buffer_.size()));
  return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
}

void InputFile::skip_byte_order_mark() {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (waiting(mark.size()).starts_with(mark)) gbump(static_cast<int>(mark.size()));
}

char InputFile::first_character() {
  if (gptr() == egptr()) fill(1);
  const char* found = std::find_if(
      gptr(), egptr(), [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
  return found == egptr() ? 0 : *found;
}

}  // namespace tallix
