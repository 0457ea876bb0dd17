// ERRORS.LOG, written as a text file: lines end in CR LF, output goes through a 128-byte
// buffer, and the first failure within a line becomes a run-time error once the line is done.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/source_place.hpp"
#include "sys/file_system.hpp"

namespace tallix {

class ErrorLog {
 public:
  static constexpr std::size_t buffer_size = 128;

  explicit ErrorLog(FileSystem& files) : files_(files) {}
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  // Releases the file without writing out what the buffer still holds.
  ~ErrorLog();

  // Opens the log in the current directory for appending, or creates it when there is none.
  // A log that cannot be opened is no error yet: the first line written to it is.
  void open();
  void write_line(std::string_view text, SourcePlace where = SourcePlace::current());
  void write_out(SourcePlace where = SourcePlace::current());
  void close(SourcePlace where = SourcePlace::current());

 private:
  int open_for_append(const std::string& path);
  std::optional<std::int64_t> end_of_text(int fd);
  int create();
  bool open_for_output();
  void put(char character);
  void write_buffer();
  void make_durable();
  void raise_failure(SourcePlace where);

  FileSystem& files_;
  int fd_ = -1;
  std::int64_t position_ = 0;  // where the buffer goes when written out
  std::array<char, buffer_size> buffer_{};
  std::size_t used_ = 0;
  std::int16_t failure_ = 0;  // the first run-time error number since the last test
  bool created_ = false;      // the log was made by this run
};

}  // namespace tallix
