// Days grouped into weeks, months or years by their dates, with the days whose date does not
// read summed apart.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "stats/calendar_date.hpp"
#include "stats/period_sums.hpp"

namespace tallix {

enum class PeriodKind { day, week, month, year };

// The first day of the period holding `date`; weeks start on Monday.
CalendarDate period_start(const CalendarDate& date, PeriodKind kind);
// The period's name: YYYY-MM-DD for a day or a week (its Monday), YYYY-MM, YYYY.
std::string period_label(const CalendarDate& start, PeriodKind kind);
// The first day of the period after the one starting at `start`.
CalendarDate next_period_start(const CalendarDate& start, PeriodKind kind);

class PeriodTable {
 public:
  explicit PeriodTable(PeriodKind kind) : kind_(kind) {}

  void add(const DayRecord& day);
  // The same, with the day's date already read.
  void add(const DayRecord& day, const std::optional<CalendarDate>& date);

  PeriodKind kind() const { return kind_; }
  // By period start, oldest first, whatever the order of the days in the file.
  const std::map<CalendarDate, PeriodSums>& periods() const { return periods_; }
  const PeriodSums& undated() const { return undated_; }
  PeriodSums total() const;

 private:
  PeriodKind kind_;
  std::map<CalendarDate, PeriodSums> periods_;
  PeriodSums undated_;
};

}  // namespace tallix
