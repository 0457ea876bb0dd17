/*
 * Moves whole records between a caller's buffer and an open file, and ends in a run-time error
 * where a tested call fails. Single reads and writes go through the run versions, which turn the
 * record position into a byte offset and advance it only after the transfer succeeds. Truncating
 * cuts at that same position, so a caller seeks first. A negative descriptor means that no file is
 * open.
 */
#include "files/record_file.hpp"

#include <utility>

#include "files/file_access.hpp"
#include "runtime/program_end.hpp"
#include "sys/os_error.hpp"
#include "sys/system_error.hpp"

namespace tallix {

namespace {

constexpr std::int16_t short_read = 100;
constexpr std::int16_t short_write = 101;
constexpr std::int16_t path_not_found = 3;

[[noreturn]] void fail(FileOperation operation, int system_error, RecordFile::Where where) {
  run_time_error(run_time_error_number(system_error, operation), where);
}

// Whole records or a run-time error: a transfer that ends early is a short one.
void expect_whole(const Transferred& moved, std::size_t size, FileOperation operation,
                  std::int16_t short_error, RecordFile::Where where) {
  // The system error goes first: a transfer that failed is usually short as well, and the short
  // number would hide the cause.
  if (moved.error) fail(operation, *moved.error, where);
  if (moved.bytes < size) run_time_error(short_error, where);
}

}  // namespace

RecordFile::~RecordFile() {
  release();
}

void RecordFile::release() {
  // The exchange clears the descriptor, so releasing twice, or once more in the destructor, closes
  // nothing further.
  if (fd_ >= 0) files_.close(std::exchange(fd_, -1));
}

void RecordFile::open(const std::string& path, Where where) {
  open(resolve_name(files_, path), where);
}

void RecordFile::open(const ResolvedPath& found, Where where) {
  fd_ = files_.open(found.path, OpenMode::read_write);
  if (fd_ < 0) {
    // A missing file and a missing directory can give the same system error; the lookup's
    // parent_found tells them apart.
    if (last_system_error() == system_error_code(SystemError::not_found) && !found.parent_found)
      run_time_error(path_not_found, where);
    fail_file_operation(FileOperation::open, where);
  }
  position_ = 0;
  path_ = found.path;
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
  read_run(position_, record.first(size_), where);
}

void RecordFile::write(std::span<const std::uint8_t> record, Where where) {
  write_run(position_, record.first(size_), where);
}

void RecordFile::read_run(std::int64_t first, std::span<std::uint8_t> bytes, Where where) {
  seek(first);
  expect_whole(read_fully(files_, fd_, bytes.data(), bytes.size(), offset()), bytes.size(),
               FileOperation::read, short_read, where);
  // With records of 50 bytes, 150 bytes from record 4 cover offsets 200 to 349 and leave the
  // position at 7.
  seek(first + static_cast<std::int64_t>(bytes.size() / size_));
}

void RecordFile::write_run(std::int64_t first, std::span<const std::uint8_t> bytes, Where where) {
  seek(first);
  expect_whole(write_fully(files_, fd_, bytes.data(), bytes.size(), offset()), bytes.size(),
               FileOperation::write, short_write, where);
  seek(first + static_cast<std::int64_t>(bytes.size() / size_));
}

void RecordFile::sync(Where where) {
  if (files_.fsync(fd_) != 0) fail_file_operation(FileOperation::write, where);
}

void RecordFile::lock(Where where) {
  if (const auto refusal = lock_refusal(files_, fd_)) fail(FileOperation::lock, *refusal, where);
}

void RecordFile::truncate(Where where) {
  if (files_.ftruncate(fd_, offset()) != 0) fail_file_operation(FileOperation::truncate, where);
}

void RecordFile::close(Where where) {
  const int fd = fd_;
  // Cleared before the outcome is tested: when a failed close throws, the destructor must not
  // close a number that may already belong to another file.
  fd_ = -1;
  if (files_.close(fd) != 0) fail_file_operation(FileOperation::close, where);
}

}  // namespace tallix
