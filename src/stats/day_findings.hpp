// What check finds in the days of a history, asked of one day at a time, oldest first: the
// damage a cut-short write or move leaves, dates out of order or repeated, values that no real
// day has. Import asks the same of the history it would write.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/day_record.hpp"

namespace tallix {

enum class DayFindingKind {
  date_length,      // a length byte past the date's 8 characters (damage)
  unreadable_date,  // not MM/DD/YY
  repeated_date,    // the date of the dated day before it
  earlier_date,     // before the date of the dated day before it
  repeated_day,     // the same 45 bytes as the day before it (damage)
  long_day,         // more active minutes than a day has
  negative_kbytes,
};

class DayFindings {
 public:
  using Sink = std::function<void(DayFindingKind kind, const std::string& text)>;

  // Tells `found` each finding of `day`, the day after those asked of before, as check words it
  // after "days back N: "; `days_back` is the day's own.
  void next(const DayRecord& day, std::int64_t days_back, const Sink& found);

 private:
  std::optional<DayRecord> previous_;
  std::optional<std::int64_t> last_dated_;  // the day number of the last day whose date reads
  ShortDate last_dated_text_;
};

}  // namespace tallix
