// What a chart draws: callers and active minutes per period and no more, so that a chart by day
// of the longest history stays small, and how much of the history the periods cover.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "render/history_span.hpp"
#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ChartFigures {
  std::uint64_t days = 0;
  std::uint64_t callers = 0;
  std::uint64_t active_minutes = 0;
};

// Periods are numbered one after the other: days and weeks (from Mondays) since 1970, months
// and years since year 0. The table holds every period from the first to the last with days,
// those in between too, so that adding a day and walking the periods take no search.
class ChartTable {
 public:
  explicit ChartTable(PeriodKind kind) : kind_(kind) {}

  // Days whose date does not read are left to the caller.
  void add(const DayRecord& day, const CalendarDate& date);

  PeriodKind kind() const { return kind_; }
  std::int64_t first_period() const { return first_; }
  std::int64_t last_period() const {
    return first_ + static_cast<std::int64_t>(periods_.size()) - 1;
  }
  // A period from the first to the last; `days` is 0 for one without days.
  const ChartFigures& figures(std::int64_t period) const {
    return periods_[static_cast<std::size_t>(period - first_)];
  }
  // The day number of the period's first day; any period number, one past the last too.
  std::int64_t start_day(std::int64_t period) const;

 private:
  std::int64_t period_of(const CalendarDate& date) const;

  PeriodKind kind_;
  std::int64_t first_ = 0;
  std::deque<ChartFigures> periods_;
};

// A chart's drawing: wide (the standalone chart, a page's for a wide screen: up to 300 bars)
// or narrow (a page's for a phone: up to 100, each still apart from the next).
enum class ChartShape { wide, narrow };

struct ChartData {
  HistorySpan span;
  // Empty when no date reads.
  std::optional<ChartTable> table;
};

// The days one at a time, summed by `by` or, without it, by the period that suits the history's
// length on a drawing of that shape: for a command that reads the history once for more than
// the chart.
class ChartCollector {
 public:
  explicit ChartCollector(std::optional<PeriodKind> by, ChartShape shape = ChartShape::wide);

  void add(const DayRecord& day, const std::optional<CalendarDate>& date);
  ChartData finish() &&;

 private:
  // A period's table, kept while the days from the first readable date to the last are no
  // more than `most_days`.
  struct Candidate {
    std::int64_t most_days;
    std::optional<ChartTable> table;
  };

  ChartData data_;
  std::vector<Candidate> candidates_;
};

// The history in one pass, by a ChartCollector. Whatever the source throws goes to the caller.
ChartData gather_chart_data(DaySource& days, std::optional<PeriodKind> by);

}  // namespace tallix
