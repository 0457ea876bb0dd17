// One of the BBS's files opened through the file seam for the commands: every failure becomes
// a CommandFailure naming the file, and the descriptor is closed however the command ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sys/file_system.hpp"

namespace tallix {

class OpenedFile {
 public:
  enum class Access { read_only, read_write };

  // The file must exist and be a regular file.
  OpenedFile(FileSystem& files, std::string path, Access access);
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile();

  const std::string& path() const { return path_; }
  // The path as messages name it.
  const std::string& name() const { return name_; }
  std::int64_t size();
  // Reads up to `size` bytes at `offset`, fewer only at the end of the file.
  std::size_t read_at(std::uint8_t* buffer, std::size_t size, std::int64_t offset);
  void write_at(const std::uint8_t* buffer, std::size_t size, std::int64_t offset);
  // Puts what was written on stable storage.
  void sync();
  // The editor's lock, shared where the file is open only for reading: refused while an editor
  // holds it. Where the file system has no locks, the file stays unlocked, as the editor's does.
  void lock();
  // Closes now, so that a failing close is reported; nothing when closed already.
  void close();

 private:
  [[noreturn]] void fail(int status, int error) const;

  FileSystem& files_;
  std::string path_;
  std::string name_;
  int fd_ = -1;
};

}  // namespace tallix
