#include "cli/run_command_line.hpp"

#include <chrono>
#include <optional>
#include <utility>

#include "cli/check.hpp"
#include "cli/command_line.hpp"
#include "cli/command_output.hpp"
#include "cli/config_access.hpp"
#include "cli/drive_sources.hpp"
#include "cli/exit_status.hpp"
#include "cli/history_guard.hpp"
#include "cli/history_reader.hpp"
#include "cli/import_command.hpp"
#include "cli/totals_command.hpp"
#include "dos/name_lookup.hpp"
#include "files/bbs_files.hpp"
#include "render/chart.hpp"
#include "render/export.hpp"
#include "render/report.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"
#include "sys/system_error.hpp"
#include "tallix_version.hpp"

namespace tallix {

namespace {

// "C:\RG\DATA\history.dat is /dos/RG/DATA/HISTORY.DAT; C: is /dos (from the BBS folder)".
std::string found_as(const ConfigRecord& config, const DosPathLookup& found) {
  if (!found.drive) return "";
  return history_dos_name(config) + " is " + shown_path(found.found.path) + "; " +
         mapping_notice(*found.drive).text();
}

HistoryReader read_own_history(FileSystem& files, const ConfigRecord& config,
                               const DriveMap& drives) {
  const DosPathLookup found = own_history(files, config, drives);
  return HistoryReader(files, found.found.path, OpenedFile::Access::read_only,
                       found_as(config, found));
}

// The history named by --history, else the one RENEGADE.DAT names (read without writing).
HistoryReader open_history(FileSystem& files, const CommandLine& line, const DriveMap& drives,
                           const ConfigAccess* config) {
  if (line.history) return HistoryReader(files, *line.history);
  if (config != nullptr) return read_own_history(files, config->record(), drives);
  const ConfigAccess own(files, OpenedFile::Access::read_only);
  return read_own_history(files, own.record(), drives);
}

// check and report say where a drive of the data path led.
void tell_found_as(std::ostream& out, const HistoryReader& history) {
  if (!history.found_as().empty()) out << history.found_as() << '\n';
}

// A path's directory ("." for a bare name) and its last component.
std::pair<std::string, std::string> split_last(const std::string& path) {
  const std::string directory = directory_prefix(path);
  return {directory.empty() ? "." : directory, path.substr(directory.size())};
}

// A name beside `own` that differs only in letter case: the lookup could find it in own's place.
bool case_twin(FileSystem& files, const std::string& output, const std::string& own) {
  const auto [output_directory, output_name] = split_last(output);
  const auto [own_directory, own_name] = split_last(own);
  FileStatus status;
  return same_ignoring_case(output_name, own_name) && files.lstat(own, status) == 0 &&
         same_file(files, output_directory, own_directory);
}

// The commands only read the BBS's files: -o naming one of them is refused, not obeyed.
void refuse_own_file(FileSystem& files, const std::string& output, const HistoryReader& history) {
  for (const std::string& own : {history.path(), config_path(files)}) {
    if (same_file(files, output, own))
      throw CommandFailure(
          exit_status::cannot_create,
          shown_path(output) +
              (output == own ? ": " : ": the same file as " + shown_path(own) + ", ") +
              "a file the commands only read");
    if (case_twin(files, output, own))
      throw CommandFailure(exit_status::cannot_create,
                           shown_path(output) + ": " + shown_path(own) +
                               " in another letter case, which the editor would take for it");
  }
}

std::int64_t seconds_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// What check reads, each file named as messages name it.
CheckInput check_input(FileSystem& files, HistoryReader& history, const ConfigAccess* config) {
  return {history,
          history.name(),
          history.partial_bytes(),
          config ? &config->record() : nullptr,
          config ? config->name() : "",
          shown_path(pending_intent(files, history))};
}

// The damage that check would find in the history, looked for before a command reads it (a
// failure to read ends the command before any output is made) and told on standard error once
// the command has done its work: what it read is not all that the history held.
class DamageWarning {
 public:
  DamageWarning(FileSystem& files, HistoryReader& history)
      : warning_(damage_warning(check_input(files, history, nullptr))) {}
  void tell(std::ostream& err) const {
    if (warning_.empty()) return;
    err << "tallix: warning: " << warning_ << '\n';
    err.flush();
  }

 private:
  std::string warning_;
};

// Renders the history into -o's file, or standard output.
template <typename Render>
void write_output(FileSystem& files, const CommandLine& line, const DriveMap& drives,
                  std::ostream& out, std::ostream& err, Render render) {
  HistoryReader history = open_history(files, line, drives, nullptr);
  refuse_own_file(files, line.output, history);
  const DamageWarning damage(files, history);
  CommandOutput output(out, files, line.output);
  render(output.stream(), history);
  output.finish();
  damage.tell(err);
}

int run_check_command(FileSystem& files, const CommandLine& line, const DriveMap& drives,
                      std::ostream& out) {
  // With --history, RENEGADE.DAT is optional: without it only the totals go unchecked.
  std::optional<ConfigAccess> config;
  if (!line.history || config_exists(files)) config.emplace(files, OpenedFile::Access::read_only);
  HistoryReader history = open_history(files, line, drives, config ? &*config : nullptr);
  tell_found_as(out, history);
  return run_check(out, check_input(files, history, config ? &*config : nullptr)) > 0
             ? exit_status::findings
             : exit_status::success;
}

int run_command(FileSystem& files, const CommandLine& line, const DriveMap& drives,
                std::ostream& out, std::ostream& err) {
  switch (line.command) {
    case Command::export_rows:
      write_output(files, line, drives, out, err, [&](std::ostream& to, DaySource& days) {
        write_export(to, days,
                     {line.format.value_or(ExportFormat::csv), line.by.value_or(PeriodKind::day)});
      });
      break;
    case Command::report:
      write_output(files, line, drives, out, err, [&](std::ostream& to, HistoryReader& history) {
        const ReportOptions options{line.by.value_or(PeriodKind::month), line.top};
        if (line.report_format == ReportFormat::text) {
          tell_found_as(to, history);
          write_report(to, history, options);
        } else {
          write_report_page(
              to, history, options,
              {shown_path(history.path()), seconds_now(), std::string("tallix ") + tallix_version});
        }
      });
      break;
    case Command::chart:
      write_output(files, line, drives, out, err,
                   [&](std::ostream& to, DaySource& days) { write_chart(to, days, {line.by}); });
      break;
    case Command::check: {
      const int status = run_check_command(files, line, drives, out);
      finish_stream(out, "standard output");
      return status;
    }
    case Command::import_rows:
      return run_import(files, line, drives, out, err);
    case Command::totals: {
      ConfigAccess config(
          files, line.write ? OpenedFile::Access::read_write : OpenedFile::Access::read_only);
      HistoryReader history = open_history(files, line, drives, &config);
      // Sums taken while an editor moves days, or over a move a crash cut short, would be
      // wrong, and would be made to stick.
      if (line.write) {
        if (line.history && !line.force)
          refuse_other_history(files, config, drives, history, "totals --write");
        history.lock();
        refuse_unsettled_history(files, history);
      }
      const DamageWarning damage(files, history);
      run_totals(out, config, history, line.write);
      finish_stream(out, "standard output");
      damage.tell(err);
      break;
    }
  }
  return exit_status::success;
}

}  // namespace

int run_command_line(std::span<const std::string> args, FileSystem& files, std::ostream& out,
                     std::ostream& err, const std::function<int(const DriveMap&)>& run_editor) {
  const CommandLine line = parse_command_line(args);
  try {
    switch (line.action) {
      case CommandLine::Action::usage_error:
        err << "tallix: " << line.error << ". Try 'tallix --help' for more information.\n";
        err.flush();
        return exit_status::usage;
      case CommandLine::Action::help:
        out << usage_text;
        finish_stream(out, "standard output");
        return exit_status::success;
      case CommandLine::Action::version:
        out << "tallix " << tallix_version << '\n';
        finish_stream(out, "standard output");
        return exit_status::success;
      case CommandLine::Action::editor:
      case CommandLine::Action::command:
        break;
    }
    for (const std::string& directory : line.directories)
      if (files.change_directory(directory) != 0) {
        // Windows reports a missing directory as a missing file: say what is missing.
        int error = last_system_error();
        if (error == system_error_code(SystemError::not_found))
          error = system_error_code(SystemError::path_not_found);
        throw CommandFailure(exit_status::no_input, file_reason(directory, error));
      }
    const DriveMap drives = drive_map(files, line);
    if (line.action == CommandLine::Action::editor) return run_editor(drives);
    hold_standard_streams(files);
    return run_command(files, line, drives, out, err);
  } catch (const CommandFailure& failure) {
    err << "tallix: " << failure.what() << '\n';
    err.flush();
    return failure.status;
  }
}

}  // namespace tallix
