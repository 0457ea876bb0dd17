// report: a plain text summary of the history by month or year, and its busiest days.
#pragma once

#include <ostream>

#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ReportOptions {
  PeriodKind by = PeriodKind::month;  // month or year
  int top = 10;                       // busiest days shown, at least 1
};

// May throw CommandFailure when `days` cannot be read.
void write_report(std::ostream& out, DaySource& days, const ReportOptions& options);

}  // namespace tallix
