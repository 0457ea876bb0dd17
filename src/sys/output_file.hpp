// Output that either arrives whole or not at all: a file written under a temporary name in the
// directory of its final name and renamed onto that name once complete.
#pragma once

#include <cstddef>
#include <string>

#include "sys/file_system.hpp"

namespace tallix {

// Writes all of `size` bytes at the file's position, resuming after a partial write; 0, or the
// system error code of the failure.
int write_all(FileSystem& files, int fd, const char* data, std::size_t size);

class ReplacementFile {
 public:
  explicit ReplacementFile(FileSystem& files) : files_(files) {}
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // A file not committed is removed.
  ~ReplacementFile();

  // Creates the temporary file beside `path`; 0, or the system error code of the failure. A `path`
  // that exists and is no regular file (a device, a pipe) is written directly, never replaced.
  int create(const std::string& path);
  int fd() const { return fd_; }
  // Flushes the file to the disk, renames it onto its final name and makes the rename durable;
  // 0, or the system error code.
  int commit();
  // Whether commit got as far as the rename: the new file stands under the name, even where
  // making that durable then failed.
  bool renamed() const { return renamed_; }

 private:
  FileSystem& files_;
  std::string path_;
  std::string temporary_;  // empty when writing `path` directly
  int fd_ = -1;
  bool renamed_ = false;
};

// The name, beside `final_name` in its directory, of the temporary file for `final_name` (a
// name without its directory): of this process and its `attempt`, so that no other run uses it
// at the same time.
std::string temporary_name(const std::string& final_name, unsigned long process, int attempt);

// This process's number (a call of each platform's own).
unsigned long process_id();

// Whether a rename may replace a file that this process holds open: on POSIX the name moves and
// the open file lives on unnamed; Windows refuses while any handle of the file is open.
bool rename_replaces_open_file();

// Whether both paths exist and name the same file, links followed.
bool same_file(FileSystem& files, const std::string& a, const std::string& b);

// Puts the null device in place of a closed standard input, output or error, so that no file
// opened later takes one of their numbers and receives what was meant for the terminal.
void hold_standard_streams(FileSystem& files);

}  // namespace tallix
