/*
 * Builds the report as data, with the titles, cells and phrases to write it. gather_report sends
 * each day once through the collectors for the span, the periods, the busiest days and, if asked,
 * the charts, and only then makes tables of them, since the rows need finished sums and the final
 * day count. Rows keep their sums instead of cells for the figures; table_columns and row_cells
 * expand them later, and a caller must pass both the same posts_together, or titles and cells no
 * longer line up.
 */
#include "render/report_data.hpp"

#include "data/cp437.hpp"
#include "render/busiest_days.hpp"
#include "stats/wording.hpp"
#include "table/day_row.hpp"

namespace tallix {

namespace {

std::int64_t as_number(std::uint64_t value) {
  return static_cast<std::int64_t>(value);
}

FiguresTable period_rows(const PeriodTable& table) {
  FiguresTable result{"Sums by " + period_name(table.kind()) + ", oldest first",
                      {{capitalised(period_name(table.kind())), true}, {"Days"}},
                      0,
                      {}};
  for (const auto& [start, sums] : table.periods())
    result.rows.push_back(
        {{text_cell(period_label(start, table.kind())), number_cell(as_number(sums.days))}, sums});
  // Days without a readable date belong to no period, so they get a row of their own, left out
  // when there are none.
  if (table.undated().days > 0)
    result.rows.push_back(
        {{text_cell("undated"), number_cell(as_number(table.undated().days))}, table.undated()});
  const PeriodSums total = table.total();
  result.rows.push_back({{text_cell("Total"), number_cell(as_number(total.days))}, total, true});
  return result;
}

// The date as the editor shows it.
std::string date_text(const ShortDate& date) {
  // Only an empty date is replaced; an unreadable one still shows its own characters, as UTF-8.
  return date.empty() ? std::string(empty_date) : cp437_to_utf8(date.text());
}

FiguresTable busiest_rows(const std::vector<IndexedDay>& busiest, std::int64_t count) {
  FiguresTable result{"The " + counted(static_cast<std::int64_t>(busiest.size()), "busiest day") +
                          " by callers (a tie goes to the older day)",
                      {{"Back"}, {"Date", true}},
                      1,
                      {}};
  result.rows.reserve(busiest.size());
  for (const IndexedDay& entry : busiest) {
    PeriodSums sums;
    sums.add(entry.day);
    // The first cell counts back from the last day: of 90 days, index 89 gives 0 and index 0 gives
    // 89.
    result.rows.push_back(
        {{number_cell(count - 1 - entry.index), text_cell(date_text(entry.day.date))}, sums});
  }
  return result;
}

}  // namespace

ReportData gather_report(DaySource& days, PeriodKind by, int top, bool with_chart) {
  PeriodTable table(by);
  // A negative top cast straight to size_t would become a huge count, so it is made 0 first.
  BusiestDays busiest(top > 0 ? static_cast<std::size_t>(top) : 0);
  std::optional<ChartCollector> chart;
  std::optional<ChartCollector> narrow_chart;
  if (with_chart) {
    chart.emplace(std::nullopt);
    narrow_chart.emplace(std::nullopt, ChartShape::narrow);
  }
  ReportData data;
  days.for_each([&](std::int64_t index, const DayRecord& day) {
    const auto date = read_date(day.date);
    data.span.add(date);
    table.add(day, date);
    busiest.offer(index, day);
    // Both collectors are made together, so testing one covers the other.
    if (chart) {
      chart->add(day, date);
      narrow_chart->add(day, date);
    }
  });
  data.periods = period_rows(table);
  // The days back depend on the day count, which is known only after the pass. An empty history
  // gets no table instead of one with titles alone.
  if (top > 0 && data.span.days > 0)
    data.busiest = busiest_rows(busiest.busiest_first(), data.span.days);
  if (chart) {
    data.chart = std::move(*chart).finish();
    data.narrow_chart = std::move(*narrow_chart).finish();
  }
  return data;
}

std::vector<TableColumn> table_columns(const FiguresTable& table, bool posts_together) {
  std::vector<TableColumn> columns = table.leading;
  // The order here must match the pushes in row_cells: nine figures with the posts together, ten
  // with them apart.
  const std::vector<TableColumn> figures =
      posts_together
          ? std::vector<TableColumn>{{"Callers"}, {"Minutes"}, {"%Actv"}, {"New"}, {"Posts"},
                                     {"ULs"},     {"UL-k"},    {"DLs"},   {"DL-k"}}
          : std::vector<TableColumn>{{"Callers"}, {"Minutes"}, {"%Actv"}, {"New"}, {"Pub"},
                                     {"Priv"},    {"ULs"},     {"UL-k"},  {"DLs"}, {"DL-k"}};
  columns.insert(columns.end(), figures.begin(), figures.end());
  return columns;
}

std::vector<TableCell> row_cells(const FiguresRow& row, bool posts_together) {
  const PeriodSums& sums = row.sums;
  std::vector<TableCell> cells = row.leading;
  cells.push_back(number_cell(sums.of(&DayRecord::callers)));
  cells.push_back(number_cell(sums.of(&DayRecord::active_minutes)));
  // A text cell carries no number, so the percentage is never put in short form.
  cells.push_back(text_cell(sums.active_percent()));
  cells.push_back(number_cell(sums.of(&DayRecord::new_users)));
  const std::int64_t public_posts = sums.of(&DayRecord::public_posts);
  const std::int64_t private_posts = sums.of(&DayRecord::private_posts);
  if (posts_together) {
    cells.push_back(number_cell(public_posts + private_posts));
  } else {
    cells.push_back(number_cell(public_posts));
    cells.push_back(number_cell(private_posts));
  }
  cells.push_back(number_cell(sums.of(&DayRecord::uploads)));
  cells.push_back(number_cell(sums.of(&DayRecord::upload_kbytes)));
  cells.push_back(number_cell(sums.of(&DayRecord::downloads)));
  cells.push_back(number_cell(sums.of(&DayRecord::download_kbytes)));
  return cells;
}

std::string span_range(const HistorySpan& span) {
  // Only first is tested, so last must be set whenever first is.
  return span.first ? "from " + iso_text(*span.first) + " to " + iso_text(*span.last) : "";
}

std::string span_counts(const HistorySpan& span) {
  if (span.days == 0) return "no days";
  // A count of 0 is written out too: 7 days, all dated, give "7 days, 0 without a readable date".
  return counted(span.days, "day") + ", " +
         (span.undated == span.days ? "none with a readable date"
                                    : std::to_string(span.undated) + " without a readable date");
}

std::vector<KeyEntry> key_entries(const TableKey& key) {
  std::vector<KeyEntry> entries;
  if (key.posts_apart) entries.push_back({"Pub, Priv", "public and private posts"});
  if (key.posts_together) entries.push_back({"Posts", "public and private posts together"});
  // Both column layouts have these titles, so the entry depends on no flag.
  entries.push_back({"UL-k, DL-k", "K-bytes uploaded and downloaded"});
  if (key.shortened)
    entries.push_back(
        {"k, M, G, T", "numbers rounded to thousands, millions, billions, trillions"});
  return entries;
}

}  // namespace tallix
