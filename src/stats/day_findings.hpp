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

// The damage a cut-short write or move leaves in the days, found a day at a time as they are
// read: a date length byte past the field's 8 characters, a day twice over.
class HistoryDamage {
 public:
  struct Day {
    bool long_date = false;
    bool repeats = false;  // the same 45 bytes as the day before it
  };
  // What `day`, the one after the last added, shows.
  Day add(const DayRecord& day);
  std::int64_t long_dates() const { return long_dates_; }
  std::int64_t repeated() const { return repeated_; }

 private:
  std::optional<DayRecord> previous_;
  std::int64_t long_dates_ = 0;
  std::int64_t repeated_ = 0;
};

class DayFindings {
 public:
  using Sink = std::function<void(DayFindingKind kind, const std::string& text)>;

  // Tells `found` each finding of `day`, the day after those asked of before, as check words it
  // after "days back N: "; `days_back` is the day's own.
  void next(const DayRecord& day, std::int64_t days_back, const Sink& found);

 private:
  HistoryDamage damage_;
  std::optional<std::int64_t> last_dated_;  // the day number of the last day whose date reads
  ShortDate last_dated_text_;
};

}  // namespace tallix
