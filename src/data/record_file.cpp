/*
 * Moves fixed-size records between memory and a file at a position counted in records, and turns
 * failures into run-time errors at the caller's place. After open or create, read and write hand
 * one record to read_run and write_run, which seek, repeat the transfer until it is whole and
 * leave the position after it. Successive calls therefore walk the file, and truncate cuts where
 * the last one stopped.
 */
#include "data/record_file.hpp"

#include <utility>

#include "runtime/program_end.hpp"
#include "sys/name_lookup.hpp"
#include "sys/os_error.hpp"
#include "sys/system_error.hpp"

namespace tallix {

namespace {

constexpr std::int16_t short_read = 100;
constexpr std::int16_t short_write = 101;
constexpr std::int16_t path_not_found = 3;

// Moves whole records, resuming after a partial transfer; nothing moved is a short one.
template <typename Transfer>
void transfer_whole(std::size_t size, FileOperation operation, std::int16_t short_error,
                    RecordFile::Where where, Transfer transfer) {
  // With 30 bytes left of a 45-byte record, a read moves 30, then 0, and ends with error 100. An
  // empty run transfers nothing and succeeds.
  for (std::size_t done = 0; done < size;) {
    const std::int64_t moved = transfer(done);
    if (moved < 0) fail_file_operation(operation, where);
    if (moved == 0) run_time_error(short_error, where);
    done += static_cast<std::size_t>(moved);
  }
}

}  // namespace

RecordFile::~RecordFile() {
  release();
}

void RecordFile::release() {
  // The descriptor is cleared as it is closed, so a second release does nothing.
  if (fd_ >= 0) files_.close(std::exchange(fd_, -1));
}

void RecordFile::open(const std::string& path, Where where) {
  const ResolvedPath resolved = resolve_name(files_, path);
  fd_ = files_.open(resolved.path, OpenMode::read_write);
  if (fd_ < 0) {
    // A missing file in a folder that exists goes on to the ordinary open error; only a missing
    // folder gives error 3.
    if (last_system_error() == system_error_code(SystemError::not_found) && !resolved.parent_found)
      run_time_error(path_not_found, where);
    fail_file_operation(FileOperation::open, where);
  }
  position_ = 0;
  path_ = resolved.path;
}

void RecordFile::create(const std::string& path, Where where) {
  fd_ = files_.open(path, OpenMode::create);
  if (fd_ < 0) fail_file_operation(FileOperation::open, where);
  position_ = 0;
  path_ = path;
}

std::int64_t RecordFile::count(Where where) {
  FileStatus status;
  if (files_.fstat(fd_, status) != 0) fail_file_operation(FileOperation::other, where);
  return status.size / static_cast<std::int64_t>(size_);
}

void RecordFile::read(std::span<std::uint8_t> record, Where where) {
  // The span must hold at least one record; bytes past the first are not touched.
  read_run(position_, record.first(size_), where);
}

void RecordFile::write(std::span<const std::uint8_t> record, Where where) {
  write_run(position_, record.first(size_), where);
}

void RecordFile::read_run(std::int64_t first, std::span<std::uint8_t> bytes, Where where) {
  seek(first);
  transfer_whole(bytes.size(), FileOperation::read, short_read, where, [&](std::size_t done) {
    // The position stays at the run's start until all is moved, so done is added: record 2 of 45
    // bytes, resumed after 30, continues at byte 120.
    return files_.pread(fd_, bytes.data() + done, bytes.size() - done,
                        offset() + static_cast<std::int64_t>(done));
  });
  seek(first + static_cast<std::int64_t>(bytes.size() / size_));
}

void RecordFile::write_run(std::int64_t first, std::span<const std::uint8_t> bytes, Where where) {
  seek(first);
  transfer_whole(bytes.size(), FileOperation::write, short_write, where, [&](std::size_t done) {
    return files_.pwrite(fd_, bytes.data() + done, bytes.size() - done,
                         offset() + static_cast<std::int64_t>(done));
  });
  seek(first + static_cast<std::int64_t>(bytes.size() / size_));
}

void RecordFile::sync(Where where) {
  if (files_.fsync(fd_) != 0) fail_file_operation(FileOperation::write, where);
}

// Only a lock held by another run refuses the file. A file system without locks serves as
// it did before locks were taken: the run goes on.
void RecordFile::lock(Where where) {
  if (files_.lock(fd_) != 0 && refuses_sharing(last_system_error()))
    fail_file_operation(FileOperation::lock, where);
}

void RecordFile::truncate(Where where) {
  if (files_.ftruncate(fd_, offset()) != 0) fail_file_operation(FileOperation::truncate, where);
}

void RecordFile::close(Where where) {
  const int fd = fd_;
  // Cleared before the result is tested, so that release cannot close the same descriptor again.
  fd_ = -1;
  if (files_.close(fd) != 0) fail_file_operation(FileOperation::close, where);
}

}  // namespace tallix
