// HISTORY.DAT for the commands, never written through: read once, in chunks of whole records,
// and kept, so that each walk of the days after the first, and the backup's copy, go over the
// bytes that were read (45 a day: 1.4 MiB for the most days a history holds).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/opened_file.hpp"
#include "stats/day_source.hpp"

namespace tallix {

class HistoryReader final : public DaySource {
 public:
  // Records per read: about 180 KiB.
  static constexpr std::int64_t chunk_records = 4096;

  // Read-write only to take the lock that keeps every other run out. `found_as`: how a data
  // path's drive led to `path`, where one did.
  HistoryReader(FileSystem& files, std::string path,
                OpenedFile::Access access = OpenedFile::Access::read_only,
                std::string found_as = "")
      : file_(files, std::move(path), access), found_as_(std::move(found_as)) {}

  const std::string& path() const { return file_.path(); }
  const std::string& name() const { return file_.name(); }
  const std::string& found_as() const { return found_as_; }
  std::int64_t count() override { return size() / DayRecord::size; }
  // Bytes past the last whole record: a partial record, which is no day.
  std::int64_t partial_bytes() { return size() % DayRecord::size; }
  // The first walk reads the file, each day visited as its chunk arrives; a failure to read ends
  // it with a CommandFailure. Later walks go over the bytes read.
  void for_each(const Visitor& visit) override;
  // The file's bytes as read, a partial record too.
  std::span<const std::uint8_t> bytes();
  // Keeps an editor from changing the history while it is read; refused while one does.
  void lock() { file_.lock(); }
  void close() { file_.close(); }

 private:
  // Taken once, so that every count and the reading agree.
  std::int64_t size();
  void read(const Visitor& visit);

  OpenedFile file_;
  std::string found_as_;
  std::optional<std::int64_t> size_;
  std::optional<std::vector<std::uint8_t>> bytes_;  // once read
};

}  // namespace tallix
