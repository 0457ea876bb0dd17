// HISTORY.JNL beside HISTORY.DAT: the intent record of a D or I, durable before the first
// record moves and removed once the last move is durable. A start that finds it finishes the
// command from it before anything else reads the history, so that after a crash, a kill or a
// power cut the history stands as before the command or as after it.
#pragma once

#include <optional>
#include <string>

#include "data/history_intent.hpp"
#include "files/history_file.hpp"
#include "runtime/program_end.hpp"

namespace tallix {

class HistoryJournal {
 public:
  using Where = RecordFile::Where;

  HistoryJournal(FileSystem& files, HistoryFile& history)
      : files_(files), history_(history), journal_(files, 1) {}

  // Runs the moves of `command` on record `index` of a history of `count` records between the
  // making and the removal of the intent record, then makes the history durable. Where the
  // intent cannot be made (a full disk, a data directory the operator may not write), the
  // moves run as they would without it, unprotected, rather than fail a command that works.
  // A run-time error during the moves withdraws the intent: a reported failure leaves the
  // history as it left it, and nothing finishes the command later.
  template <typename Moves>
  void run(HistoryCommand command, std::int64_t index, std::int64_t count, Moves moves,
           Where where = Where::current()) {
    const bool made = begin(command, index, count, where);
    try {
      moves();
      history_.sync(where);
    } catch (const ProgramEnd&) {
      if (made) withdraw();
      throw;
    }
    if (made) remove(where);
  }

  // At start-up: finishes the command of a whole intent record and removes it; a torn one
  // is only removed. The command finished, if any.
  std::optional<HistoryCommand> recover(Where where = Where::current());

 private:
  // True once the intent is durable; false when none could be made, and none is left.
  bool begin(HistoryCommand command, std::int64_t index, std::int64_t count, Where where);
  bool make(const HistoryIntent& intent, Where where);
  void remove(Where where);
  void withdraw() noexcept;
  const std::string& path();

  FileSystem& files_;
  HistoryFile& history_;
  RecordFile journal_;  // a file of bytes
  std::string path_;
};

}  // namespace tallix
