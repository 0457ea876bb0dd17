// The file seam: the few system calls the program makes on files, with POSIX results
// (-1 and errno on failure). Tests put a fault-injecting FileSystem in front of the real one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tallix {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t pread(int fd, void* buffer, size_t size, off_t offset) = 0;
  virtual ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) = 0;
  virtual int fstat(int fd, struct stat* info) = 0;
  virtual int ftruncate(int fd, off_t length) = 0;
  virtual int close(int fd) = 0;
  virtual int lstat(const std::string& path, struct stat* info) = 0;
  // Names in a directory, without "." and "..": nullopt and errno set when it cannot be read.
  virtual std::optional<std::vector<std::string>> list_directory(const std::string& path) = 0;
  // Data and length of the open file on stable storage.
  virtual int fsync(int fd) = 0;
  // An advisory lock on the whole open file, without waiting: exclusive where the file is open
  // for writing, shared where it is open only for reading; EAGAIN or EACCES while another open
  // file holds one that conflicts. Released when the file is closed.
  virtual int lock(int fd) = 0;
  virtual int unlink(const std::string& path) = 0;
  // The directory entry of `path` (its creation or removal) on stable storage: a sync of the
  // directory that holds it.
  virtual int sync_directory_entry(const std::string& path) = 0;
};

class PosixFileSystem final : public FileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode) override;
  ssize_t pread(int fd, void* buffer, size_t size, off_t offset) override;
  ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) override;
  int fstat(int fd, struct stat* info) override;
  int ftruncate(int fd, off_t length) override;
  int close(int fd) override;
  int lstat(const std::string& path, struct stat* info) override;
  std::optional<std::vector<std::string>> list_directory(const std::string& path) override;
  int fsync(int fd) override;
  int lock(int fd) override;
  int unlink(const std::string& path) override;
  int sync_directory_entry(const std::string& path) override;
};

}  // namespace tallix
