// A plain-text table for the terminal: every column as wide as its widest cell, numbers
// right-aligned, and where a line would be too long, the widest columns of numbers written in
// short form (see short_number) one column at a time until the lines fit.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "render/table_cell.hpp"

namespace tallix {

class TextTable {
 public:
  explicit TextTable(const std::vector<TableColumn>& columns);

  void add_row(std::vector<TableCell> cells);
  // A line of dashes under every column, as under the titles.
  void add_rule();

  // The length of the longest line as the table stands.
  std::size_t width() const;
  // Two blanks between columns where that fits in `limit`, else one, and then numbers in short
  // form, widest column first, until the lines fit or nothing is left to shorten.
  void fit(std::size_t limit);
  // Whether `fit` wrote some column in short form.
  bool shortened() const;

  void write(std::ostream& out) const;

 private:
  struct Column {
    TableColumn layout;
    bool shortened = false;
  };

  // Every column's width, with the columns chosen for short form in it, or all of them.
  std::vector<std::size_t> widths(bool all_shortened) const;
  static std::size_t line_width(const std::vector<std::size_t>& widths, std::size_t gap);

  std::vector<Column> columns_;
  // An empty row is a rule.
  std::vector<std::vector<TableCell>> rows_;
  std::size_t gap_ = 1;
};

}  // namespace tallix
