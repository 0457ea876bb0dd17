// Callers and active minutes per period over the whole history, as a standalone SVG file.
#pragma once

#include <optional>
#include <ostream>

#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ChartOptions {
  // nullopt: chosen from the history's length (chart_period in chart_scale.hpp).
  std::optional<PeriodKind> by;
};

// One pass over `days`; whatever the source throws goes to the caller.
void write_chart(std::ostream& out, DaySource& days, const ChartOptions& options);

}  // namespace tallix
