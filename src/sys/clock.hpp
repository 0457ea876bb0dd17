#pragma once

#include <compare>

namespace tallix {

// A date of the calendar: today's for the error log, a day's stored date read for the summaries
// of the history (stats/calendar_date.hpp).
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31

  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() = 0;
};

// The local date of the machine.
class SystemClock final : public Clock {
 public:
  CalendarDate today() override;
};

}  // namespace tallix
