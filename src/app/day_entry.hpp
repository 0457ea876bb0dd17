// What the sysop types to name a day, at the start prompt and at the days-back prompt of D, I
// and E: a days-back number, or the date the day is stored with.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "files/history_file.hpp"

namespace tallix {

// More than any history holds: an entry that names no day of any history.
inline constexpr std::int32_t beyond_any_history = std::numeric_limits<std::int32_t>::max();

struct DayEntry {
  enum class Kind {
    number,  // a whole number, as the number parser reads it
    date,    // a date: M/D/YY, or M/D/YYYY from 1980 to 2079
    other,   // neither, the empty entry included
  };
  Kind kind = Kind::other;
  // The days back of the day named, plus one: for a number, the number plus one
  // (beyond_any_history for one too large for 32 bits); for a date, that of the one day whose
  // stored date reads as it (beyond_any_history where no day or several have it).
  std::int32_t target = beyond_any_history;

  bool is_unmatched_date() const { return kind == Kind::date && target == beyond_any_history; }
};

// Reads the stored dates of the history's `record_count` days only when the entry is a date.
DayEntry read_day_entry(std::string_view entry, HistoryFile& history, std::int16_t record_count);

}  // namespace tallix
