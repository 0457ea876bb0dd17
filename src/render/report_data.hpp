// The report once as data, gathered in one pass over the history: what the history covers, its
// sums by period, its busiest days and, for a page, its chart. text_report and html_report write
// it, each in its own form, from the same numbers and words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/chart_data.hpp"
#include "render/history_span.hpp"
#include "render/table_cell.hpp"
#include "stats/day_source.hpp"
#include "stats/period_sums.hpp"
#include "stats/period_table.hpp"

namespace tallix {

// A row of a figures table: the cells that name it (a period and its days, a day's days back
// and date), then the figures of `sums`.
struct FiguresRow {
  std::vector<TableCell> leading;
  PeriodSums sums;
  // The totals of the rows above, set apart from them.
  bool total = false;
};

struct FiguresTable {
  std::string caption;
  std::vector<TableColumn> leading;
  // The leading column whose cell names its row.
  std::size_t row_header = 0;
  std::vector<FiguresRow> rows;
};

struct ReportData {
  HistorySpan span;
  FiguresTable periods;
  // None where no busiest days were asked for, or the history has no days.
  std::optional<FiguresTable> busiest;
  // Only where asked for: the page's wide drawing and its narrow one.
  std::optional<ChartData> chart;
  std::optional<ChartData> narrow_chart;
};

// `top` busiest days (none for 0 or less). Whatever the source throws goes to the caller.
ReportData gather_report(DaySource& days, PeriodKind by, int top, bool with_chart);

// A table's columns, the leading ones then the figures', and a row's cells under them: the
// public and private posts in two columns or together in one.
std::vector<TableColumn> table_columns(const FiguresTable& table, bool posts_together);
std::vector<TableCell> row_cells(const FiguresRow& row, bool posts_together);

// "from 1996-12-31 to 1997-03-31", or "" without a readable date.
std::string span_range(const HistorySpan& span);
// "7 days, 2 without a readable date", "1 day, none with a readable date", "no days".
std::string span_counts(const HistorySpan& span);

// Which short column titles and forms the tables as written use.
struct TableKey {
  bool posts_apart = false;
  bool posts_together = false;
  bool shortened = false;
};

// A short title or form and what it means.
struct KeyEntry {
  std::string term;
  std::string meaning;
};

std::vector<KeyEntry> key_entries(const TableKey& key);

}  // namespace tallix
