// How much of a history a summary covers: its days, those whose date does not read, and the
// first and last readable date, whatever the order of the days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "stats/calendar_date.hpp"

namespace tallix {

struct HistorySpan {
  std::int64_t days = 0;
  std::int64_t undated = 0;
  std::optional<CalendarDate> first;
  std::optional<CalendarDate> last;

  void add(const std::optional<CalendarDate>& date);
  // Days from the first readable date to the last, both counted; 0 without one.
  std::int64_t calendar_days() const;
  // "2025-11-18 to 2026-12-22", or the one date when first and last are the same day.
  std::string range_text() const;
};

}  // namespace tallix
