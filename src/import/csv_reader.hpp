// Rows of CSV as export writes them and as spreadsheets save them: RFC 4180 quoting, LF or
// CR LF line ends, and as the separator the first of ',', ';' and a tab that the first line
// uses. A first line "sep=" and a separator, as one spreadsheet writes it, names the separator
// and is no row.
// Strict: a quote inside a cell that does not begin with one, text after a closing quote and a
// carriage return without its line feed are errors of their row, an unclosed quote the end.
// Written by hand: the format is small, and no C++ CSV library Debian packages is worth a
// dependency for it.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

namespace tallix {

// Told once where a cell is not UTF-8 but every byte of it is a character of Windows-1252,
// the code page of a spreadsheet's plain "CSV" on Windows. Nothing is read as that code page:
// the sheet saved as UTF-8 says what it means.
inline constexpr const char* windows_1252_hint =
    "text that is not UTF-8 but reads as Windows-1252 (a spreadsheet's \"CSV\" on Windows): "
    "save the sheet as \"CSV UTF-8\"";

struct CsvRow {
  std::int64_t line = 0;           // where the row begins, from 1
  std::vector<std::string> cells;  // as many as the row has, whatever the problem
  std::string problem;             // what breaks the form, or ""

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
  // Reads one cell into `text`; sets `problem` where the form breaks.
  CellEnd cell(std::string& text, std::string& problem);
  CellEnd quoted(std::string& text, std::string& problem);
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
};

}  // namespace tallix
