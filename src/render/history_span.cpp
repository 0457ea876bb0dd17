/*
 * Widens a running date range one day at a time and words it for display.
 */
#include "render/history_span.hpp"

namespace tallix {

void HistorySpan::add(const std::optional<CalendarDate>& date) {
  ++days;
  if (!date) {
    ++undated;
    return;
  }
  if (!first || *date < *first) first = date;
  if (!last || *date > *last) last = date;
}

std::int64_t HistorySpan::calendar_days() const {
  // Testing `first` is enough, since add sets both ends together. May 1 to May 3 gives 3.
  return first ? day_number(*last) - day_number(*first) + 1 : 0;
}

std::string HistorySpan::range_text() const {
  if (!first) return {};
  if (*first == *last) return iso_text(*first);
  return iso_text(*first) + " to " + iso_text(*last);
}

}  // namespace tallix
