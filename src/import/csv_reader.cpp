/*
 * Reads CSV byte by byte from a stream buffer and hands its rows to a DayImport. CsvReader builds
 * a row cell by cell until one ends at a line end or at the end of the input; keep collects the
 * text and after_cell judges the byte that closed it. A break of the form sets the row's problem
 * and skips to the next line, so that later rows can still be read. The separator, the line number
 * and the encoding flag carry over from row to row, and the first row must be sound because it
 * names the columns.
 */
#include "import/csv_reader.hpp"

#include <algorithm>
#include <span>

#include "text/text_encoding.hpp"

namespace tallix {

namespace {

// Bytes arrive as ints from 0 to 255, so 0xFF stays distinct from this value as long as nothing
// narrows them to char first.
constexpr int end_of_input = std::streambuf::traits_type::eof();

// Adds a byte of the cell's text, or makes the cell unreadable: at a control character (tab,
// CR and LF are text, where they are no separator), or once it is longer than any of a day's.
void keep(InputCell& cell, int c) {
  // The text now holds the reason, so further bytes must not be added to it.
  if (cell.kind == InputCell::Kind::unreadable) return;
  if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) {
    constexpr char hex[] = "0123456789ABCDEF";
    cell.kind = InputCell::Kind::unreadable;
    cell.text = std::string("a control character (0x") + hex[c >> 4] + hex[c & 0xF] + ")";
  } else if (cell.text.size() == longest_cell) {
    cell.kind = InputCell::Kind::unreadable;
    cell.text = "a cell of more than " + std::to_string(longest_cell) + " bytes";
  } else {
    cell.text += static_cast<char>(c);
  }
}

// Plain ASCII is valid UTF-8 and gives false. A lone 0xE9 is not, but is a letter in Windows-1252,
// and gives true; the five bytes that the code page leaves unassigned rule it out.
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

// The kind is tested too, since the text of an unreadable cell is a message and not content. A
// cell of spaces counts as content.
bool CsvRow::blank() const {
  return problem.empty() && std::all_of(cells.begin(), cells.end(), [](const InputCell& cell) {
           return cell.kind == InputCell::Kind::text && cell.text.empty();
         });
}

bool CsvReader::is_separator(int c) {
  // Asking can settle the answer: in "a;b,c" the semicolon is met first and becomes the separator,
  // so "b,c" is one cell. Separators inside quotes are not offered here and cannot be chosen.
  if (separator_ == 0 && (c == ',' || c == ';' || c == '\t')) separator_ = static_cast<char>(c);
  return separator_ != 0 && c == separator_;
}

bool CsvReader::next(CsvRow& row) {
  if (!read_row(row)) return false;
  // "sep=;": the separator is the one is_separator has just taken from it.
  const bool names_separator = row.line == 1 && row.problem.empty() && row.cells.size() == 2 &&
                               row.cells[0].text == "sep=" && row.cells[1].text.empty();
  return names_separator ? read_row(row) : true;
}

bool CsvReader::read_row(CsvRow& row) {
  // Peeking first means that a line feed at the very end of the input starts no extra empty row.
  if (ended_ || in_.sgetc() == end_of_input) return false;
  row.line = line_;
  row.problem.clear();
  std::size_t used = 0;
  CellEnd end = CellEnd::separator;
  while (end == CellEnd::separator) {
    // Appended: GCC 12 for 32-bit ARM takes a sum from a literal for an overlapping copy.
    if (used == most_cells && row.problem.empty())
      row.problem.append("more than ").append(std::to_string(most_cells)).append(" cells");
    if (used < most_cells && used == row.cells.size()) row.cells.emplace_back();
    // Cells past the limit are still parsed, into the spare one, so that quotes and line ends keep
    // their meaning and the next row starts in the right place.
    InputCell& into = used < most_cells ? row.cells[used++] : spare_;
    into.kind = InputCell::Kind::text;
    into.text.clear();
    end = cell(into, row.problem);
  }
  // Drops cells left from a longer earlier row, whose storage was being reused.
  row.cells.resize(used);
  if (end == CellEnd::input) ended_ = true;
  first_windows_1252_ =
      !windows_1252_seen_ &&
      std::any_of(row.cells.begin(), row.cells.end(), [](const InputCell& cell) {
        return cell.kind == InputCell::Kind::text && reads_as_windows_1252(cell.text);
      });
  windows_1252_seen_ = windows_1252_seen_ || first_windows_1252_;
  return true;
}

CsvReader::CellEnd CsvReader::cell(InputCell& cell, std::string& problem) {
  // Only a quote in first place opens a quoted cell; even a space before it makes it an error.
  if (in_.sgetc() == '"') {
    in_.sbumpc();
    return quoted(cell, problem);
  }
  for (;;) {
    const int c = in_.sbumpc();
    if (c == '"') {
      problem = "a quote inside a cell that does not begin with one";
      return skip_line();
    }
    if (c == end_of_input || c == '\n' || c == '\r' || is_separator(c))
      return after_cell(c, problem);
    keep(cell, c);
  }
}

CsvReader::CellEnd CsvReader::quoted(InputCell& cell, std::string& problem) {
  const std::int64_t first_line = line_;
  for (;;) {
    const int c = in_.sbumpc();
    if (c == end_of_input) {
      problem = "a quote opened on line " + std::to_string(first_line) + " is never closed";
      return CellEnd::input;
    }
    if (c == '"') {
      if (in_.sgetc() != '"') break;
      // The second quote of a pair is consumed and c still holds the first, so "a""b" in quotes
      // keeps a single quote between a and b.
      in_.sbumpc();
    }
    if (c == '\n') ++line_;
    keep(cell, c);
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
    // CR LF is taken as a single line end, so the line number rises by one.
    in_.sbumpc();
    c = '\n';
  }
  if (c != '\n') return CellEnd::separator;
  ++line_;
  return CellEnd::line;
}

// Quotes mean nothing here: the first line feed ends the skip, even one that stood inside a quoted
// cell.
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

void read_csv_days(std::streambuf& in, const std::string& name, DayImport& import,
                   const ProblemSink& problem) {
  const auto tell = [&problem](const std::string& where, const std::string& what) {
    problem(where, what, what);
  };
  CsvReader reader(in);
  CsvRow row;
  const auto next = [&] {
    if (!reader.next(row)) return false;
    // Asked after every row, because the flag holds for one row only and reading the next one
    // clears it.
    if (reader.first_windows_1252()) tell(name, windows_1252_hint);
    return true;
  };
  if (!next()) return tell(name, "no header line");
  // Built before the next row is read, which overwrites the line number in row.
  const std::string header = name + ":" + std::to_string(row.line);
  if (!row.problem.empty()) return tell(header, row.problem);
  std::vector<std::string> names;
  for (InputCell& cell : row.cells) {
    if (cell.kind == InputCell::Kind::unreadable)
      return tell(header, "column " + std::to_string(names.size() + 1) + ": " + cell.text);
    names.push_back(std::move(cell.text));
  }
  // The first row after the header is read early so that set_columns can see its cells; the loop
  // below then starts with this same row.
  bool more = next();
  const std::span<const InputCell> first = more && row.problem.empty()
                                               ? std::span<const InputCell>(row.cells)
                                               : std::span<const InputCell>();
  if (!import.set_columns(names, header, first)) return;
  std::string first_blank;  // where the empty rows since the last day begin
  std::int64_t blanks = 0;
  for (; more && !import.full(); more = next()) {
    const std::string where = name + ":" + std::to_string(row.line);
    if (!row.problem.empty()) {
      tell(where, row.problem);
      import.skip_row(where);
      continue;
    }
    if (row.blank()) {
      // Empty rows are held back until a row with content follows, so those at the end of the
      // sheet bring no message.
      if (blanks++ == 0) first_blank = where;
      continue;
    }
    for (; blanks > 0 && !import.full(); --blanks) {
      tell(first_blank, "an empty row");
      import.skip_row(first_blank);
    }
    import.add_row(row.cells, where);
  }
}

}  // namespace tallix
