// The file seam: the few calls the program makes on files, in terms of its own that every
// platform can give. A failed call returns -1 (nullopt for a listing or a path) and leaves its
// reason in last_system_error(). The numbers 0, 1 and 2 stand for the standard input, output
// and error on every platform. Tests put a fault-injecting FileSystem in front of the real one.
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
  write_only,  // an existing file or a device, written as it stands
};

enum class FileKind { regular, directory, other };

// Which file it is, whatever name led to it.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
  FileKind kind = FileKind::other;
  std::int64_t size = 0;
  // From stat and fstat; none for a device that has no such number.
  std::optional<FileIdentity> identity;
  // Who may read and write it, in the platform's own bits; 0 where files have none.
  std::uint32_t permissions = 0;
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

  // At the file's own position, as a device or a pipe takes bytes: the bytes moved, which may
  // be fewer than asked, or -1.
  virtual std::int64_t write(int fd, const void* buffer, std::size_t size) = 0;
  // From the file's own position, as a pipe gives bytes: the bytes moved, 0 at the end, or -1.
  virtual std::int64_t read(int fd, void* buffer, std::size_t size) = 0;
  // The file `path` names, links followed.
  virtual int stat(const std::string& path, FileStatus& status) = 0;
  // The path of the file that `path` names, every link on the way resolved.
  virtual std::optional<std::string> final_path(const std::string& path) = 0;
  // Gives the open file the permissions of a FileStatus.
  virtual int set_permissions(int fd, std::uint32_t permissions) = 0;
  // Moves `from` onto `to`, replacing the file there.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // Makes `path` the current directory of the process.
  virtual int change_directory(const std::string& path) = 0;
  // Where the standard input, output or error (`fd` 0, 1 or 2) is closed, puts the null device
  // in its place, opened the way round that makes every use fail. Called for each in turn.
  virtual int hold_standard_stream(int fd) = 0;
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
  std::int64_t write(int fd, const void* buffer, std::size_t size) override;
  std::int64_t read(int fd, void* buffer, std::size_t size) override;
  int stat(const std::string& path, FileStatus& status) override;
  std::optional<std::string> final_path(const std::string& path) override;
  int set_permissions(int fd, std::uint32_t permissions) override;
  int rename(const std::string& from, const std::string& to) override;
  int change_directory(const std::string& path) override;
  int hold_standard_stream(int fd) override;

 private:
  struct Handles;  // what a platform keeps behind the numbers it gives out
  std::unique_ptr<Handles> handles_;
};

}  // namespace tallix
