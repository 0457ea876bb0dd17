// One day as a row of the table, as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/day_record.hpp"

namespace tallix {

// What the table shows for a day without a date.
inline constexpr std::string_view empty_date = "00/00/00";

// The text of a day row, without a line end.
std::string format_day_row(const DayRecord& record, std::int32_t label);

}  // namespace tallix
