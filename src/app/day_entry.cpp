#include "app/day_entry.hpp"

#include <optional>

#include "stats/calendar_date.hpp"
#include "table/parse_number.hpp"

namespace tallix {

namespace {

// The one day whose stored date reads as `date`, as the exports read stored dates: a stored date
// that does not read as a calendar day never matches, and neither does a typed date that no
// calendar has. A doubled day is named by its number.
std::int32_t target_of_date(const CalendarDate& date, HistoryFile& history,
                            std::int16_t record_count) {
  std::optional<std::int32_t> found;
  DayRecord day;
  for (std::int32_t index = 0; index < record_count; ++index) {
    history.seek(index);
    history.read(day);
    if (read_date(day.date) != date) continue;
    if (found) return beyond_any_history;
    found = record_count - index;
  }
  return found.value_or(beyond_any_history);
}

}  // namespace

DayEntry read_day_entry(std::string_view entry, HistoryFile& history, std::int16_t record_count) {
  if (const auto number = parse_whole_number(entry))
    return {DayEntry::Kind::number,
            *number == beyond_any_history ? beyond_any_history : *number + 1};
  if (has_whole_number_form(entry)) return {DayEntry::Kind::number, beyond_any_history};
  if (const auto date = read_typed_date(entry))
    return {DayEntry::Kind::date, target_of_date(*date, history, record_count)};
  return {};
}

}  // namespace tallix
