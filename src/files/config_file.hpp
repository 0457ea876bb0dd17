// RENEGADE.DAT in the current directory, of which only record 0 is used.
#pragma once

#include "data/config_record.hpp"
#include "files/bbs_files.hpp"
#include "files/record_file.hpp"

namespace tallix {

// Keeps a RecordFile with records of ConfigRecord::size and looks the name up again at each open.
// Opening puts the position at record 0 and a successful read or write moves it on by one, so
// rewriting the record just read needs seek(0) first.
class ConfigFile {
 public:
  using Where = RecordFile::Where;

  explicit ConfigFile(FileSystem& files) : files_(files), file_(files, ConfigRecord::size) {}

  void open(Where where = Where::current()) { file_.open(config_location(files_), where); }
  void read(ConfigRecord& record, Where where = Where::current()) {
    file_.read(record.bytes, where);
  }
  void seek(std::int64_t index) { file_.seek(index); }
  void write(const ConfigRecord& record, Where where = Where::current()) {
    file_.write(record.bytes, where);
  }
  void close(Where where = Where::current()) { file_.close(where); }
  void sync(Where where = Where::current()) { file_.sync(where); }

 private:
  FileSystem& files_;
  RecordFile file_;
};

}  // namespace tallix
