#include "render/chart_data.hpp"

#include <cstdint>

namespace tallix {

std::int64_t ChartTable::period_of(const CalendarDate& date) const {
  switch (kind_) {
    case PeriodKind::day:
      return day_number(date);
    case PeriodKind::week:
      return floor_div(day_number(date) - first_monday, 7);
    case PeriodKind::month:
      return std::int64_t{date.year} * 12 + date.month - 1;
    case PeriodKind::year:
      return date.year;
  }
  return 0;
}

std::int64_t ChartTable::start_day(std::int64_t period) const {
  switch (kind_) {
    case PeriodKind::day:
      return period;
    case PeriodKind::week:
      return period * 7 + first_monday;
    case PeriodKind::month:
      return day_number({static_cast<int>(floor_div(period, 12)),
                         static_cast<int>(floor_mod(period, 12)) + 1, 1});
    case PeriodKind::year:
      return day_number({static_cast<int>(period), 1, 1});
  }
  return 0;
}

void ChartTable::add(const DayRecord& day, const CalendarDate& date) {
  const std::int64_t period = period_of(date);
  if (periods_.empty()) {
    first_ = period;
    periods_.emplace_back();
  }
  // Each period is added once however the days are ordered: earlier ones in front.
  for (; period < first_; --first_) periods_.emplace_front();
  while (period > last_period()) periods_.emplace_back();
  ChartFigures& figures = periods_[static_cast<std::size_t>(period - first_)];
  ++figures.days;
  figures.callers += day.callers;
  figures.active_minutes += day.active_minutes;
}

namespace {

// The period a chart sums by when none is asked for, from the days between the first and the
// last readable date: on a wide drawing by day up to 120 days, by week up to 731 (two years, at
// most 106 bars), by month up to 9131 (25 years, at most 300 bars), by year beyond (at most 100,
// as two-digit years span a century); on a narrow one by day up to 60, by week up to 420, by
// month up to 1826 (five years), so that no more than 61 bars share it, or 100 years.
struct PeriodRule {
  PeriodKind kind;
  std::int64_t most_days;
};
constexpr PeriodRule wide_rules[] = {{PeriodKind::day, 120},
                                     {PeriodKind::week, 731},
                                     {PeriodKind::month, 9131},
                                     {PeriodKind::year, INT64_MAX}};
constexpr PeriodRule narrow_rules[] = {{PeriodKind::day, 60},
                                       {PeriodKind::week, 420},
                                       {PeriodKind::month, 1826},
                                       {PeriodKind::year, INT64_MAX}};

}  // namespace

// Every period's table is kept while the history fits its rule, and the first one left is drawn.
ChartCollector::ChartCollector(std::optional<PeriodKind> by, ChartShape shape) {
  if (by)
    candidates_.push_back({INT64_MAX, ChartTable(*by)});
  else
    for (const PeriodRule& rule : shape == ChartShape::narrow ? narrow_rules : wide_rules)
      candidates_.push_back({rule.most_days, ChartTable(rule.kind)});
}

void ChartCollector::add(const DayRecord& day, const std::optional<CalendarDate>& date) {
  data_.span.add(date);
  if (!date) return;
  const std::int64_t calendar_days = data_.span.calendar_days();
  for (Candidate& candidate : candidates_) {
    if (!candidate.table) continue;
    if (calendar_days > candidate.most_days)
      candidate.table.reset();
    else
      candidate.table->add(day, *date);
  }
}

ChartData ChartCollector::finish() && {
  if (data_.span.first)
    for (Candidate& candidate : candidates_)
      if (candidate.table) {
        data_.table = std::move(candidate.table);
        break;
      }
  return std::move(data_);
}

ChartData gather_chart_data(DaySource& days, std::optional<PeriodKind> by) {
  ChartCollector collector(by);
  days.for_each(
      [&](std::int64_t, const DayRecord& day) { collector.add(day, read_date(day.date)); });
  return std::move(collector).finish();
}

}  // namespace tallix
