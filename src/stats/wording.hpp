// Small pieces of English that the commands share.
#pragma once

#include <cstdint>
#include <string>

#include "data/day_record.hpp"
#include "stats/period_table.hpp"

namespace tallix {

// "1 day", "3 days".
std::string counted(std::int64_t count, const std::string& noun);

// A stored date as messages quote it, its bytes as the PC showed them: "07/04/97".
std::string quoted_date(const ShortDate& date);

// `text` with its first letter in upper case.
std::string capitalised(std::string text);

// "day", "week", "month", "year".
std::string period_name(PeriodKind kind);

// "3 days without a readable date are left out".
std::string undated_note(std::int64_t undated);

}  // namespace tallix
