// The running totals that RENEGADE.DAT keeps over the whole history.
#pragma once

#include <cstdint>

#include "data/day_record.hpp"

namespace tallix {

struct Totals {
  std::int32_t calls = 0;  // written to both total_calls and totals_callers
  std::int16_t days = 0;
  std::int32_t active_minutes = 0;
  std::int32_t public_posts = 0;
  std::int32_t downloads = 0;
  std::int32_t uploads = 0;

  // Adds one day's counters; `days` is set by the caller from the record count.
  void add(const DayRecord& day) {
    active_minutes += day.active_minutes;
    calls += day.callers;
    public_posts += day.public_posts;
    uploads += day.uploads;
    downloads += day.downloads;
  }
  friend bool operator==(const Totals&, const Totals&) = default;
};

}  // namespace tallix
