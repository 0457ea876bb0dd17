// A row of the input as import has checked it, and the day it makes. What the row does not show
// is kept as E keeps it: made on a day of the current history, that day's five uncounted fields
// and the bytes past its date's length; on no day, those of the empty day that insert writes. A
// date or iso_date cell that names the day's own date keeps its stored date exactly: as export
// writes it, or read as the same calendar date, as a spreadsheet writes dates in its own form;
// an empty one means "not given": the date stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/calendar_date.hpp"
#include "data/day_record.hpp"

namespace tallix {

struct ImportedRow {
  struct Date {
    std::string written;  // the cell's text
    std::string stored;   // what E stores for it: code page 437, M/D/YYYY as MM/DD/YY
    std::optional<CalendarDate> reading;  // of what it stores, where that reads as a date
  };

  std::optional<std::int64_t> days_back;  // where its cell is not empty
  DayRecord shown;                        // its eleven counters; date and uncounted fields unused
  std::optional<Date> date;               // where its cell is not empty
  std::optional<CalendarDate> iso_date;   // where its cell is not empty
};

// The day `row` makes on `base`, a day of the current history, or with none on the empty day.
DayRecord day_from(const ImportedRow& row, const DayRecord* base);

}  // namespace tallix
