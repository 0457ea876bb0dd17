// A file of fixed-size records with a current position counted in records. Every operation
// is tested as soon as it returns; a failure ends the run with its run-time error, located
// at the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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
  // Whole records in the file; a partial record at the end is not counted.
  std::int64_t count(Where where = Where::current());
  // Only sets the position; any index is allowed.
  void seek(std::int64_t index) { position_ = index; }
  void read(std::span<std::uint8_t> record, Where where = Where::current());
  void write(std::span<const std::uint8_t> record, Where where = Where::current());
  // Cuts the file at the current position.
  void truncate(Where where = Where::current());
  void close(Where where = Where::current());

 private:
  off_t offset() const { return static_cast<off_t>(position_) * static_cast<off_t>(size_); }

  FileSystem& files_;
  std::size_t size_;
  int fd_ = -1;
  std::int64_t position_ = 0;
};

}  // namespace tallix
