#include "data/history_totals.hpp"

namespace tallix {

// Within most_days no sum of 16-bit counters leaves its 32-bit total; past it there is nothing
// more to sum.
void HistoryTotals::add(const DayRecord& day) {
  if (++days_ > most_days) return;
  sums_.active_minutes += day.active_minutes;
  sums_.calls += day.callers;
  sums_.public_posts += day.public_posts;
  sums_.uploads += day.uploads;
  sums_.downloads += day.downloads;
}

std::optional<Totals> HistoryTotals::totals() const {
  if (days_ > most_days) return std::nullopt;
  Totals totals = sums_;
  totals.days = static_cast<std::int16_t>(days_);
  return totals;
}

}  // namespace tallix
