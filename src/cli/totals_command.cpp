/*
 * Compares the totals stored in the configuration with those summed from the history, prints them
 * side by side and, if asked, stores the history's. The history is summed first, so one too long
 * for totals fails before a row is printed. Writing comes last, after the table has been flushed,
 * and is skipped when nothing differs.
 */
#include "cli/totals_command.hpp"

#include <cstdio>
#include <string>

#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/totals_comparison.hpp"
#include "files/bbs_files.hpp"
#include "stats/quit_totals.hpp"
#include "stats/wording.hpp"

namespace tallix {

namespace {

std::string aligned_row(std::string_view name, const std::string& stored,
                        const std::string& history, std::string_view mark) {
  char line[96];
  // The precision passes the length of `name`, as a string_view need not end in a null. Two
  // numbers of 20 characters with the mark make 22 + 1 + 20 + 1 + 20 + 9 + 1 = 74 characters,
  // within the buffer.
  std::snprintf(line, sizeof line, "%-22.*s %12s %12s%s\n", static_cast<int>(name.size()),
                name.data(), stored.c_str(), history.c_str(), std::string(mark).c_str());
  return line;
}

}  // namespace

void run_totals(std::ostream& out, ConfigAccess& config, HistoryReader& days, bool write) {
  const auto history = quit_totals(days);
  if (!history)
    throw CommandFailure(exit_status::bad_data, days.name() + ": " + std::to_string(days.count()) +
                                                    " days, more than the " +
                                                    std::to_string(most_days) +
                                                    " whose totals Q with Y writes");
  const auto fields = compare_totals(config.record(), *history);
  int differing = 0;
  out << aligned_row("", config.name(), "history", "");
  for (const TotalField& field : fields) {
    differing += field.differs() ? 1 : 0;
    out << aligned_row(field.name, std::to_string(field.stored), std::to_string(field.history),
                       field.differs() ? "  differs" : "");
  }
  const std::string count = counted(differing, "total");
  if (differing == 0) {
    out << config.name() << ": up to date" << (write ? ", nothing written" : "") << '\n';
    return;
  }
  if (!write) {
    out << config.name() << ": " << count << (differing == 1 ? " differs" : " differ")
        << " from the history; "
        << "'tallix totals --write' writes them\n";
    return;
  }
  // What is about to be written is shown first; where it cannot be, nothing is written.
  finish_stream(out, "standard output");
  // Changed in a copy of the whole record, so the bytes outside the totals go back as they were
  // read.
  ConfigRecord updated = config.record();
  updated.store_totals(*history);
  config.write(updated);
  // Closed before the message, so that a write or close that throws is not followed by "written".
  config.close();
  out << config.name() << ": " << count << " written\n";
}

}  // namespace tallix
