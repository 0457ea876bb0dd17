/*
 * Opens the history a command reads, gathers what the checks need to know about it, and renders it
 * to a file or to standard output. The path comes from --history when given, otherwise from the
 * config record and the drive map. write_output joins these steps in an order that matters: it
 * opens the history, refuses an output that is one of the inputs, scans for damage, and only then
 * sets up the output, renders, finishes and prints the warning.
 */
#include "cli/command_history.hpp"

#include <utility>

#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/history_guard.hpp"
#include "dos/name_lookup.hpp"
#include "files/bbs_files.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

namespace {

// "C:\RG\DATA\history.dat is /dos/RG/DATA/HISTORY.DAT; C: is /dos (from the BBS folder)".
std::string found_as(const ConfigRecord& config, const DosPathLookup& found) {
  if (!found.drive) return "";
  return history_dos_name(config) + " is " + shown_path(found.found.path) + "; " +
         mapping_notice(*found.drive).text();
}

// A path's directory ("." for a bare name) and its last component.
std::pair<std::string, std::string> split_last(const std::string& path) {
  // "out.csv" gives "." and "out.csv", so that a bare name still has a directory to compare.
  const std::string directory = directory_prefix(path);
  return {directory.empty() ? "." : directory, file_name(path)};
}

// A name beside `own` that differs only in letter case: the lookup could find it in own's place.
bool case_twin(FileSystem& files, const std::string& output, const std::string& own) {
  const auto [output_directory, output_name] = split_last(output);
  const auto [own_directory, own_name] = split_last(own);
  FileStatus status;
  // With own as data/HISTORY.DAT, the output data/history.dat is a twin if own exists and both
  // directories are the same one.
  return same_ignoring_case(output_name, own_name) && files.lstat(own, status) == 0 &&
         same_file(files, output_directory, own_directory);
}

// The commands only read the BBS's files: -o naming one of them is refused, not obeyed.
void refuse_own_file(FileSystem& files, const std::string& output, const HistoryReader& history) {
  // The config is protected even when --history names the history and the config was not opened.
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

}  // namespace

HistoryReader open_history(const CommandRun& run, const ConfigAccess* config) {
  // --history wins over the config, which is then not opened here at all.
  if (const auto given = run.options.value(option::history))
    return HistoryReader(run.files, *given);
  const auto open_found = [&run](const ConfigRecord& record) {
    const DosPathLookup found = checked_history_location(run.files, record, run.drives);
    return HistoryReader(run.files, found.found.path, OpenedFile::Access::read_only,
                         found_as(record, found));
  };
  if (config != nullptr) return open_found(config->record());
  const ConfigAccess own(run.files, OpenedFile::Access::read_only);
  return open_found(own.record());
}

void tell_found_as(std::ostream& out, const HistoryReader& history) {
  if (!history.found_as().empty()) out << history.found_as() << '\n';
}

CheckInput check_input(FileSystem& files, HistoryReader& history, const ConfigAccess* config) {
  // Keeps a reference to the history and a pointer into the config, so both must outlive the
  // result.
  return {history,
          history.name(),
          history.partial_bytes(),
          config ? &config->record() : nullptr,
          config ? config->name() : "",
          shown_path(pending_intent(files, history))};
}

DamageWarning::DamageWarning(FileSystem& files, HistoryReader& history) {
  HistoryDamage damage;
  history.for_each([&damage](std::int64_t, const DayRecord& day) { damage.add(day); });
  // The config can be null because the warning says nothing about totals.
  warning_ = damage_warning(check_input(files, history, nullptr), damage);
}

void DamageWarning::tell(std::ostream& err) const {
  if (warning_.empty()) return;
  err << "tallix: warning: " << warning_ << '\n';
  err.flush();
}

void write_output(const CommandRun& run,
                  const std::function<void(std::ostream&, HistoryReader&)>& render) {
  const std::string output = run.options.value(option::output).value_or("");
  HistoryReader history = open_history(run, nullptr);
  refuse_own_file(run.files, output, history);
  const DamageWarning damage(run.files, history);
  CommandOutput to(run.out, run.files, output);
  render(to.stream(), history);
  // If render throws, neither this nor the warning is reached.
  to.finish();
  damage.tell(run.err);
}

}  // namespace tallix
