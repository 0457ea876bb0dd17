/*
 * Writes a history as rows, one for each day or one for each period, through a row writer chosen
 * by format. Days are written as they are visited, while periods must first be summed over the
 * whole history. Each kind of row has its own list of column names, and the values are put
 * together in the same order as that list.
 */
#include "cli/export.hpp"

#include <array>
#include <string>

#include "data/cp437.hpp"
#include "table/computed_columns.hpp"

namespace tallix {

namespace {

// The values in export_days follow this order. The shared array size stops a list from growing too
// long, but two swapped entries would compile and put figures under the wrong name.
constexpr std::array<std::string_view, 16> day_columns = {
    "days_back",    "date",          "iso_date",  "active_minutes",
    "callers",      "pct_active",    "new_users", "minutes_per_caller",
    "public_posts", "private_posts", "feedback",  "errors",
    "uploads",      "upload_kbytes", "downloads", "download_kbytes"};

// Matched by position with the values in write_period; "period" and "days" take the place of the
// three columns that identify a single day.
constexpr std::array<std::string_view, 15> period_columns = {"period",
                                                             "days",
                                                             "active_minutes",
                                                             "callers",
                                                             "pct_active",
                                                             "new_users",
                                                             "minutes_per_caller",
                                                             "public_posts",
                                                             "private_posts",
                                                             "feedback",
                                                             "errors",
                                                             "uploads",
                                                             "upload_kbytes",
                                                             "downloads",
                                                             "download_kbytes"};

void export_days(RowWriter& writer, DaySource& days) {
  const std::int64_t count = days.count();
  days.for_each([&](std::int64_t index, const DayRecord& day) {
    const std::string date = cp437_to_utf8(day.date.text());
    const auto calendar = read_date(day.date);
    // A date that does not read leaves iso_date empty, while the date column still shows the text
    // as stored, so the row is not lost.
    const std::string iso = calendar ? iso_text(*calendar) : std::string();
    const std::string percent = active_percent(day.active_minutes);
    const std::string per_caller = minutes_per_caller(day.active_minutes, day.callers);
    // The first value is days_back, counted from the last record: of 3 days, index 0 gives 3 - 1 -
    // 0 = 2 and index 2 gives 0.
    const std::array<Value, day_columns.size()> values = {
        Value::of(count - 1 - index),  Value::of_text(date),         Value::of_text(iso),
        Value::of(day.active_minutes), Value::of(day.callers),       Value::of_digits(percent),
        Value::of(day.new_users),      Value::of_digits(per_caller), Value::of(day.public_posts),
        Value::of(day.private_posts),  Value::of(day.feedback),      Value::of(day.errors),
        Value::of(day.uploads),        Value::of(day.upload_kbytes), Value::of(day.downloads),
        Value::of(day.download_kbytes)};
    writer.row(values);
  });
}

void write_period(RowWriter& writer, const std::string& period, const PeriodSums& sums) {
  const std::string percent = sums.active_percent();
  const std::string per_caller = sums.minutes_per_caller();
  // Brings the unsigned sums to the signed type used for the values; a sum above the largest
  // signed 64-bit number would turn negative. The two kbyte sums are passed on without this
  // conversion.
  auto count = [](std::uint64_t n) { return Value::of(static_cast<std::int64_t>(n)); };
  const std::array<Value, period_columns.size()> values = {
      Value::of_text(period),        count(sums.days),          count(sums.active_minutes),
      count(sums.callers),           Value::of_digits(percent), count(sums.new_users),
      Value::of_digits(per_caller),  count(sums.public_posts),  count(sums.private_posts),
      count(sums.feedback),          count(sums.errors),        count(sums.uploads),
      Value::of(sums.upload_kbytes), count(sums.downloads),     Value::of(sums.download_kbytes)};
  writer.row(values);
}

// The periods oldest first, then the days whose date does not read in one row with an empty
// period.
void export_periods(RowWriter& writer, DaySource& days, PeriodKind kind) {
  // No row can be written before the last day is added, since any later record may still belong to
  // a period already begun.
  PeriodTable table(kind);
  days.for_each([&](std::int64_t, const DayRecord& day) { table.add(day); });
  for (const auto& [start, sums] : table.periods())
    write_period(writer, period_label(start, kind), sums);
  // The row for undated days appears only when there are some, so its empty period never stands
  // for an empty sum.
  if (table.undated().days > 0) write_period(writer, "", table.undated());
}

}  // namespace

void write_export(std::ostream& out, DaySource& days, const ExportOptions& options) {
  const bool by_day = options.by == PeriodKind::day;
  // The same flag picks the header and the rows, which keeps them matched. The explicit span is
  // needed because the two arrays differ in length and so in type.
  const auto writer =
      make_row_writer(options.format, out,
                      by_day ? std::span<const std::string_view>(day_columns) : period_columns);
  if (by_day)
    export_days(*writer, days);
  else
    export_periods(*writer, days, options.by);
  // Called even when there were no days, so an empty history still gets a completed output.
  writer->finish();
}

}  // namespace tallix
