// What a chart draws: callers and active minutes per period and no more, so that a chart by day
// of the longest history stays small (one map entry per period), and how much of the history
// the periods cover.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "cli/history_span.hpp"
#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ChartFigures {
  std::uint64_t callers = 0;
  std::uint64_t active_minutes = 0;
};

class ChartTable {
 public:
  explicit ChartTable(PeriodKind kind) : kind_(kind) {}

  // Days whose date does not read are left to the caller.
  void add(const DayRecord& day, const CalendarDate& date);

  PeriodKind kind() const { return kind_; }
  // By the day number of the period's first day.
  const std::map<std::int64_t, ChartFigures>& periods() const { return periods_; }

 private:
  PeriodKind kind_;
  std::map<std::int64_t, ChartFigures> periods_;
};

struct ChartData {
  HistorySpan span;
  // Empty when no date reads.
  std::optional<ChartTable> table;
};

// The history in one pass, summed by `by` or, without it, by the period that suits its length.
// Whatever the source throws goes to the caller.
ChartData gather_chart_data(DaySource& days, std::optional<PeriodKind> by);

}  // namespace tallix
