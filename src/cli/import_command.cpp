#include "cli/import_command.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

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
#include "stats/wording.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

namespace {

// A file in the wrong format would give an error for every cell: the first ones tell enough.
constexpr int errors_shown = 100;

// Each error a line on standard error, up to errors_shown, then how many more there were.
class ErrorLines {
 public:
  explicit ErrorLines(std::ostream& err) : err_(err) {}
  void tell(const std::string& where, const std::string& what) {
    if (++count_ <= errors_shown) err_ << "tallix: " << where << ": " << what << '\n';
  }
  void finish(const std::string& name) {
    if (count_ > errors_shown)
      err_ << "tallix: " << name << ": " << count_ - errors_shown << " more errors\n";
    err_.flush();
  }
  int count() const { return count_; }

 private:
  std::ostream& err_;
  int count_ = 0;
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

void read_csv(InputFile& input, DayImport& import, ErrorLines& errors) {
  CsvReader reader(input);
  CsvRow row;
  const std::string& name = input.name();
  const auto next = [&] {
    if (!reader.next(row)) return false;
    if (reader.first_windows_1252()) errors.tell(name, windows_1252_hint);
    return true;
  };
  if (!next()) return errors.tell(name, "no header line");
  const std::string header = name + ":" + std::to_string(row.line);
  if (!row.problem.empty()) return errors.tell(header, row.problem);
  if (!import.set_columns(row.cells, header)) return;
  std::vector<InputCell> cells;
  while (next()) {
    const std::string where = name + ":" + std::to_string(row.line);
    if (!row.problem.empty()) {
      errors.tell(where, row.problem);
      continue;
    }
    cells.resize(row.cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].text.swap(row.cells[i]);
    import.add_row(cells, where);
  }
}

// The rows of the input as days; nullopt after the errors are told.
std::optional<ImportedDays> read_rows(const ImportRequest& request, InputFile& input,
                                      const std::vector<DayRecord>& current, std::ostream& err) {
  ErrorLines errors(err);
  const ProblemSink problem = [&errors](const std::string& where, const std::string& what) {
    errors.tell(where, what);
  };
  DayImport import(current, problem);
  input.skip_byte_order_mark();
  const ExportFormat format = input_format(request, input);
  const RecordSink record = [&import](const std::vector<std::string>& names,
                                      const std::vector<InputCell>& cells,
                                      const std::string& where) {
    if (import.set_columns(names, where)) import.add_row(cells, where);
  };
  if (format == ExportFormat::csv)
    read_csv(input, import, errors);
  else if (format == ExportFormat::json)
    read_json_array(input, input.name(), record, problem);
  else
    read_json_lines(input, input.name(), record, problem);
  errors.finish(input.name());
  if (errors.count() > 0) return std::nullopt;
  return import.result();
}

std::vector<DayRecord> read_history(HistoryReader& history) {
  std::vector<DayRecord> days;
  days.reserve(static_cast<std::size_t>(history.count()));
  history.for_each([&days](std::int64_t, const DayRecord& day) { days.push_back(day); });
  return days;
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
  std::vector<std::uint8_t> bytes;
  bytes.reserve(days.size() * DayRecord::size);
  for (const DayRecord& day : days) {
    const DayRecord::Bytes record = encode(day);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  if (const int error = write_whole(files, replacement.fd(), bytes.data(), bytes.size(), 0))
    fail(exit_status::io_error, error);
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
  HistoryReader history(files, path,
                        writes ? OpenedFile::Access::read_write : OpenedFile::Access::read_only);
  if (request.totals && request.history && !request.force)
    refuse_other_history(files, *config, drives, history, "import --totals");
  history.lock();
  refuse_unsettled_history(files, history);
  const std::vector<DayRecord> current = read_history(history);
  InputFile input(files, request.input);
  const std::optional<ImportedDays> imported = read_rows(request, input, current, err);
  if (!imported) return exit_status::bad_data;
  const HistoryChanges changes(current, *imported);
  if (request.dry_run) changes.list(out);
  changes.summarize(out);
  if (request.dry_run || changes.none()) {
    out << history.name() << (changes.none() ? ": no change" : ": would change")
        << ", nothing written\n";
  } else {
    // What is about to be written is told first; where it cannot be, nothing is written.
    finish_stream(out, "standard output");
    const std::string backup = replace_history(files, history, imported->days);
    out << history.name() << ": "
        << counted(static_cast<std::int64_t>(imported->days.size()), "day")
        << " written; the old history is kept as " << shown_path(backup) << '\n';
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
