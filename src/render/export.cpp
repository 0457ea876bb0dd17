/*
 * Writes a history as rows, either one per day while the source is being read or one per period
 * once it has been read through. write_export picks the headings and the row builder that matches
 * them, then finishes the writer. Both builders take their cell order from day_columns, so the
 * headings have to keep that order too. An exception from the source leaves before the writer is
 * finished.
 */
#include "render/export.hpp"

#include <array>
#include <string>

#include "data/cp437.hpp"
#include "data/day_columns.hpp"
#include "stats/calendar_date.hpp"
#include "table/computed_columns.hpp"

namespace tallix {

namespace {

// The columns by period: the period and its number of days, then each figure of a day's row
// summed over the period, or computed from the sums.
constexpr std::size_t figures_from = 3;  // past days_back, date and iso_date
using PeriodColumns = std::array<std::string_view, 2 + day_columns.size() - figures_from>;
// Slots 0 and 1 are taken, so day_columns[3] lands in slot 2; write_period places its cells with
// the same shift.
constexpr PeriodColumns period_columns = [] {
  PeriodColumns names{"period", "days"};
  for (std::size_t i = figures_from; i < day_columns.size(); ++i)
    names[2 + i - figures_from] = day_columns[i].name;
  return names;
}();

void export_days(RowWriter& writer, DaySource& days) {
  const std::int64_t count = days.count();
  days.for_each([&](std::int64_t index, const DayRecord& day) {
    const std::string date = cp437_to_utf8(day.date.text());
    const std::string iso = iso_reading(day.date);
    const std::string percent = active_percent(day.active_minutes);
    const std::string per_caller = minutes_per_caller(day.active_minutes, day.callers);
    std::array<Value, day_columns.size()> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const DayColumn& column = day_columns[i];
      switch (column.kind) {
        case DayColumnKind::days_back:
          // Of 10 days, index 0 gives 9 and the last one 0, which is why the count is taken before
          // the pass.
          values[i] = Value::of(count - 1 - index);
          break;
        case DayColumnKind::date:
          values[i] = Value::of_text(date);
          break;
        case DayColumnKind::iso_date:
          values[i] = Value::of_text(iso);
          break;
        case DayColumnKind::number:
          values[i] = Value::of(field_value(day, *column.field));
          break;
        case DayColumnKind::pct_active:
          values[i] = Value::of_digits(percent);
          break;
        case DayColumnKind::minutes_per_caller:
          values[i] = Value::of_digits(per_caller);
          break;
      }
    }
    writer.row(values);
  });
}

void write_period(RowWriter& writer, const std::string& period, const PeriodSums& sums) {
  const std::string percent = sums.active_percent();
  const std::string per_caller = sums.minutes_per_caller();
  std::array<Value, period_columns.size()> values = {
      Value::of_text(period), Value::of(static_cast<std::int64_t>(sums.days))};
  for (std::size_t i = figures_from; i < day_columns.size(); ++i) {
    const DayColumn& column = day_columns[i];
    Value& value = values[2 + i - figures_from];
    // The last branch takes any other kind for minutes per caller. That holds while days_back,
    // date and iso_date stay ahead of figures_from; a further computed kind needs a branch of its
    // own.
    if (column.kind == DayColumnKind::number)
      value = Value::of(sums.of(*column.field));
    else if (column.kind == DayColumnKind::pct_active)
      value = Value::of_digits(percent);
    else
      value = Value::of_digits(per_caller);
  }
  writer.row(values);
}

// The periods oldest first, then the days whose date does not read in one row with an empty
// period.
void export_periods(RowWriter& writer, DaySource& days, PeriodKind kind) {
  // Every day is summed before the first row goes out, since a later day may still belong to an
  // earlier period.
  PeriodTable table(kind);
  days.for_each([&](std::int64_t, const DayRecord& day) { table.add(day); });
  for (const auto& [start, sums] : table.periods())
    write_period(writer, period_label(start, kind), sums);
  // Left out when every date reads.
  if (table.undated().days > 0) write_period(writer, "", table.undated());
}

}  // namespace

void write_export(std::ostream& out, DaySource& days, const ExportOptions& options) {
  const bool by_day = options.by == PeriodKind::day;
  // The heading count must equal the cells per row: day_columns.size() by day, two plus the
  // figures by period. period_columns has static storage, so a span over it stays valid.
  const auto writer = make_row_writer(
      options.format, out,
      by_day ? std::span<const std::string_view>(day_column_names) : period_columns);
  if (by_day)
    export_days(*writer, days);
  else
    export_periods(*writer, days, options.by);
  writer->finish();
}

}  // namespace tallix
