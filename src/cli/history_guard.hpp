// The refusals of the commands that write: a history whose delete or insert a crash cut short,
// and totals stored in RENEGADE.DAT from a history that is not the one it names.
#pragma once

#include <string>

#include "cli/config_access.hpp"
#include "cli/history_reader.hpp"
#include "dos/dos_path.hpp"

namespace tallix {

// history_location() for a command: status 66 where the data path leads to no history, naming
// why.
DosPathLookup checked_history_location(FileSystem& files, const ConfigRecord& config,
                                       const DriveMap& drives);

// The intent record a D or I cut short by a crash left beside the history, or "" when none.
std::string pending_intent(FileSystem& files, const HistoryReader& history);

// Status 75 while such a record is there: the editor settles it at its next start.
void refuse_unsettled_history(FileSystem& files, const HistoryReader& history);

// Status 64 unless `history` is the one `config` names: its sums would be wrong there.
// `command` names the command that would store them ("totals --write").
void refuse_other_history(FileSystem& files, const ConfigAccess& config, const DriveMap& drives,
                          const HistoryReader& history, const std::string& command);

}  // namespace tallix
