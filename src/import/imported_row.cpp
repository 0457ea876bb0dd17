/*
 * Makes the day of one imported row: day_from copies the base day or the empty one, overwrites its
 * number fields, and replaces the date only where a given cell does not name the base's own.
 */
#include "import/imported_row.hpp"

#include "data/cp437.hpp"
#include "data/day_fields.hpp"
#include "stats/calendar_date.hpp"

namespace tallix {

namespace {

// Whether the row's date cell names the date of `base` as it is stored.
bool names_own_date(const ImportedRow& row, const DayRecord& base) {
  if (row.dated == ImportedRow::Dated::by_iso_date)
    return iso_reading(row.shown.date) == iso_reading(base.date);
  if (row.written && cp437_to_utf8(row.written->text()) == cp437_to_utf8(base.date.text()))
    return true;
  // The test of reading comes first because two empty optionals compare equal, and two dates that
  // read as no calendar date must not count as one.
  const std::optional<CalendarDate> reading = read_date(row.shown.date);
  return reading && reading == read_date(base.date);
}

}  // namespace

DayRecord day_from(const ImportedRow& row, const DayRecord* base) {
  DayRecord day = base != nullptr ? *base : empty_day();
  for (const DayField& field : day_fields)
    if (field.is_number()) store_field(day, field, field_value(row.shown, field));
  if (row.dated != ImportedRow::Dated::neither && (base == nullptr || !names_own_date(row, *base)))
    day.date.assign(row.shown.date.text());
  return day;
}

}  // namespace tallix
