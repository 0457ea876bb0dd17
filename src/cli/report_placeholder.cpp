// Stands in for the report renderer until it lands.
#include "cli/exit_status.hpp"
#include "cli/report.hpp"

namespace tallix {

void write_report(std::ostream&, DaySource&, const ReportOptions&) {
  throw CommandFailure(70, "report: not yet built");
}

}  // namespace tallix
