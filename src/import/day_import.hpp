// Rows read back into days: the columns of export's rows by day, in any order, each cell checked
// against its field. What the rows do not show is kept as E keeps it: a row whose days_back names
// a day of the current history starts from that day (its five uncounted fields, the bytes past
// its date's length), any other from the empty day that insert writes; a date or iso_date cell
// as export writes it for that day keeps the day's stored date exactly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/day_columns.hpp"
#include "data/day_record.hpp"

namespace tallix {

// One cell as read: CSV gives text only, JSON a value of any kind.
struct InputCell {
  enum class Kind { text, integer, null, other } kind = Kind::text;
  std::string text;  // text; for other the value as JSON writes it
  std::int64_t integer = 0;
};

// The new history and, for each day, the index of the current day its days_back names.
struct ImportedDays {
  std::vector<DayRecord> days;
  std::vector<std::optional<std::int64_t>> sources;
};

// Told of each problem of the input: where (the line or record), then what.
using ProblemSink = std::function<void(const std::string& where, const std::string& what)>;

class DayImport {
 public:
  DayImport(const std::vector<DayRecord>& current, ProblemSink errors)
      : current_(current), errors_(std::move(errors)) {}

  // The names of the cells of the rows that follow (a CSV header, a JSON record's members);
  // false, with the errors told, where they are no set of export's columns.
  bool set_columns(std::span<const std::string> names, const std::string& where);
  // One row, a cell for each name set.
  void add_row(std::span<const InputCell> cells, const std::string& where);

  int errors() const { return errors_told_; }
  const ImportedDays& result() const { return result_; }

 private:
  using Cells = std::array<const InputCell*, day_columns.size()>;

  void error(const std::string& where, const std::string& what);
  // Adds the day of a row whose every cell reads.
  void read_day(const Cells& cells, const std::string& where);
  // The day the row starts from, and its index; false after an error.
  bool base_day(const InputCell* days_back, DayRecord& day, std::optional<std::int64_t>& source,
                const std::string& where);
  bool read_date(const Cells& cells, const DayRecord* source, DayRecord& day,
                 const std::string& where);

  const std::vector<DayRecord>& current_;
  ProblemSink errors_;
  int errors_told_ = 0;
  std::vector<std::optional<std::size_t>> columns_;  // of each cell; none where unusable
  std::int64_t rows_ = 0;
  ImportedDays result_;
};

}  // namespace tallix
