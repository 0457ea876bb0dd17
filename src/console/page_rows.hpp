// The page header and one day as a row of the table, on the screen.
#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "data/day_record.hpp"

namespace tallix {

// Clears the screen and writes the three header lines; the cursor ends at (1, 4), white.
void draw_page_header(Console& console);

// Stores "00/00/00" into an empty date of `buffer`, writes its row at the cursor (column 1) in
// the current attribute and ends the line; a row of exactly 80 characters ends on its own, at
// column 1 of the next row.
void write_day_row(Console& console, DayRecord& buffer, std::int32_t label);

}  // namespace tallix
