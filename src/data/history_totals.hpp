// The totals that Q with Y stores in RENEGADE.DAT, summed a day at a time from the oldest: the
// editor gives it each day as it reads it into its record buffer, the commands as they stream.
#pragma once

#include <cstdint>
#include <optional>

#include "data/day_record.hpp"
#include "data/totals.hpp"

namespace tallix {

class HistoryTotals {
 public:
  void add(const DayRecord& day);
  // The totals of the days added, `days` their number; nullopt past most_days, which no
  // RENEGADE.DAT can count.
  std::optional<Totals> totals() const;

 private:
  Totals sums_;
  std::int64_t days_ = 0;
};

}  // namespace tallix
