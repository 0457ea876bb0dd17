#include "render/html_report.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "render/chart.hpp"
#include "render/svg_writer.hpp"
#include "report_page_style.hpp"
#include "stats/calendar_date.hpp"
#include "stats/wording.hpp"
#include "text/text_encoding.hpp"

namespace tallix {

namespace {

// No fetch of any kind, the page's one stylesheet only, and no base or form target either
// (which default-src does not cover).
const std::string content_policy = std::string("default-src 'none'; style-src '") +
                                   report_page_style_hash +
                                   "'; base-uri 'none'; form-action 'none'";

// A path as text a page may hold: its bytes as UTF-8 where they are, any other byte as the PC
// showed it, and what HTML forbids in text (control codes, noncharacters) as U+FFFD.
std::string page_text_of_path(std::string_view path) {
  std::u16string text = utf16_from_bytes(path);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool control = unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
    const bool noncharacter = (unit >= 0xFDD0 && unit <= 0xFDEF) || unit >= 0xFFFE;
    // A pair for U+nFFFE or U+nFFFF: a high surrogate ending in 0x3F and a low one from 0xDFFE.
    const bool plane_end = unit >= 0xDFFE && unit <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 &&
                           text[i - 1] <= 0xDBFF && (text[i - 1] & 0x3F) == 0x3F;
    if (plane_end) text.replace(--i, 2, 1, u'\uFFFD');
    if (control || noncharacter) text[i] = u'\uFFFD';
  }
  return utf8_from_utf16(text);
}

std::string two_digits(std::int64_t value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// "2026-05-01 at 14:03 UTC".
std::string utc_text(std::int64_t seconds) {
  const std::int64_t minutes = floor_mod(seconds, 86400) / 60;
  return iso_text(date_of_day_number(floor_div(seconds, 86400))) + " at " +
         two_digits(minutes / 60) + ':' + two_digits(minutes % 60) + " UTC";
}

void write_head(std::ostream& out, const std::string& title) {
  out << "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\""
      << content_policy
      << "\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"color-scheme\" content=\"light dark\">\n"
         "<title>"
      << xml_escaped(title) << "</title>\n<style>" << report_page_style << "</style>\n</head>\n";
}

void write_cells(std::ostream& out, const FiguresTable& table, const std::vector<TableCell>& cells,
                 const std::vector<TableColumn>& columns) {
  out << "<tr>";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const bool names_row = i == table.row_header;
    out << (names_row ? "<th scope=\"row\"" : "<td")
        << (columns[i].left_aligned ? " class=\"l\"" : "") << '>' << xml_escaped(cells[i].text)
        << (names_row ? "</th>" : "</td>");
  }
  out << "</tr>\n";
}

// Printed, a table of no more rows than this is kept on one page.
constexpr std::size_t most_rows_kept_together = 40;

// The table in a box of its own, which scrolls sideways where the table is wider than the page.
void write_table(std::ostream& out, const FiguresTable& table, const std::string& id) {
  const std::vector<TableColumn> columns = table_columns(table, false);
  out << "<div class=\"table" << (table.rows.size() <= most_rows_kept_together ? " short" : "")
      << "\" role=\"region\" tabindex=\"0\" aria-labelledby=\"" << id
      << "\">\n<table>\n<caption id=\"" << id << "\">" << xml_escaped(table.caption)
      << "</caption>\n<thead>\n<tr>";
  for (const TableColumn& column : columns)
    out << "<th scope=\"col\"" << (column.left_aligned ? " class=\"l\"" : "") << '>'
        << xml_escaped(column.title) << "</th>";
  out << "</tr>\n</thead>\n";
  bool in_body = false;
  for (const FiguresRow& row : table.rows) {
    if (!in_body && !row.total) out << "<tbody>\n";
    if (in_body && row.total) out << "</tbody>\n";
    if (row.total) out << "<tfoot>\n";
    in_body = !row.total;
    write_cells(out, table, row_cells(row, false), columns);
    if (row.total) out << "</tfoot>\n";
  }
  if (in_body) out << "</tbody>\n";
  out << "</table>\n</div>\n";
}

void write_key(std::ostream& out) {
  out << "<section aria-labelledby=\"key\">\n<h2 id=\"key\">Key</h2>\n<dl>\n";
  // The page's tables: the posts in two columns, every number in full.
  for (const KeyEntry& entry : key_entries({.posts_apart = true}))
    out << "<dt>" << xml_escaped(entry.term) << "</dt><dd>" << xml_escaped(entry.meaning)
        << "</dd>\n";
  out << "</dl>\n</section>\n";
}

}  // namespace

void write_html_report(std::ostream& out, const ReportData& report, const PageOrigin& origin) {
  const std::string range = span_range(report.span);
  write_head(out, "BBS history" + (range.empty() ? "" : " " + range));
  out << "<body>\n<header>\n<h1>BBS history";
  // Each date in one piece: a narrow screen breaks the line between them, not at a hyphen.
  if (report.span.first)
    out << " from <time>" << iso_text(*report.span.first) << "</time> to <time>"
        << iso_text(*report.span.last) << "</time>";
  out << "</h1>\n</header>\n<main>\n<p>" << xml_escaped(capitalised(span_counts(report.span)))
      << ".</p>\n";
  // Two drawings of the chart, of which the page's style shows one: the wide one, or on a
  // narrow screen the one whose text keeps its size there.
  if (report.chart && report.chart->table) {
    out << "<figure>\n";
    write_inline_chart(out, *report.chart, ChartShape::wide);
    write_inline_chart(out, *report.narrow_chart, ChartShape::narrow);
    out << "</figure>\n";
  }
  if (report.span.days > 0) {
    write_table(out, report.periods, "periods");
    if (report.busiest) write_table(out, *report.busiest, "busiest");
    write_key(out);
  }
  out << "</main>\n<footer>\n<p>Made on " << utc_text(origin.made_at) << " by "
      << xml_escaped(origin.program) << " from <code>"
      << xml_escaped(page_text_of_path(origin.history))
      << "</code>.</p>\n</footer>\n</body>\n</html>\n";
}

}  // namespace tallix
