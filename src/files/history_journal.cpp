#include "files/history_journal.hpp"

#include "files/bbs_files.hpp"
#include "sys/os_error.hpp"

namespace tallix {

const std::string& HistoryJournal::path() {
  if (path_.empty()) path_ = journal_location(files_, history_.records().path());
  return path_;
}

// The records the command rewrites are read whatever becomes of the intent: the moves would
// read them too, and fail as this read does.
bool HistoryJournal::begin(HistoryCommand command, std::int64_t index, std::int64_t count,
                           Where where) {
  HistoryIntent intent{
      command, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(count), {}};
  intent.tail.resize(static_cast<std::size_t>(count - index) * DayRecord::size);
  history_.records().read_run(index, intent.tail, where);
  try {
    journal_.create(path(), where);
  } catch (const ProgramEnd&) {
    return false;
  }
  if (make(intent, where)) return true;
  // An intent left behind would finish this command again at the next start, over whatever
  // the commands after it did: it must go, or the run ends here.
  remove(where);
  return false;
}

bool HistoryJournal::make(const HistoryIntent& intent, Where where) {
  try {
    journal_.write_run(0, encode_intent(intent), where);
    journal_.sync(where);
    journal_.close(where);
  } catch (const ProgramEnd&) {
    journal_.release();
    return false;
  }
  return files_.sync_directory_entry(path()) == 0;
}

void HistoryJournal::remove(Where where) {
  if (files_.unlink(path()) != 0 || files_.sync_directory_entry(path()) != 0)
    fail_file_operation(FileOperation::write, where);
}

void HistoryJournal::withdraw() noexcept {
  files_.unlink(path());
  files_.sync_directory_entry(path());
}

std::optional<HistoryCommand> HistoryJournal::recover(Where where) {
  FileStatus status;
  if (files_.lstat(path(), status) != 0) return std::nullopt;
  journal_.open(path(), where);
  const std::int64_t length = journal_.count(where);
  std::optional<HistoryIntent> intent;
  if (length <= static_cast<std::int64_t>(longest_intent)) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    journal_.read_run(0, bytes, where);
    intent = decode_intent(bytes);
  }
  journal_.close(where);
  if (intent) {
    RecordFile& history = history_.records();
    history.write_run(intent->index, tail_after(*intent), where);
    history.seek(count_after(*intent));
    history.truncate(where);
    history.sync(where);
  }
  remove(where);
  if (!intent) return std::nullopt;
  return intent->command;
}

}  // namespace tallix
