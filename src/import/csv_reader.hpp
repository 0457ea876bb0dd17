// Rows of CSV as export writes them and as spreadsheets save them: RFC 4180 quoting, LF or
// CR LF line ends, and as the separator the first of ',', ';' and a tab that the first line
// uses. A first line "sep=" and a separator, as one spreadsheet writes it, names the separator
// and is no row.
// Strict: a quote inside a cell that does not begin with one, text after a closing quote and a
// carriage return without its line feed are errors of their row, an unclosed quote the end; a
// control character other than tab, CR and LF is an error of its cell. No row holds more than
// a day's row could need: past most_cells cells or longest_cell bytes, the rest is read over.
// Written by hand: the format is small, and no C++ CSV library Debian packages is worth a
// dependency for it.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

#include "import/day_import.hpp"
#include "import/input_cell.hpp"

namespace tallix {

// Told once where a cell is not UTF-8 but every byte of it is a character of Windows-1252,
// the code page of a spreadsheet's plain "CSV" on Windows. Nothing is read as that code page:
// the sheet saved as UTF-8 says what it means.
inline constexpr const char* windows_1252_hint =
    "text that is not UTF-8 but reads as Windows-1252 (a spreadsheet's \"CSV\" on Windows): "
    "save the sheet as \"CSV UTF-8\"";

struct CsvRow {
  std::int64_t line = 0;  // where the row begins, from 1
  // As many as the row has, up to most_cells, whatever the problem: texts, or unreadable.
  std::vector<InputCell> cells;
  std::string problem;  // what breaks the form, or ""

  // No cell holds anything: an empty line, or separators only.
  bool blank() const;
};

class CsvReader {
 public:
  explicit CsvReader(std::streambuf& in) : in_(in) {}
  // The next row into `row`, reusing its storage; false at the end of the input.
  bool next(CsvRow& row);
  // Whether the row just read is the first with a cell for windows_1252_hint.
  bool first_windows_1252() const { return first_windows_1252_; }

 private:
  enum class CellEnd { separator, line, input };

  bool read_row(CsvRow& row);
  // Reads one cell into `cell`; sets `problem` where the form breaks.
  CellEnd cell(InputCell& cell, std::string& problem);
  CellEnd quoted(InputCell& cell, std::string& problem);
  CellEnd after_cell(int c, std::string& problem);
  bool is_separator(int c);
  // Skips the rest of a broken row.
  CellEnd skip_line();

  std::streambuf& in_;
  std::int64_t line_ = 1;
  char separator_ = 0;  // until the first row shows it
  bool ended_ = false;
  bool windows_1252_seen_ = false;
  bool first_windows_1252_ = false;
  InputCell spare_;  // the cells of a row past most_cells, read and not kept
};

// The rows of CSV `in`, the header first, given to `import`; each problem of the form told to
// `problem`, where "NAME:LINE". Empty rows at the end are what a spreadsheet leaves: only those
// between days are errors. Reads no further than `import` needs.
void read_csv_days(std::streambuf& in, const std::string& name, DayImport& import,
                   const ProblemSink& problem);

}  // namespace tallix
