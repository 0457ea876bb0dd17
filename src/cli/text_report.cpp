#include "cli/text_report.hpp"

#include "cli/text_table.hpp"

namespace tallix {

namespace {

constexpr std::size_t line_limit = 80;

TextTable text_table(const FiguresTable& figures, bool posts_together) {
  std::vector<TableColumn> columns = figures.leading;
  const std::vector<TableColumn> more = figure_columns(posts_together);
  columns.insert(columns.end(), more.begin(), more.end());
  TextTable table(columns);
  for (const FiguresRow& row : figures.rows) {
    if (row.total) table.add_rule();
    std::vector<TableCell> cells = row.leading;
    add_figure_cells(cells, row.sums, posts_together);
    table.add_row(std::move(cells));
  }
  return table;
}

// Public and private posts in two columns where that fits, else in one; then the widest
// numbers in short form where even that does not fit.
void write_table(std::ostream& out, const FiguresTable& figures, TableKey& key) {
  TextTable table = text_table(figures, false);
  const bool together = table.width() > line_limit;
  if (together) {
    // Dropped before the other is made: with a long list of busiest days two tables of text
    // side by side would double the peak.
    table = TextTable({});
    table = text_table(figures, true);
  }
  table.fit(line_limit);
  table.write(out);
  (together ? key.posts_together : key.posts_apart) = true;
  key.shortened = key.shortened || table.shortened();
}

}  // namespace

void write_text_report(std::ostream& out, const ReportData& report) {
  const std::string range = span_range(report.span);
  out << "History" << (range.empty() ? "" : " " + range) << ": " << span_counts(report.span)
      << (report.span.days == 0 ? ".\n" : "\n");
  if (report.span.days == 0) return;
  TableKey key;
  out << '\n';
  write_table(out, report.periods, key);
  if (report.busiest) {
    out << '\n' << report.busiest->caption << "\n\n";
    write_table(out, *report.busiest, key);
  }
  out << '\n';
  for (const KeyEntry& entry : key_entries(key))
    out << entry.term << ": " << entry.meaning << ".\n";
}

}  // namespace tallix
