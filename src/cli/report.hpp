// The history summed by month or year for an 80-column terminal, with the busiest days.
#pragma once

#include <ostream>

#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ReportOptions {
  PeriodKind by = PeriodKind::month;
  int top = 10;  // busiest days listed; none for 0 or less
};

// One pass over `days`; whatever the source throws goes to the caller.
void write_report(std::ostream& out, DaySource& days, const ReportOptions& options);

}  // namespace tallix
