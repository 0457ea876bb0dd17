// HISTORY.DAT as a file of DayRecord, record 0 the oldest day.
#pragma once

#include "data/day_record.hpp"
#include "files/record_file.hpp"

namespace tallix {

class HistoryFile {
 public:
  using Where = RecordFile::Where;

  explicit HistoryFile(FileSystem& files) : file_(files, DayRecord::size) {}

  void open(const std::string& path, Where where = Where::current()) { file_.open(path, where); }
  void open(const ResolvedPath& found, Where where = Where::current()) { file_.open(found, where); }
  std::int64_t count(Where where = Where::current()) { return file_.count(where); }
  void seek(std::int64_t index) { file_.seek(index); }
  void read(DayRecord& record, Where where = Where::current());
  void write(const DayRecord& record, Where where = Where::current());
  void truncate(Where where = Where::current()) { file_.truncate(where); }
  void close(Where where = Where::current()) { file_.close(where); }
  void sync(Where where = Where::current()) { file_.sync(where); }
  void lock(Where where = Where::current()) { file_.lock(where); }
  // The record file itself, for the intent record of D and I and its recovery.
  RecordFile& records() { return file_; }

 private:
  RecordFile file_;
};

}  // namespace tallix
