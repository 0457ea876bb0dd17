// A row of the input as import has checked it, and the day it makes. What the row does not show
// is kept as E keeps it: made on a day of the current history, that day's five uncounted fields
// and the bytes past its date's length; on no day, those of the empty day that insert writes. A
// date or iso_date cell that names the day's own date keeps its stored date exactly: as export
// writes it, or read as the same calendar date, as a spreadsheet writes dates in its own form;
// an empty one means "not given": the date stays as it was.
#pragma once

#include <cstdint>
#include <optional>

#include "data/day_record.hpp"

namespace tallix {

struct ImportedRow {
  enum class Dated : std::uint8_t { neither, by_date, by_iso_date };  // the cell that gives it

  // The row's eleven counters, and where a date cell is given the date E stores for it (M/D/YYYY
  // as MM/DD/YY), or that of iso_date; its uncounted fields unused.
  DayRecord shown;
  std::optional<std::int64_t> days_back;  // where its cell is not empty
  Dated dated = Dated::neither;
  // The date cell's code page 437 bytes, where it is export's text of them: the cell as export
  // writes a date of these bytes.
  std::optional<ShortDate> written;
};

// The day `row` makes on `base`, a day of the current history, or with none on the empty day.
DayRecord day_from(const ImportedRow& row, const DayRecord* base);

}  // namespace tallix
