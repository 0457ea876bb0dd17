/*
 * Converts DayRecord to bytes and back around RecordFile; a failed read leaves the caller's record
 * untouched.
 */
#include "files/history_file.hpp"

namespace tallix {

void HistoryFile::read(DayRecord& record, Where where) {
  DayRecord::Bytes bytes{};
  file_.read(bytes, where);
  record = decode_day(bytes);
}

void HistoryFile::write(const DayRecord& record, Where where) {
  file_.write(encode(record), where);
}

}  // namespace tallix
