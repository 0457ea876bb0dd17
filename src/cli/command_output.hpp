// Where a command writes: standard output, or with -o a file that appears whole, under its
// name, only once the command has succeeded.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "sys/output_file.hpp"

namespace tallix {

// A stream buffer over an open file of the file seam that keeps the first write error.
class DescriptorBuffer final : public std::streambuf {
 public:
  DescriptorBuffer(FileSystem& files, int fd) : files_(files), fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  ~DescriptorBuffer() override { drain(); }
  // 0, or the system error code of the first failed write.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain();

  FileSystem& files_;
  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Flushes `out`; a failure is an I/O error naming `name`, with the reason when `out` writes to a
// descriptor.
void finish_stream(std::ostream& out, const std::string& name);

class CommandOutput {
 public:
  // `path` empty or "-": `standard_output`; else a new file at `path`.
  CommandOutput(std::ostream& standard_output, FileSystem& files, const std::string& path);

  std::ostream& stream() { return file_ ? *file_stream_ : standard_output_; }
  // Completes the output: the file is renamed into place. Without it the file never appears.
  void finish();

 private:
  std::ostream& standard_output_;
  std::string path_;
  std::unique_ptr<ReplacementFile> file_;
  std::unique_ptr<DescriptorBuffer> file_buffer_;
  std::unique_ptr<std::ostream> file_stream_;
};

}  // namespace tallix
