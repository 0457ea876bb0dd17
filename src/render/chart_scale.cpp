/*
 * Turns a largest value or a range of day numbers into labelled axis ticks. Both functions first
 * choose a round step and then walk it, values up from 0 and dates through the calendar. Date
 * ticks sit at fixed calendar points rather than being counted from the start of the range, so the
 * first may lie some way in.
 */
#include "render/chart_scale.hpp"

#include <iterator>
#include <string_view>

#include "stats/calendar_date.hpp"
#include "stats/period_table.hpp"

namespace tallix {

namespace {

struct TimeStep {
  PeriodKind unit;  // day, week (Mondays), month or year
  int count;
  double days;  // about how long a step is
};

// Shortest first, as date_ticks takes the first step that fits.
constexpr TimeStep time_steps[] = {
    {PeriodKind::day, 1, 1},      {PeriodKind::day, 2, 2},       {PeriodKind::week, 1, 7},
    {PeriodKind::week, 2, 14},    {PeriodKind::month, 1, 30.4},  {PeriodKind::month, 2, 60.9},
    {PeriodKind::month, 3, 91.3}, {PeriodKind::month, 6, 182.6}, {PeriodKind::year, 1, 365.2},
    {PeriodKind::year, 2, 730.5}, {PeriodKind::year, 5, 1826},   {PeriodKind::year, 10, 3652},
    {PeriodKind::year, 20, 7305}, {PeriodKind::year, 50, 18262}, {PeriodKind::year, 100, 36524}};

}  // namespace

std::vector<ValueTick> value_ticks(std::uint64_t largest) {
  std::uint64_t step = 1;
  // The smallest round step that reaches `largest` in five steps.
  for (std::uint64_t power = 1; step * 5 < largest; power *= 10) {
    // For a largest of 37, steps 1, 2 and 5 reach only 5, 10 and 25; then 10 reaches 50, giving 0,
    // 10, 20, 30, 40.
    for (const std::uint64_t factor : {1, 2, 5}) {
      step = factor * power;
      if (step * 5 >= largest) break;
    }
  }
  std::vector<ValueTick> ticks;
  for (std::uint64_t value = 0;; value += step) {
    ticks.push_back({value, {}});
    // A largest of 0 still gets a second tick at 1, so the scale has a length.
    if (value >= largest && ticks.size() >= 2) break;
  }
  // Every label in the unit of the top one; from 10000 up the steps are whole thousands, from
  // ten million up whole millions, and so on.
  std::uint64_t unit = 1;
  std::size_t suffix = 0;
  // The space only fills index 0, which prints no letter.
  constexpr std::string_view suffixes = " kMGTPE";
  while (ticks.back().value / unit >= 10000) {
    unit *= 1000;
    ++suffix;
  }
  for (ValueTick& tick : ticks)
    tick.label = std::to_string(tick.value / unit) +
                 (tick.value == 0 || suffix == 0 ? "" : std::string(1, suffixes[suffix]));
  return ticks;
}

std::vector<DateTick> date_ticks(std::int64_t first, std::int64_t end, std::size_t most_ticks) {
  const double range = static_cast<double>(end - first);
  // Stands when even the longest step gives too many ticks.
  const TimeStep* step = &time_steps[std::size(time_steps) - 1];
  for (const TimeStep& candidate : time_steps) {
    // 200 days with at most 8 ticks: two weeks give 14.3, one month 6.6, so months are taken.
    if (range / candidate.days <= static_cast<double>(most_ticks)) {
      step = &candidate;
      break;
    }
  }

  std::vector<DateTick> ticks;
  switch (step->unit) {
    case PeriodKind::day:
      // Stops before `end`, whose middle would lie outside the range; the other units mark starts,
      // so `end` itself may carry a tick.
      for (std::int64_t day = first; day < end; ++day)
        if (floor_mod(day, step->count) == 0)
          ticks.push_back({static_cast<double>(day) + 0.5, iso_text(date_of_day_number(day))});
      break;
    case PeriodKind::week:
      for (std::int64_t day = first; day <= end; ++day)
        if (floor_mod(day - first_monday, 7 * step->count) == 0)
          ticks.push_back({static_cast<double>(day), iso_text(date_of_day_number(day))});
      break;
    case PeriodKind::month: {
      // The month holding `first` may start before the range and is then skipped. A step of 3
      // marks January, April, July and October.
      for (CalendarDate month = period_start(date_of_day_number(first), PeriodKind::month);
           day_number(month) <= end; month = next_period_start(month, PeriodKind::month))
        if (day_number(month) >= first && (month.month - 1) % step->count == 0)
          ticks.push_back(
              {static_cast<double>(day_number(month)), period_label(month, PeriodKind::month)});
      break;
    }
    case PeriodKind::year:
      for (int year = date_of_day_number(first).year; day_number({year, 1, 1}) <= end; ++year)
        if (day_number({year, 1, 1}) >= first && floor_mod(year, step->count) == 0)
          ticks.push_back({static_cast<double>(day_number({year, 1, 1})), std::to_string(year)});
      break;
  }
  return ticks;
}

}  // namespace tallix
