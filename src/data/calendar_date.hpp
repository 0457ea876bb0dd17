#pragma once

#include <compare>

namespace tallix {

// A date of the calendar, as a day's stored date is read for the summaries of the history
// (stats/calendar_date.hpp).
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31

  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace tallix
