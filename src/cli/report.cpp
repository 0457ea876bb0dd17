/*
 * Writes the text report: a line on the span of the history, a table of sums by period, a table of
 * the busiest days where asked for, and a key. write_report() walks the days once to feed three
 * collectors, then prints from them. Both tables go through write_figures_table(), which picks a
 * layout for 80 columns and notes its choice in a shared TableKey. The key comes last, since it
 * explains the titles and short forms that the tables turned out to use.
 */
#include "cli/report.hpp"

#include <string>
#include <vector>

#include "cli/busiest_days.hpp"
#include "cli/history_span.hpp"
#include "cli/text_table.hpp"
#include "cli/wording.hpp"
#include "data/cp437.hpp"

namespace tallix {

namespace {

constexpr std::size_t line_limit = 80;

// A line of a table: the cells before the figures and the figures, or a rule.
struct FiguresLine {
  std::vector<TableCell> leading;
  // Null makes the line a rule. Not owned: the sums must stay in place until figures_table() has
  // read them.
  const PeriodSums* sums = nullptr;
};

std::int64_t as_number(std::uint64_t value) {
  return static_cast<std::int64_t>(value);
}

// Cells are pushed in the order of the titles, 9 figures with the posts together and 10 with them
// apart; a new column needs its title in both lists and its cell at the same position.
TextTable figures_table(std::vector<TableColumn> columns, const std::vector<FiguresLine>& lines,
                        bool posts_together) {
  const std::vector<TableColumn> figures =
      posts_together
          ? std::vector<TableColumn>{{"Callers"}, {"Minutes"}, {"%Actv"}, {"New"}, {"Posts"},
                                     {"ULs"},     {"UL-k"},    {"DLs"},   {"DL-k"}}
          : std::vector<TableColumn>{{"Callers"}, {"Minutes"}, {"%Actv"}, {"New"}, {"Pub"},
                                     {"Priv"},    {"ULs"},     {"UL-k"},  {"DLs"}, {"DL-k"}};
  columns.insert(columns.end(), figures.begin(), figures.end());
  TextTable table(columns);
  for (const FiguresLine& line : lines) {
    if (line.sums == nullptr) {
      table.add_rule();
      continue;
    }
    const PeriodSums& sums = *line.sums;
    std::vector<TableCell> cells = line.leading;
    cells.push_back(number_cell(as_number(sums.callers)));
    cells.push_back(number_cell(as_number(sums.active_minutes)));
    cells.push_back(text_cell(sums.active_percent()));
    cells.push_back(number_cell(as_number(sums.new_users)));
    if (posts_together) {
      cells.push_back(number_cell(as_number(sums.public_posts + sums.private_posts)));
    } else {
      cells.push_back(number_cell(as_number(sums.public_posts)));
      cells.push_back(number_cell(as_number(sums.private_posts)));
    }
    cells.push_back(number_cell(as_number(sums.uploads)));
    cells.push_back(number_cell(sums.upload_kbytes));
    cells.push_back(number_cell(as_number(sums.downloads)));
    cells.push_back(number_cell(sums.download_kbytes));
    table.add_row(std::move(cells));
  }
  return table;
}

// What the short column titles and forms of the tables written so far mean.
struct TableKey {
  bool posts_apart = false;
  bool posts_together = false;
  bool shortened = false;
};

// Public and private posts in two columns where that fits, else in one; then the widest
// numbers in short form where even that does not fit.
void write_figures_table(std::ostream& out, const std::vector<TableColumn>& columns,
                         const std::vector<FiguresLine>& lines, TableKey& key) {
  TextTable table = figures_table(columns, lines, false);
  // A table exactly 80 wide keeps the posts apart; at 81 they are added up in one column.
  const bool together = table.width() > line_limit;
  if (together) {
    // Dropped before the other is made: with a long list of busiest days two tables of text
    // side by side would double the peak.
    table = TextTable({});
    table = figures_table(columns, lines, true);
  }
  table.fit(line_limit);
  table.write(out);
  (together ? key.posts_together : key.posts_apart) = true;
  // Stays set once set: a second table without short forms must not take away the note that the
  // first one needs.
  key.shortened = key.shortened || table.shortened();
}

void write_key(std::ostream& out, const TableKey& key) {
  out << '\n';
  if (key.posts_apart) out << "Pub, Priv: public and private posts.\n";
  if (key.posts_together) out << "Posts: public and private posts together.\n";
  out << "UL-k, DL-k: K-bytes uploaded and downloaded.\n";
  if (key.shortened)
    out << "k, M, G, T: numbers rounded to thousands, millions, billions, trillions.\n";
}

std::string capitalised(std::string text) {
  // Plain ASCII arithmetic, which no locale changes; empty text, or text starting with anything
  // but a to z, comes back as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

void write_span(std::ostream& out, const HistorySpan& span) {
  if (span.days == 0) {
    out << "History: no days.\n";
    return;
  }
  out << "History";
  // `last` is read on the strength of `first` alone, so the two must be set together.
  if (span.first) out << " from " << iso_text(*span.first) << " to " << iso_text(*span.last);
  out << ": " << counted(span.days, "day") << ", ";
  if (span.undated == span.days)
    out << "none with a readable date\n";
  else
    out << std::to_string(span.undated) << " without a readable date\n";
}

void write_periods(std::ostream& out, const PeriodTable& table, TableKey& key) {
  std::vector<FiguresLine> lines;
  // Bound by reference, so that &sums points at the entry itself; a copy would be gone at the end
  // of its turn, before the table is written.
  for (const auto& [start, sums] : table.periods())
    lines.push_back(
        {{text_cell(period_label(start, table.kind())), number_cell(as_number(sums.days))}, &sums});
  if (table.undated().days > 0)
    lines.push_back(
        {{text_cell("undated"), number_cell(as_number(table.undated().days))}, &table.undated()});
  // Held in a variable because its line keeps a pointer to it until the table is written.
  const PeriodSums total = table.total();
  // An empty line has null sums, and so becomes the rule above the total.
  lines.push_back({});
  lines.push_back({{text_cell("Total"), number_cell(as_number(total.days))}, &total});
  write_figures_table(out, {{capitalised(period_name(table.kind())), true}, {"Days"}}, lines, key);
}

// The date as the editor shows it.
std::string date_text(const ShortDate& date) {
  return date.empty() ? "00/00/00" : cp437_to_utf8(date.text());
}

void write_busiest(std::ostream& out, const std::vector<IndexedDay>& busiest, std::int64_t count,
                   TableKey& key) {
  out << "\nThe " << counted(static_cast<std::int64_t>(busiest.size()), "busiest day")
      << " by callers (a tie goes to the older day)\n\n";
  // Sized in full before pointers into it are taken: growing it later could move the elements and
  // leave earlier lines pointing at freed memory.
  std::vector<PeriodSums> sums(busiest.size());
  std::vector<FiguresLine> lines;
  for (std::size_t i = 0; i < busiest.size(); ++i) {
    sums[i].add(busiest[i].day);
    // Counted back from the last day: with a count of 100, index 99 gives 0 and index 0 gives 99.
    lines.push_back(
        {{number_cell(count - 1 - busiest[i].index), text_cell(date_text(busiest[i].day.date))},
         &sums[i]});
  }
  write_figures_table(out, {{"Back"}, {"Date", true}}, lines, key);
}

}  // namespace

void write_report(std::ostream& out, DaySource& days, const ReportOptions& options) {
  PeriodTable table(options.by);
  HistorySpan span;
  // A negative number must not reach the cast, which would turn it into a huge size.
  BusiestDays busiest(options.top > 0 ? static_cast<std::size_t>(options.top) : 0);
  days.for_each([&](std::int64_t index, const DayRecord& day) {
    // Read once and handed to both, so that the span and the periods agree on which days are
    // undated.
    const auto date = read_date(day.date);
    span.add(date);
    table.add(day, date);
    busiest.offer(index, day);
  });

  write_span(out, span);
  // An empty history gets neither tables nor a key.
  if (span.days == 0) return;
  TableKey key;
  out << '\n';
  write_periods(out, table, key);
  // span.add() runs for dated and undated days alike, so span.days is the full count from which
  // the Back column is reckoned.
  if (options.top > 0) write_busiest(out, busiest.busiest_first(), span.days, key);
  write_key(out, key);
}

}  // namespace tallix
