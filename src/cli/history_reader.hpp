// HISTORY.DAT read in chunks of whole records, never opened for writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/opened_file.hpp"
#include "stats/day_source.hpp"

namespace tallix {

class HistoryReader final : public DaySource {
 public:
  // Records per read: about 180 KiB, so a history of any length costs the same small memory.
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
  std::int64_t count() override { return file_.size() / DayRecord::size; }
  // Bytes past the last whole record: a partial record, which no command reads.
  std::int64_t partial_bytes() { return file_.size() % DayRecord::size; }
  void for_each(const Visitor& visit) override;
  // Keeps an editor from changing the history while it is read; refused while one does.
  void lock() { file_.lock(); }
  // The file's bytes, fewer only at its end.
  std::size_t read_at(std::uint8_t* buffer, std::size_t size, std::int64_t offset) {
    return file_.read_at(buffer, size, offset);
  }
  void close() { file_.close(); }

 private:
  OpenedFile file_;
  std::string found_as_;
};

}  // namespace tallix
