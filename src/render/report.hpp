// The history summed by month or year, with the busiest days: as text for an 80-column terminal,
// or as a web page that needs nothing beside it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

enum class ReportFormat { text, html };

// Where and when a page was made, for its last line.
struct PageOrigin {
  // The history's file name alone: a page is made to be published, and shows no folder of the
  // machine that made it.
  std::string history;
  std::int64_t made_at = 0;  // seconds since 1970-01-01 00:00 UTC
  std::string program;       // "tallix 2.20"
};

struct ReportOptions {
  PeriodKind by = PeriodKind::month;
  int top = 10;  // busiest days listed; none for 0 or less
};

// One pass over `days`; whatever the source throws goes to the caller.
void write_report(std::ostream& out, DaySource& days, const ReportOptions& options);
// The same as a page, with the chart.
void write_report_page(std::ostream& out, DaySource& days, const ReportOptions& options,
                       const PageOrigin& origin);

}  // namespace tallix
