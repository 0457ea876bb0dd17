#include "import/imported_row.hpp"

#include "data/cp437.hpp"
#include "data/day_columns.hpp"
#include "stats/calendar_date.hpp"

namespace tallix {

DayRecord day_from(const ImportedRow& row, const DayRecord* base) {
  DayRecord day = base != nullptr ? *base : empty_day();
  for (const DayColumn& column : day_columns) {
    if (column.counter != nullptr) day.*column.counter = row.shown.*column.counter;
    if (column.kbytes != nullptr) day.*column.kbytes = row.shown.*column.kbytes;
  }
  if (row.date) {
    const bool own_date =
        base != nullptr && (row.date->written == cp437_to_utf8(base->date.text()) ||
                            (row.date->reading && row.date->reading == read_date(base->date)));
    if (!own_date) day.date.assign(row.date->stored);
  } else if (row.iso_date) {
    if (base == nullptr || iso_text(*row.iso_date) != iso_reading(base->date))
      day.date.assign(stored_date_text(*row.iso_date).value_or(""));
  }
  return day;
}

}  // namespace tallix
