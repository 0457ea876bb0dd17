// Writes the chart (SVG) or the report of a HISTORY.DAT to standard output, for the chart
// picture in the README and for looking at either by hand.
#include <iostream>
#include <optional>
#include <string>

#include "cli/chart.hpp"
#include "cli/report.hpp"
#include "tools/history_days.hpp"

namespace {

std::optional<tallix::PeriodKind> period_named(const std::string& name) {
  if (name == "day") return tallix::PeriodKind::day;
  if (name == "week") return tallix::PeriodKind::week;
  if (name == "month") return tallix::PeriodKind::month;
  if (name == "year") return tallix::PeriodKind::year;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc >= 3 ? argv[1] : "";
  const auto by = argc == 4 ? period_named(argv[3]) : std::nullopt;
  if ((command != "chart" && command != "report") || argc > 4 || (argc == 4 && !by)) {
    std::cerr << "usage: render_history chart|report HISTORY.DAT [day|week|month|year]\n";
    return 2;
  }
  try {
    tallix::HistoryFileDays days(argv[2]);
    if (command == "chart")
      tallix::write_chart(std::cout, days, {by});
    else
      tallix::write_report(std::cout, days, {by.value_or(tallix::PeriodKind::month)});
  } catch (const std::exception& error) {
    std::cerr << "render_history: " << error.what() << '\n';
    return 1;
  }
  return std::cout.flush() ? 0 : 1;
}
