/*
 * Groups days by turning each date into the first day of its period, which is the map key where
 * days of one period meet. Labels and the step to the next period work from such a start date and
 * do not correct one from mid-period.
 */
#include "stats/period_table.hpp"

#include <cstdio>

namespace tallix {

CalendarDate period_start(const CalendarDate& date, PeriodKind kind) {
  switch (kind) {
    case PeriodKind::day:
      return date;
    case PeriodKind::week:
      // Monday is weekday 0, so this steps back to the week's Monday, across a month or year if
      // need be: Wednesday 1997-01-01 goes to 1996-12-30.
      return date_of_day_number(day_number(date) - weekday(date));
    case PeriodKind::month:
      return {date.year, date.month, 1};
    case PeriodKind::year:
      return {date.year, 1, 1};
  }
  return date;
}

std::string period_label(const CalendarDate& start, PeriodKind kind) {
  char text[16];
  switch (kind) {
    case PeriodKind::day:
    case PeriodKind::week:
      return iso_text(start);
    case PeriodKind::month:
      std::snprintf(text, sizeof text, "%04d-%02d", start.year % 10000, start.month);
      return text;
    case PeriodKind::year:
      std::snprintf(text, sizeof text, "%04d", start.year % 10000);
      return text;
  }
  return {};
}

CalendarDate next_period_start(const CalendarDate& start, PeriodKind kind) {
  switch (kind) {
    case PeriodKind::day:
      // Going through day numbers carries over the ends of months and leap days.
      return date_of_day_number(day_number(start) + 1);
    case PeriodKind::week:
      return date_of_day_number(day_number(start) + 7);
    case PeriodKind::month:
      return start.month == 12 ? CalendarDate{start.year + 1, 1, 1}
                               : CalendarDate{start.year, start.month + 1, 1};
    case PeriodKind::year:
      return {start.year + 1, 1, 1};
  }
  return start;
}

void PeriodTable::add(const DayRecord& day) {
  add(day, read_date(day.date));
}

void PeriodTable::add(const DayRecord& day, const std::optional<CalendarDate>& date) {
  if (date)
    periods_[period_start(*date, kind_)].add(day);
  else
    undated_.add(day);
}

PeriodSums PeriodTable::total() const {
  // Starting from the undated days makes the total cover every day added, dated or not.
  PeriodSums sums = undated_;
  for (const auto& [start, period] : periods_) sums.add(period);
  return sums;
}

}  // namespace tallix
