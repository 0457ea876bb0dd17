#include "cli/import_command.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "cli/command_output.hpp"
#include "cli/config_access.hpp"
#include "cli/exit_status.hpp"
#include "cli/history_backup.hpp"
#include "cli/history_guard.hpp"
#include "cli/input_file.hpp"
#include "cli/totals_command.hpp"
#include "files/bbs_files.hpp"
#include "files/file_access.hpp"
#include "import/csv_reader.hpp"
#include "import/history_changes.hpp"
#include "import/json_reader.hpp"
#include "import/order_check.hpp"
#include "import/utf16_input.hpp"
#include "stats/wording.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

namespace {

// A file in the wrong format would give an error for every cell: the first ones tell enough.
constexpr std::size_t errors_shown = 100;

// Each error a line on standard error, once the input has been read: one for each cause, which
// counts the rows that have it too, up to errors_shown lines, then how many more errors there were.
class ErrorLines {
 public:
  explicit ErrorLines(std::ostream& err) : err_(err) {}
  void tell(const std::string& where, const std::string& what, const std::string& cause,
            std::int64_t times = 1) {
    count_ += times;
    if (const auto told = causes_.find(cause); told != causes_.end()) {
      lines_[told->second].more += times;
    } else if (lines_.size() < errors_shown) {
      causes_.emplace(cause, lines_.size());
      lines_.push_back({where + ": " + what, times - 1});
    } else {
      beyond_ += times;
    }
  }
  void tell(const std::string& where, const std::string& what) { tell(where, what, what); }
  void finish(const std::string& name) {
    for (const Line& line : lines_) {
      err_ << "tallix: " << line.text;
      if (line.more > 0) err_ << " (likewise on " << counted(line.more, "more row") << ')';
      err_ << '\n';
    }
    if (beyond_ > 0) err_ << "tallix: " << name << ": " << beyond_ << " more errors\n";
    err_.flush();
  }
  std::int64_t count() const { return count_; }

 private:
  struct Line {
    std::string text;
    std::int64_t more;
  };
  std::ostream& err_;
  std::vector<Line> lines_;
  std::unordered_map<std::string, std::size_t> causes_;  // the line of each cause
  std::int64_t count_ = 0, beyond_ = 0;
};

// --format, else the file's extension, else the first character: '[' a JSON array, '{' JSON
// Lines, anything else CSV.
ExportFormat input_format(const ImportRequest& request, InputFile& input) {
  if (request.format) return *request.format;
  std::string extension =
      request.input.substr(std::min(request.input.rfind('.'), request.input.size()));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".csv") return ExportFormat::csv;
  if (extension == ".json") return ExportFormat::json;
  if (extension == ".jsonl") return ExportFormat::jsonl;
  const char first = input.first_character();
  return first == '[' ? ExportFormat::json : first == '{' ? ExportFormat::jsonl : ExportFormat::csv;
}

// The longest input read, by format. No export of 32767 days is longer than 4 MB as CSV (the
// widest numbers in every cell, dates of 8 characters of 3 bytes each in UTF-8), 5 MB with every
// cell quoted as a spreadsheet may save it, nor than 11 MB as JSON, 17 MB indented by a tool
// with each character outside ASCII escaped. Anything longer is no export of a history, and
// is not read to its end: a device or a pipe may have none.
constexpr std::int64_t most_csv_bytes = std::int64_t{8} << 20;
constexpr std::int64_t most_json_bytes = std::int64_t{32} << 20;

std::string size_refusal(ExportFormat format) {
  const bool csv = format == ExportFormat::csv;
  // Appended, not added up from a literal: GCC 12 for 32-bit ARM takes that for an overlapping
  // copy (-Wrestrict).
  std::string refusal = "longer than ";
  refusal.append(std::to_string((csv ? most_csv_bytes : most_json_bytes) >> 20))
      .append(" MiB: no export of ")
      .append(std::to_string(most_days))
      .append(" days as ")
      .append(csv ? "CSV" : "JSON")
      .append(" is");
  return refusal;
}

// The rows of the input as days; nullopt after the errors are told.
std::optional<ImportedDays> read_rows(const ImportRequest& request, InputFile& input,
                                      const std::vector<DayRecord>& current, std::ostream& err) {
  ErrorLines errors(err);
  const ProblemSink problem = [&errors](const std::string& where, const std::string& what,
                                        const std::string& cause) {
    errors.tell(where, what, cause);
  };
  DayImport import(current, problem);
  try {
    input.skip_byte_order_mark();
    // Enough for a header line.
    constexpr std::size_t start_bytes = 4096;
    if (is_utf16(input.waiting(start_bytes))) {
      errors.tell(input.name(),
                  "UTF-16 text, where import reads UTF-8: save the sheet as CSV in "
                  "UTF-8");
    } else {
      const ExportFormat format = input_format(request, input);
      input.set_limit(format == ExportFormat::csv ? most_csv_bytes : most_json_bytes,
                      size_refusal(format));
      if (format == ExportFormat::csv)
        read_csv_days(input, input.name(), import, problem);
      else if (format == ExportFormat::json)
        read_json_array(input, input.name(), day_records(import), problem);
      else
        read_json_lines(input, input.name(), day_records(import), problem);
      if (errors.count() == 0) import.finish();
    }
  } catch (const CommandFailure&) {
    errors.finish(input.name());  // what was found before the input failed, then why it did
    throw;
  }
  errors.finish(input.name());
  if (errors.count() > 0) return std::nullopt;
  return std::move(import).result();
}

// The history as import reads it: its days, and the bytes of a cut last record after them.
struct HistoryContent {
  std::vector<DayRecord> days;
  std::vector<std::uint8_t> cut;
};

HistoryContent read_content(HistoryReader& history) {
  HistoryContent content;
  content.days.reserve(static_cast<std::size_t>(history.count()));
  history.for_each([&content](std::int64_t, const DayRecord& day) { content.days.push_back(day); });
  const std::span<const std::uint8_t> bytes = history.bytes();
  content.cut.assign(bytes.end() - history.partial_bytes(), bytes.end());
  return content;
}

// Status 75 unless the history still holds `content` byte for byte (a day's record is its
// encoding): something wrote it while the input was read, and the rows were checked against
// what it held before.
void refuse_changed_history(HistoryReader& history, const HistoryContent& content) {
  std::span<const std::uint8_t> bytes = history.bytes();
  bool same = bytes.size() == content.days.size() * DayRecord::size + content.cut.size();
  // std::equal over iterators: libc++ 14 has no std::ranges::equal.
  for (std::size_t i = 0; same && i < content.days.size();
       ++i, bytes = bytes.subspan(DayRecord::size)) {
    const DayRecord::Bytes day = encode(content.days[i]);
    same = std::equal(day.begin(), day.end(), bytes.begin());
  }
  if (same && std::equal(bytes.begin(), bytes.end(), content.cut.begin(), content.cut.end()))
    return;
  throw CommandFailure(exit_status::in_use,
                       history.name() + ": changed while the input was read; try again");
}

// The new history under the old one's name: written beside it, synced, renamed over it and the
// rename made durable, the old one kept as a backup first. The backup's path.
std::string replace_history(FileSystem& files, HistoryReader& history,
                            const std::vector<DayRecord>& days) {
  HistoryBackup backup(files, history);
  ReplacementFile replacement(files);
  const auto fail = [&history](int status, int error) {
    throw CommandFailure(status, file_reason(history.path(), error));
  };
  if (const int error = replacement.create(history.path())) fail(exit_status::cannot_create, error);
  // In chunks of the history reader's size: the whole file at once would be one more copy of
  // the history in memory.
  constexpr auto chunk_days = static_cast<std::size_t>(HistoryReader::chunk_records);
  std::vector<std::uint8_t> chunk;
  chunk.reserve(std::min(days.size(), chunk_days) * DayRecord::size);
  for (std::size_t first = 0; first < days.size(); first += chunk_days) {
    chunk.clear();
    for (std::size_t i = first; i < std::min(days.size(), first + chunk_days); ++i) {
      const DayRecord::Bytes record = encode(days[i]);
      chunk.insert(chunk.end(), record.begin(), record.end());
    }
    const auto offset = static_cast<std::int64_t>(first * DayRecord::size);
    if (const int error = write_whole(files, replacement.fd(), chunk.data(), chunk.size(), offset))
      fail(exit_status::io_error, error);
  }
  // Windows will not rename over a file that is open, even our own: closed, it may be taken by
  // an editor before the rename, which then fails, and the editor is named as the reason.
  const bool held_through = rename_replaces_open_file();
  if (!held_through) history.close();
  const int error = replacement.commit();
  if (replacement.renamed()) backup.keep();
  if (error == 0) return backup.path();
  if (!held_through && !replacement.renamed()) HistoryReader(files, history.path()).lock();
  fail(exit_status::io_error, error);
  return {};
}

}  // namespace

int run_import(FileSystem& files, const ImportRequest& request, const DriveMap& drives,
               std::ostream& out, std::ostream& err) {
  const bool writes = !request.dry_run;
  std::optional<ConfigAccess> config;
  if (!request.history || request.totals)
    config.emplace(files, request.totals && writes ? OpenedFile::Access::read_write
                                                   : OpenedFile::Access::read_only);
  const std::string path =
      request.history ? *request.history
                      : checked_history_location(files, config->record(), drives).found.path;
  // The history and the input are read first, without the lock, so that a slow input or a bad
  // one keeps no editor out; the lock is taken for the write alone, once the rows are checked.
  HistoryContent read;
  {
    HistoryReader history(files, path);
    if (request.totals && request.history && !request.force)
      refuse_other_history(files, *config, drives, history, "import --totals");
    read = read_content(history);
  }
  const std::vector<DayRecord>& current = read.days;
  InputFile input(files, request.input);
  const std::optional<ImportedDays> imported = read_rows(request, input, current, err);
  if (!imported) return exit_status::bad_data;
  const HistoryChanges changes(current, *imported, static_cast<std::int64_t>(read.cut.size()));
  const std::optional<OrderFault> fault =
      request.force ? std::nullopt
                    : first_order_fault(current, imported->days, [&changes](std::size_t row) {
                        return changes.kept_day(row);
                      });
  if (fault) {
    err << "tallix: " << imported->places[fault->row] << ": " << fault->finding
        << "; --force writes the rows in this order\n";
    err.flush();
    if (!request.dry_run) return exit_status::bad_data;
  }
  HistoryReader history(files, path,
                        writes ? OpenedFile::Access::read_write : OpenedFile::Access::read_only);
  history.lock();
  refuse_unsettled_history(files, history);
  refuse_changed_history(history, read);
  if (request.dry_run) changes.list(out);
  changes.summarize(out);
  if (request.dry_run || changes.none()) {
    out << history.name()
        << (fault            ? ": the import would be refused"
            : changes.none() ? ": no change"
                             : ": would change")
        << ", nothing written\n";
  } else {
    // What is about to be written is told first; where it cannot be, nothing is written.
    finish_stream(out, "standard output");
    const std::string backup = replace_history(files, history, imported->days);
    out << history.name() << ": "
        << counted(static_cast<std::int64_t>(imported->days.size()), "day")
        << " written; the old history is kept as " << shown_path(backup) << '\n';
  }
  if (fault) {
    finish_stream(out, "standard output");
    return exit_status::bad_data;
  }
  history.close();
  if (request.totals && writes) {
    HistoryReader updated(files, path);
    updated.lock();
    run_totals(out, *config, updated, true);
  }
  finish_stream(out, "standard output");
  return exit_status::success;
}

}  // namespace tallix
