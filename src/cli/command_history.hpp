// The history a command reads: the one --history names, else the one RENEGADE.DAT names, found
// as the editor finds it and never opened for writing; the damage check would find in it, told
// once the command has done its work; and its rendering into -o's file or standard output.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "cli/check.hpp"
#include "cli/commands.hpp"
#include "cli/config_access.hpp"
#include "cli/history_reader.hpp"

namespace tallix {

// `config`: RENEGADE.DAT where the command has it open already, else null.
HistoryReader open_history(const CommandRun& run, const ConfigAccess* config);

// check and report say where a drive of the data path led.
void tell_found_as(std::ostream& out, const HistoryReader& history);

// What check reads, each file named as messages name it.
CheckInput check_input(FileSystem& files, HistoryReader& history, const ConfigAccess* config);

// The damage that check would find in the history, found as the history is read, before the
// command renders it (a failure to read ends the command before any output is made), and told
// on standard error once the command has done its work: what it read is not all that the
// history held.
class DamageWarning {
 public:
  DamageWarning(FileSystem& files, HistoryReader& history);
  void tell(std::ostream& err) const;

 private:
  std::string warning_;
};

// Renders the history into -o's file, or standard output; -o naming one of the BBS's files is
// refused, not obeyed.
void write_output(const CommandRun& run,
                  const std::function<void(std::ostream&, HistoryReader&)>& render);

}  // namespace tallix
