#include "render/text_report.hpp"

#include "render/text_table.hpp"

namespace tallix {

namespace {

constexpr std::size_t line_limit = 80;

TextTable text_table(const FiguresTable& figures, bool posts_together) {
  TextTable table(table_columns(figures, posts_together));
  for (const FiguresRow& row : figures.rows) {
    if (row.total) table.add_rule();
    table.add_row(row_cells(row, posts_together));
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
