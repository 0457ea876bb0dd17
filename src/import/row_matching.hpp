// Which day of the current history each row's day is made on: the one its days_back names;
// for a row without days_back, the day that an alignment of the two sequences of dates pairs
// it with, among the days that no days_back names; none for a new day.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/day_record.hpp"
#include "import/imported_row.hpp"

namespace tallix {

// `by_iso_date`: the rows have no date column, so iso_date is what names their days.
std::vector<std::optional<std::int64_t>> match_rows(const std::vector<DayRecord>& current,
                                                    const std::vector<ImportedRow>& rows,
                                                    bool by_iso_date);

}  // namespace tallix
