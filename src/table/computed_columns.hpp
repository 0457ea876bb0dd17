// The table's two computed columns, %Actv and Tim/User, as text with exactly the table's
// digits. Over a period of several days the same arithmetic runs on the period's sums.
#pragma once

#include <cstdint>
#include <string>

namespace tallix {

// %Actv: the share of the days' minutes (1440 a day) with activity, in per cent, one decimal.
std::string active_percent(std::uint64_t active_minutes, std::uint64_t days = 1);

// Tim/User: minutes per caller, no decimals; "0" without callers.
std::string minutes_per_caller(std::uint64_t active_minutes, std::uint64_t callers);

}  // namespace tallix
