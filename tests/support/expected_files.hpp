// What the program's files should hold, worked out here and not by the product: entries of
// ERRORS.LOG and the totals block of RENEGADE.DAT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/day_record.hpp"

namespace tallix::test {

// An entry of ERRORS.LOG: each line, then 58 hyphens, every line ended with CR LF.
std::string log_entry(const std::vector<std::string>& lines);

// The totals that quit with Y writes, summed from the days.
struct ExpectedTotals {
  std::int32_t days = 0, callers = 0, active_minutes = 0, public_posts = 0, downloads = 0,
               uploads = 0;
};
ExpectedTotals sum_days(const std::vector<DayRecord>& days);

// The bytes of RENEGADE.DAT that hold totals: total_calls and the block from 6363 to 6384.
bool is_total_byte(std::size_t offset);

// What differs between `after` and `before` with `expected` written into its totals; empty
// when nothing does.
std::string totals_mismatch(const std::vector<std::uint8_t>& before,
                            const std::vector<std::uint8_t>& after, const ExpectedTotals& expected);

}  // namespace tallix::test
