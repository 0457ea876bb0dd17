/*
 * Sums a history's days in one pass, once their count is within most_days.
 */
#include "stats/quit_totals.hpp"

#include "data/history_totals.hpp"

namespace tallix {

std::optional<Totals> quit_totals(DaySource& days) {
  if (days.count() > most_days) return std::nullopt;
  HistoryTotals sum;
  days.for_each([&](std::int64_t, const DayRecord& day) { sum.add(day); });
  return sum.totals();
}

}  // namespace tallix
