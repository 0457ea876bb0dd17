// The page header and one day as a row of the table, on the screen.
#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "data/day_record.hpp"

namespace tallix {

// Clears the screen and writes the three header lines; the cursor ends at (1, 4), white.
void draw_page_header(Console& console);

// Stores "00/00/00" into an empty date of `buffer`, writes its row at the cursor in the
// current attribute and ends the line.
void write_day_row(Console& console, DayRecord& buffer, std::int32_t label);

}  // namespace tallix
