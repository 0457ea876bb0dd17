#include "import/csv_reader.hpp"

#include <algorithm>

#include "text/text_encoding.hpp"

namespace tallix {

namespace {

constexpr int end_of_input = std::streambuf::traits_type::eof();

bool reads_as_windows_1252(const std::string& text) {
  return !is_utf8(text) && std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool control =
        (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
    const bool unassigned =
        byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    return !control && !unassigned;
  });
}

}  // namespace

bool CsvRow::blank() const {
  return problem.empty() && std::all_of(cells.begin(), cells.end(),
                                        [](const std::string& cell) { return cell.empty(); });
}

bool CsvReader::is_separator(int c) {
  if (separator_ == 0 && (c == ',' || c == ';' || c == '\t')) separator_ = static_cast<char>(c);
  return c == separator_;
}

bool CsvReader::next(CsvRow& row) {
  if (!read_row(row)) return false;
  // "sep=;": the separator is the one is_separator has just taken from it.
  const bool names_separator = row.line == 1 && row.problem.empty() && row.cells.size() == 2 &&
                               row.cells[0] == "sep=" && row.cells[1].empty();
  return names_separator ? read_row(row) : true;
}

bool CsvReader::read_row(CsvRow& row) {
  if (ended_ || in_.sgetc() == end_of_input) return false;
  row.line = line_;
  row.problem.clear();
  std::size_t used = 0;
  CellEnd end = CellEnd::separator;
  while (end == CellEnd::separator) {
    if (used == row.cells.size()) row.cells.emplace_back();
    std::string& text = row.cells[used++];
    text.clear();
    end = cell(text, row.problem);
  }
  row.cells.resize(used);
  if (end == CellEnd::input) ended_ = true;
  first_windows_1252_ =
      !windows_1252_seen_ && std::any_of(row.cells.begin(), row.cells.end(), reads_as_windows_1252);
  windows_1252_seen_ = windows_1252_seen_ || first_windows_1252_;
  return true;
}

CsvReader::CellEnd CsvReader::cell(std::string& text, std::string& problem) {
  if (in_.sgetc() == '"') {
    in_.sbumpc();
    return quoted(text, problem);
  }
  for (;;) {
    const int c = in_.sbumpc();
    if (c == '"') {
      problem = "a quote inside a cell that does not begin with one";
      return skip_line();
    }
    if (c == end_of_input || c == '\n' || c == '\r' || is_separator(c))
      return after_cell(c, problem);
    text += static_cast<char>(c);
  }
}

CsvReader::CellEnd CsvReader::quoted(std::string& text, std::string& problem) {
  const std::int64_t first_line = line_;
  for (;;) {
    const int c = in_.sbumpc();
    if (c == end_of_input) {
      problem = "a quote opened on line " + std::to_string(first_line) + " is never closed";
      return CellEnd::input;
    }
    if (c == '"') {
      if (in_.sgetc() != '"') break;
      in_.sbumpc();
    }
    if (c == '\n') ++line_;
    text += static_cast<char>(c);
  }
  const int c = in_.sbumpc();
  if (c == end_of_input || c == '\n' || c == '\r' || is_separator(c)) return after_cell(c, problem);
  problem = "text after the closing quote of a cell";
  return skip_line();
}

// The end of a cell at `c`, read already: a separator, a line end, or the end of the input.
CsvReader::CellEnd CsvReader::after_cell(int c, std::string& problem) {
  if (c == end_of_input) return CellEnd::input;
  if (c == '\r') {
    if (in_.sgetc() != '\n') {
      problem = "a carriage return without a line feed after it";
      return skip_line();
    }
    in_.sbumpc();
    c = '\n';
  }
  if (c != '\n') return CellEnd::separator;
  ++line_;
  return CellEnd::line;
}

CsvReader::CellEnd CsvReader::skip_line() {
  for (;;) {
    const int c = in_.sbumpc();
    if (c == end_of_input) return CellEnd::input;
    if (c == '\n') {
      ++line_;
      return CellEnd::line;
    }
  }
}

}  // namespace tallix
