// The history an import would write, asked what check asks of order and repetition: dates that
// run backwards, a date or a whole day twice in a row. Only what the current history does not
// already have at the same day counts: odd dates that were there go back as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/day_record.hpp"

namespace tallix {

struct OrderFault {
  std::size_t row;      // the first row at fault
  std::string finding;  // as check words it
};

// `kept_day(row)`: the current day that the new history's day `row` keeps, if any.
std::optional<OrderFault> first_order_fault(
    const std::vector<DayRecord>& current, const std::vector<DayRecord>& days,
    const std::function<std::optional<std::int64_t>(std::size_t row)>& kept_day);

}  // namespace tallix
