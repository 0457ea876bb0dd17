// Callers and active minutes per period over the whole history, as a standalone SVG file or
// inside a page.
#pragma once

#include <optional>
#include <ostream>

#include "render/chart_data.hpp"
#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ChartOptions {
  // nullopt: chosen from the days between the first and the last readable date: by day up to
  // 120, by week up to 731, by month up to 9131 (25 years), by year beyond.
  std::optional<PeriodKind> by;
};

// One pass over `days`; whatever the source throws goes to the caller.
void write_chart(std::ostream& out, DaySource& days, const ChartOptions& options);

// The drawing as an <svg> element of an HTML page, with the class "wide" or "narrow": the narrow
// one, for a phone, keeps its text as large on about a third of the width. `data` gathered for
// that shape.
void write_inline_chart(std::ostream& out, const ChartData& data, ChartShape shape);

}  // namespace tallix
