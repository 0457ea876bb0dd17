// Runs the editor, the whole program as `tallix` without arguments starts it, in-process on the
// current directory with a scripted terminal.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "data/calendar_date.hpp"
#include "dos/drive_map.hpp"
#include "support/scripted_terminal.hpp"
#include "sys/clock.hpp"
#include "sys/file_system.hpp"

namespace tallix::test {

// A clock's date as the tests write dates.
CalendarDate calendar_date(std::chrono::year_month_day date);

class FixedClock final : public Clock {
 public:
  explicit FixedClock(CalendarDate date = {1997, 3, 5}) : date_(date) {}
  std::chrono::year_month_day today() override {
    return std::chrono::year(date_.year) / date_.month / date_.day;
  }

 private:
  CalendarDate date_;
};

struct RunResult {
  int status = -1;
  std::string standard_output;
  Screen screen;  // as the program left it
  std::unique_ptr<ScriptedTerminal> terminal;

  // Row `row` of the final screen without trailing blanks.
  std::string row(int row) const;
  // The rows of the screen before key number `key` (0-based) was read.
  std::string row_before_key(std::size_t key, int row) const;
};

struct RunOptions {
  FileSystem* files = nullptr;  // the real file system when null
  long break_at_check = 0;      // 0: no break raised by count
  CalendarDate date{1997, 3, 5};
  DriveMap drives{};  // the drives the command line and the environment would map
};

RunResult run_editor(const KeyScript& keys, const RunOptions& options = {});
// The same on a terminal made beforehand, for a file system in front that follows its keys.
RunResult run_editor(std::unique_ptr<ScriptedTerminal> terminal, const RunOptions& options = {});

// Row text without trailing blanks.
std::string trimmed_row(const Screen& screen, int row);
// The colour runs of a row as "attribute:text" pieces joined by "|", trailing blanks dropped.
std::string colour_runs(const Screen& screen, int row);

}  // namespace tallix::test
