/*
 * Stops a command by exception before it relies on a history that is missing, half moved or not
 * the one RENEGADE.DAT names. Each refusal carries its own exit status and names the file
 * concerned; where nothing is wrong the functions simply return.
 */
#include "cli/history_guard.hpp"

#include "cli/exit_status.hpp"
#include "files/bbs_files.hpp"
#include "sys/output_file.hpp"
#include "sys/platform_paths.hpp"

namespace tallix {

DosPathLookup checked_history_location(FileSystem& files, const ConfigRecord& config,
                                       const DriveMap& drives) {
  DosPathLookup found = history_location(files, config, drives);
  if (found.problem)
    throw CommandFailure(exit_status::no_input,
                         shown_path(history_dos_name(config)) + ": " + found.problem->text());
  return found;
}

std::string pending_intent(FileSystem& files, const HistoryReader& history) {
  const std::string intent = journal_location(files, history.path());
  FileStatus status;
  // Only the record's presence is looked at, not its contents; a failing lstat reads as no record.
  return files.lstat(intent, status) == 0 ? intent : "";
}

void refuse_unsettled_history(FileSystem& files, const HistoryReader& history) {
  if (const std::string intent = pending_intent(files, history); !intent.empty())
    throw CommandFailure(exit_status::in_use,
                         shown_path(intent) +
                             ": a delete or insert was cut short; start the editor, "
                             "which settles it, then try again");
}

void refuse_other_history(FileSystem& files, const ConfigAccess& config, const DriveMap& drives,
                          const HistoryReader& history, const std::string& command) {
  // If the configuration itself leads to no history, this throws with no_input before anything is
  // compared.
  const std::string own = checked_history_location(files, config.record(), drives).found.path;
  // Asks about the files rather than comparing the paths as text, since one file can be reached by
  // differently written paths.
  if (same_file(files, history.path(), own)) return;
  throw CommandFailure(exit_status::usage, history.name() + ": not " + shown_path(own) +
                                               ", the history " + config.name() + " names; " +
                                               command + " stores its totals in " + config.name() +
                                               " only with --force");
}

}  // namespace tallix
