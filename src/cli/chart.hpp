// chart: a standalone SVG of callers and active minutes per period over the whole history.
#pragma once

#include <optional>
#include <ostream>

#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ChartOptions {
  std::optional<PeriodKind> by;  // day, week or month; nullopt: chosen by the history's length
};

// May throw CommandFailure when `days` cannot be read.
void write_chart(std::ostream& out, DaySource& days, const ChartOptions& options);

}  // namespace tallix
