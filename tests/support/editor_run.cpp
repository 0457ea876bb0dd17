/*
 * Drives run_tallix in-process and reads text and colours back from the screens it leaves. The
 * overload that takes a key script wraps it in a ScriptedTerminal and hands over to the other one,
 * which builds the clock and the file system, runs the program to its end and gathers status,
 * output and last presented screen. The result keeps the terminal, so that rows from before a key
 * can still be read after the run.
 */
#include "support/editor_run.hpp"

#include "app/program.hpp"

namespace tallix::test {

std::string trimmed_row(const Screen& screen, int row) {
  std::string text = screen.row_text(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string colour_runs(const Screen& screen, int row) {
  // Columns count from 1; an all-blank row brings this down to 0 and gives an empty string. Only
  // the character decides, so trailing blanks go whatever their attribute.
  int last = Screen::columns;
  while (last > 0 && screen.cell(last, row).character == ' ') --last;
  std::string runs;
  for (int column = 1; column <= last; ++column) {
    const Cell& cell = screen.cell(column, row);
    // "AB" in attribute 7 followed by "C" in 15 gives "7:AB|15:C".
    if (column == 1 || cell.attribute != screen.cell(column - 1, row).attribute) {
      if (column > 1) runs += '|';
      runs += std::to_string(cell.attribute) + ':';
    }
    runs += static_cast<char>(cell.character);
  }
  return runs;
}

std::string RunResult::row(int number) const {
  return trimmed_row(screen, number);
}

std::string RunResult::row_before_key(std::size_t key, int number) const {
  return trimmed_row(terminal->screens_at_keys().at(key), number);
}

CalendarDate calendar_date(std::chrono::year_month_day date) {
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

RunResult run_editor(const KeyScript& keys, const RunOptions& options) {
  return run_editor(std::make_unique<ScriptedTerminal>(keys), options);
}

RunResult run_editor(std::unique_ptr<ScriptedTerminal> terminal, const RunOptions& options) {
  RunResult result;
  result.terminal = std::move(terminal);
  if (options.break_at_check != 0) result.terminal->break_at_check(options.break_at_check);
  PlatformFileSystem posix;
  FixedClock clock(options.date);
  result.status = run_tallix(
      *result.terminal, options.files ? *options.files : posix, clock,
      [&](std::string_view text) { result.standard_output += text; }, options.drives);
  if (result.terminal->presented()) result.screen = *result.terminal->presented();
  return result;
}

}  // namespace tallix::test
