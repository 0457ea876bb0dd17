// The file a command reads its rows from, or standard input for "-": read in chunks through the
// file seam, as a stream buffer, so that no input is held whole.
#pragma once

#include <array>
#include <streambuf>
#include <string>
#include <string_view>

#include "sys/file_system.hpp"

namespace tallix {

class InputFile final : public std::streambuf {
 public:
  // Opens the file; a CommandFailure naming it where it cannot be opened (status 66), or later
  // read (74).
  InputFile(FileSystem& files, const std::string& path);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The input as messages name it: the file, or "standard input".
  const std::string& name() const { return name_; }
  // Skips a UTF-8 byte-order mark at the start, as spreadsheets write one.
  void skip_byte_order_mark();
  // The first character that is no blank, as far as the input has been read; 0 for none.
  char first_character();
  // The bytes that wait to be read, at least `count` of them unless the input ends first.
  std::string_view waiting(std::size_t count);

 protected:
  int_type underflow() override;

 private:
  // Reads until at least `count` bytes wait, or the input ends.
  void fill(std::size_t count);
  [[noreturn]] void fail(int status, int error) const;

  FileSystem& files_;
  int fd_ = 0;
  bool own_ = false;  // closed here: not standard input
  bool ended_ = false;
  std::string name_;
  std::array<char, 1 << 16> buffer_;
};

}  // namespace tallix
