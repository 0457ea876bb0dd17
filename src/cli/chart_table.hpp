// Callers and active minutes per period, the two figures a chart draws and no more, so that a
// chart by day of the longest history stays small: one map entry per period.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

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

}  // namespace tallix
