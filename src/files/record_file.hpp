// A file of fixed-size records with a current position counted in records. Every operation
// is tested as soon as it returns; a failure ends the run with its run-time error, located
// at the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dos/name_lookup.hpp"
#include "runtime/source_place.hpp"
#include "sys/file_system.hpp"

namespace tallix {

class RecordFile {
 public:
  using Where = SourcePlace;

  RecordFile(FileSystem& files, std::size_t record_size) : files_(files), size_(record_size) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Opens an existing file for reading and writing, found as a DOS system would find it.
  void open(const std::string& path, Where where = Where::current());
  // The same for a file already looked up.
  void open(const ResolvedPath& found, Where where = Where::current());
  // Creates the file under exactly this name, or empties the one there, for reading and writing.
  void create(const std::string& path, Where where = Where::current());
  // Whole records in the file; a partial record at the end is not counted.
  std::int64_t count(Where where = Where::current());
  // Only sets the position; any index is allowed.
  void seek(std::int64_t index) { position_ = index; }
  void read(std::span<std::uint8_t> record, Where where = Where::current());
  void write(std::span<const std::uint8_t> record, Where where = Where::current());
  // Cuts the file at the current position.
  void truncate(Where where = Where::current());
  void close(Where where = Where::current());
  // Closes the file, if open, without testing the outcome.
  void release();

  // Whole records from `first` on, as many as `bytes` holds; the position follows them.
  void read_run(std::int64_t first, std::span<std::uint8_t> bytes, Where where = Where::current());
  void write_run(std::int64_t first, std::span<const std::uint8_t> bytes,
                 Where where = Where::current());
  // The file's data and length on stable storage; a failure counts as a failed write.
  void sync(Where where = Where::current());
  // Refuses the file to every other run: a second editor ends here with a sharing violation.
  void lock(Where where = Where::current());
  // The name the file was opened under.
  const std::string& path() const { return path_; }

 private:
  std::int64_t offset() const { return position_ * static_cast<std::int64_t>(size_); }

  FileSystem& files_;
  std::size_t size_;
  int fd_ = -1;
  std::int64_t position_ = 0;
  std::string path_;
};

}  // namespace tallix
