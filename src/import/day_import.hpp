// Rows read back into days: the columns of export's rows by day, in any order, each cell checked
// against its field; then each row matched to a day of the current history (row_matching) and
// its day made on that day (imported_row).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/day_columns.hpp"
#include "data/day_record.hpp"
#include "import/imported_row.hpp"
#include "import/input_cell.hpp"

namespace tallix {

// The new history: each row as read, where it was, the index of the current day it is made on
// and the day it makes.
struct ImportedDays {
  std::vector<ImportedRow> rows;
  std::vector<std::string> places;
  std::vector<std::optional<std::int64_t>> sources;
  std::vector<DayRecord> days;
};

// Told of each problem of the input: where (the line or record), what, and its cause: what
// without the cell's value, the same for every row with this problem.
using ProblemSink = std::function<void(const std::string& where, const std::string& what,
                                       const std::string& cause)>;

class DayImport {
 public:
  DayImport(const std::vector<DayRecord>& current, ProblemSink errors);

  // The names of the cells of the rows that follow (a CSV header, a JSON record's members);
  // false, with the errors told, where they are no set of export's columns. `first`: the cells
  // of the first row, where known, which tell an export by month from one by year.
  bool set_columns(std::span<const std::string> names, const std::string& where,
                   std::span<const InputCell> first = {});
  // One row, a cell for each name set.
  void add_row(std::span<const InputCell> cells, const std::string& where);
  // A row that could not be read, its problem told: it counts towards the days all the same.
  void skip_row(const std::string& where) { count_row(where); }
  // Whether more rows came than a history holds, read or not: told once, and the rest need not
  // be read.
  bool full() const { return rows_ > most_days; }
  // After the last row: each row matched to its day and its day made, and the errors that only
  // the match shows told.
  void finish();

  int errors() const { return errors_told_; }
  const ImportedDays& result() const& { return result_; }
  // Taken, not copied: at the most days a history holds it is some megabytes.
  ImportedDays result() && { return std::move(result_); }

 private:
  using Cells = std::array<const InputCell*, day_columns.size()>;

  void error(const std::string& where, const std::string& what, const std::string& cause);
  void error(const std::string& where, const std::string& what) { error(where, what, what); }
  // Counts a row; false past the days a history holds.
  bool count_row(const std::string& where);
  // Adds the row whose every cell reads.
  void read_row(const Cells& cells, const std::string& where);
  bool read_dates(const Cells& cells, ImportedRow& row, const std::string& where);
  // Tells, once, that the columns are those of an export by period.
  bool by_period(std::span<const std::string> names, const std::string& where,
                 std::span<const InputCell> first);

  const std::vector<DayRecord>& current_;
  ProblemSink errors_;
  int errors_told_ = 0;
  std::vector<std::optional<std::size_t>> columns_;  // of each cell; none where unusable
  bool dated_by_iso_ = false;                        // no date column: iso_date names the days
  bool by_period_told_ = false;
  std::int64_t rows_ = 0;
  ImportedDays result_;
};

}  // namespace tallix
