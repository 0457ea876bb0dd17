// The file seam: the few calls the program makes on files, in terms of its own that every
// platform can give. A failed call returns -1 (nullopt for a listing) and leaves its reason in
// last_system_error(). Tests put a fault-injecting FileSystem in front of the real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallix {

enum class OpenMode {
  read_only,   // an existing file
  read_write,  // an existing file
  create,      // read and write; made empty, or created where missing
  create_new,  // write only; created, and failing where the name exists
};

enum class FileKind { regular, directory, other };

struct FileStatus {
  FileKind kind = FileKind::other;
  std::int64_t size = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // A small number that stands for the open file, or -1.
  virtual int open(const std::string& path, OpenMode mode) = 0;
  // The bytes moved, which may be fewer than asked, or -1.
  virtual std::int64_t pread(int fd, void* buffer, std::size_t size, std::int64_t offset) = 0;
  virtual std::int64_t pwrite(int fd, const void* buffer, std::size_t size,
                              std::int64_t offset) = 0;
  virtual int fstat(int fd, FileStatus& status) = 0;
  virtual int ftruncate(int fd, std::int64_t length) = 0;
  virtual int close(int fd) = 0;
  // The entry itself: a link is not followed.
  virtual int lstat(const std::string& path, FileStatus& status) = 0;
  // Names in a directory, without "." and "..".
  virtual std::optional<std::vector<std::string>> list_directory(const std::string& path) = 0;
  // Data and length of the open file on stable storage.
  virtual int fsync(int fd) = 0;
  // An advisory lock on the whole open file, without waiting: exclusive where the file is open
  // for writing, shared where it is open only for reading. Fails, with an error that
  // refuses_sharing() accepts, while another open file holds one that conflicts. Released when
  // the file is closed.
  virtual int lock(int fd) = 0;
  virtual int unlink(const std::string& path) = 0;
  // The directory entry of `path` (its creation or removal) on stable storage.
  virtual int sync_directory_entry(const std::string& path) = 0;
};

// The files of the machine the program runs on.
class PlatformFileSystem final : public FileSystem {
 public:
  PlatformFileSystem();
  ~PlatformFileSystem() override;
  PlatformFileSystem(const PlatformFileSystem&) = delete;
  PlatformFileSystem& operator=(const PlatformFileSystem&) = delete;

  int open(const std::string& path, OpenMode mode) override;
  std::int64_t pread(int fd, void* buffer, std::size_t size, std::int64_t offset) override;
  std::int64_t pwrite(int fd, const void* buffer, std::size_t size, std::int64_t offset) override;
  int fstat(int fd, FileStatus& status) override;
  int ftruncate(int fd, std::int64_t length) override;
  int close(int fd) override;
  int lstat(const std::string& path, FileStatus& status) override;
  std::optional<std::vector<std::string>> list_directory(const std::string& path) override;
  int fsync(int fd) override;
  int lock(int fd) override;
  int unlink(const std::string& path) override;
  int sync_directory_entry(const std::string& path) override;

 private:
  struct Handles;  // what a platform keeps behind the numbers it gives out
  std::unique_ptr<Handles> handles_;
};

}  // namespace tallix
