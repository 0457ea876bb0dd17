// The scales of a chart: round value ticks and dated time ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tallix {

struct ValueTick {
  std::uint64_t value;
  std::string label;
};
// From 0 up to the first tick at or above `largest`, in steps of 1, 2 or 5 times a power of ten,
// four to six ticks (two for a largest value of 0 or 1); labels in the top one's unit: "0",
// "5k", "10k", "15k".
std::vector<ValueTick> value_ticks(std::uint64_t largest);

struct DateTick {
  double day;  // day number; a day's own tick stands at its middle
  std::string label;
};
// Ticks from day number `first` to `end` (the day after the range), no more than about
// `most_ticks`: every day or second day, Mondays, every month, second month, quarter or half year,
// or years in steps of 1, 2, 5, 10, 20, 50. Labels YYYY-MM-DD, YYYY-MM or YYYY to suit the step.
std::vector<DateTick> date_ticks(std::int64_t first, std::int64_t end, std::size_t most_ticks);

}  // namespace tallix
