/*
 * Lays out a table in three steps: rows and rules are collected, fit picks the gap and the columns
 * to shorten, and write prints. Stored cells are not rewritten for the short form; a flag on the
 * column makes cell_text choose it, so measuring and printing agree. fit looks only at the rows
 * present, so it belongs after the last add_row and before write.
 */
#include "render/text_table.hpp"

#include <algorithm>
#include <optional>

#include "render/short_number.hpp"

namespace tallix {

namespace {

// The width of UTF-8 text on the terminal, one column for every character.
std::size_t text_columns(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // as one column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string cell_text(const TableCell& cell, bool shortened) {
  return shortened && cell.number ? short_number(*cell.number) : cell.text;
}

}  // namespace

TextTable::TextTable(const std::vector<TableColumn>& columns) {
  for (const TableColumn& column : columns) columns_.push_back({column});
}

void TextTable::add_row(std::vector<TableCell> cells) {
  // Missing cells become blank and surplus ones are dropped, so loops over the columns can index
  // any row that is not a rule.
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::add_rule() {
  rows_.emplace_back();
}

std::vector<std::size_t> TextTable::widths(bool all_shortened) const {
  std::vector<std::size_t> result;
  for (const Column& column : columns_) result.push_back(text_columns(column.layout.title));
  for (const auto& row : rows_) {
    if (row.empty()) continue;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const bool shortened = all_shortened || columns_[i].shortened;
      result[i] = std::max(result[i], text_columns(cell_text(row[i], shortened)));
    }
  }
  return result;
}

std::size_t TextTable::line_width(const std::vector<std::size_t>& widths, std::size_t gap) {
  std::size_t total = 0;
  for (const std::size_t width : widths) total += width;
  // Without columns, the size minus 1 would wrap round.
  return widths.empty() ? 0 : total + gap * (widths.size() - 1);
}

std::size_t TextTable::width() const {
  return line_width(widths(false), gap_);
}

void TextTable::fit(std::size_t limit) {
  std::vector<std::size_t> current = widths(false);
  const std::vector<std::size_t> short_form = widths(true);
  gap_ = line_width(current, 2) <= limit ? 2 : 1;
  while (line_width(current, gap_) > limit) {
    // The widest column that gets narrower in short form.
    std::optional<std::size_t> chosen;
    // Of equally wide columns the leftmost is chosen.
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (!columns_[i].shortened && short_form[i] < current[i] &&
          (!chosen || current[i] > current[*chosen]))
        chosen = i;
    // Each pass marks one more column, so the loop ends; when no column left would gain, the table
    // stays wider than the limit.
    if (!chosen) return;
    columns_[*chosen].shortened = true;
    current[*chosen] = short_form[*chosen];
  }
}

bool TextTable::shortened() const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const Column& column) { return column.shortened; });
}

void TextTable::write(std::ostream& out) const {
  const std::vector<std::size_t> widths = this->widths(false);

  auto write_line = [&](auto text_of) {
    std::string line;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const std::string text = text_of(i);
      // The unsigned subtraction cannot wrap, because widths was measured from the titles and
      // cells in the form printed here.
      const std::string padding(widths[i] - text_columns(text), ' ');
      if (i > 0) line.append(gap_, ' ');
      line += columns_[i].layout.left_aligned ? text + padding : padding + text;
    }
    // Left-aligned text in the last column leaves blanks that no one needs.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  auto rule = [&](std::size_t i) { return std::string(widths[i], '-'); };

  write_line([&](std::size_t i) { return columns_[i].layout.title; });
  write_line(rule);
  for (const auto& row : rows_) {
    if (row.empty())
      write_line(rule);
    else
      write_line([&](std::size_t i) { return cell_text(row[i], columns_[i].shortened); });
  }
}

}  // namespace tallix
