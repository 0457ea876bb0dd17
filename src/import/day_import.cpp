/*
 * Builds days from rows of cells in three stages. set_columns maps each cell position to one of
 * export's columns and must have returned true before add_row, which relies on that map. add_row
 * checks the cells and keeps only rows without a problem. finish comes last, matches the kept rows
 * to the current history and makes the days. A problem goes to the sink and raises errors_told_,
 * and finish matches nothing once that count is above zero.
 */
#include "import/day_import.hpp"

#include <algorithm>
#include <limits>

#include "data/cp437.hpp"
#include "import/row_matching.hpp"
#include "stats/calendar_date.hpp"
#include "stats/field_entry.hpp"
#include "stats/wording.hpp"
#include "text/text_encoding.hpp"

namespace tallix {

namespace {

// An unknown name gives the number of names, one past the last column, so test the result before
// using it as an index.
constexpr std::size_t column_of(std::string_view name) {
  return static_cast<std::size_t>(
      std::find(day_column_names.begin(), day_column_names.end(), name) - day_column_names.begin());
}
constexpr std::size_t days_back_column = column_of("days_back");
constexpr std::size_t date_column = column_of("date");
constexpr std::size_t iso_date_column = column_of("iso_date");
// The first column of export's rows by month or year.
constexpr std::string_view period_column = "period";

// An empty cell, or JSON's null: nothing given.
bool is_empty(const InputCell* cell) {
  return cell == nullptr || cell->kind == InputCell::Kind::null ||
         (cell->kind == InputCell::Kind::text && cell->text.empty());
}

// "a, b: unknown columns", or "a: an unknown column"; past `listed` names, how many more, so
// that names the input chose keep the line short.
std::string named_columns(const std::vector<std::string>& names, const std::string& one,
                          const std::string& many, std::size_t listed = day_columns.size()) {
  // The list must not be empty. Five unknown names with `listed` 3 give "a, b, c and 2 more:
  // unknown columns".
  std::string text;
  for (std::size_t i = 0; i < std::min(names.size(), listed); ++i)
    text += (text.empty() ? "" : ", ") + shortened(names[i]);
  if (names.size() > listed) text += " and " + std::to_string(names.size() - listed) + " more";
  return text + ": " + (names.size() == 1 ? one : many);
}

// What a number cell must be, as its refusal says.
std::string number_range(std::int64_t low, std::int64_t high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

// Room for as many rows as the history has days, as most imports bring back: the rows never
// grow past what they need by doubling, which at the most days a history holds would hold
// half as much again.
DayImport::DayImport(const std::vector<DayRecord>& current, ProblemSink errors)
    : current_(current), errors_(std::move(errors)) {
  result_.rows.reserve(current.size());
  result_.places.reserve(current.size());
}

void DayImport::error(const std::string& where, const std::string& what, const std::string& cause) {
  ++errors_told_;
  errors_(where, what, cause);
}

bool DayImport::by_period(std::span<const std::string> names, const std::string& where,
                          std::span<const InputCell> first) {
  const auto period = std::find(names.begin(), names.end(), period_column);
  if (period == names.end()) return false;
  if (by_period_told_) return true;
  by_period_told_ = true;
  const auto at = static_cast<std::size_t>(period - names.begin());
  // A text of 7 characters is taken for a month, one of 4 for a year; no first row, or a cell that
  // is no text, gives 0 and the wording that covers both.
  const std::size_t label =
      at < first.size() && first[at].kind == InputCell::Kind::text ? first[at].text.size() : 0;
  const char* kind = label == 7 ? "month" : label == 4 ? "year" : "month or by year";
  error(where, std::string("an export by ") + kind +
                   "; import takes the export by day ('tallix export' without --by)");
  return true;
}

bool DayImport::set_columns(std::span<const std::string> names, const std::string& where,
                            std::span<const InputCell> first) {
  columns_.assign(names.size(), std::nullopt);
  if (by_period(names, where, first)) return false;
  std::array<bool, day_columns.size()> seen{};
  std::vector<std::string> unknown, twice, missing;
  // Errors told earlier, by rows already read, must not condemn these names: only a rise from here
  // on does.
  const int before = errors_told_;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    // The branches below go in this order because seen[column] may be read only once the unknown
    // names, one past its end, are ruled out. Of a name given twice, the first cell keeps the
    // column.
    const std::size_t column = column_of(name);
    if (!is_utf8(name))
      error(where, "column " + std::to_string(i + 1) + ": not valid UTF-8",
            "a column: not valid UTF-8");
    else if (column == day_columns.size())
      unknown.push_back(name);
    else if (seen[column])
      twice.push_back(name);
    else
      columns_[i] = column;
    if (column < seen.size()) seen[column] = true;
  }
  // Only columns whose field is a number are required here, and read_row counts on each having a
  // cell; of the two date columns one is enough.
  for (std::size_t column = 0; column < day_columns.size(); ++column) {
    const DayField* field = day_columns[column].field;
    if (!seen[column] && field != nullptr && field->is_number())
      missing.emplace_back(day_columns[column].name);
  }
  if (!unknown.empty())
    error(where, named_columns(unknown, "an unknown column", "unknown columns", 3));
  if (!twice.empty())
    error(where, named_columns(twice, "a column given twice", "columns given twice", 3));
  if (!missing.empty()) error(where, named_columns(missing, "a missing column", "missing columns"));
  if (!seen[date_column] && !seen[iso_date_column])
    error(where, "date: a missing column (or iso_date)");
  dated_by_iso_ = !seen[date_column];
  return errors_told_ == before;
}

bool DayImport::count_row(const std::string& where) {
  // Equality, not greater-than, so the error is told at the first row too many and not again,
  // while rows_ goes on counting.
  if (++rows_ == most_days + 1)
    error(where, "more than the " + std::to_string(most_days) + " days a history holds");
  return rows_ <= most_days;
}

void DayImport::add_row(std::span<const InputCell> cells, const std::string& where) {
  if (!count_row(where)) return;
  if (cells.size() != columns_.size()) {
    error(where, counted(static_cast<std::int64_t>(cells.size()), "cell") +
                     " where the header has " + std::to_string(columns_.size()));
    return;
  }
  Cells by_column{};
  // A bad cell does not end the loop, so one pass tells the problems of the whole row; read_row
  // then sees no unreadable cell and no text that is invalid UTF-8.
  bool readable = true;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!columns_[i]) continue;
    by_column[*columns_[i]] = &cells[i];
    const std::string name(day_columns[*columns_[i]].name);
    if (cells[i].kind == InputCell::Kind::unreadable) {
      error(where, name + ": " + cells[i].text);
      readable = false;
    } else if (cells[i].kind == InputCell::Kind::text && !is_utf8(cells[i].text)) {
      error(where, name + ": not valid UTF-8");
      readable = false;
    }
  }
  if (readable) read_row(by_column, where);
}

void DayImport::read_row(const Cells& cells, const std::string& where) {
  ImportedRow row;
  bool sound = true;
  if (const InputCell* days_back = cells[days_back_column]; !is_empty(days_back)) {
    // Any 32-bit number, as E's days-back entry: one that names no day is a day of its own.
    row.days_back = whole_number(*days_back);
    if (!row.days_back) {
      const std::string range = number_range(std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max());
      error(where, "days_back: " + shown(*days_back) + " is not " + range,
            "days_back: not " + range);
      sound = false;
    }
  }
  for (std::size_t column = 0; column < day_columns.size(); ++column) {
    const DayField* field = day_columns[column].field;
    if (field == nullptr || !field->is_number()) continue;
    // Never null after a set_columns that returned true, as it refuses names that lack a number
    // column.
    const InputCell& cell = *cells[column];
    // A text as E takes it typed; a JSON number by its text, as the same text in CSV.
    FieldEntry entry = FieldEntry::refused;
    if (cell.kind == InputCell::Kind::text || cell.kind == InputCell::Kind::number)
      entry = enter_field(row.shown, *field, cell.text);
    if (entry == FieldEntry::stored) continue;
    sound = false;
    const std::string name(field->name);
    // Export writes every number: an empty cell is a lost one, not a kept one.
    if (entry == FieldEntry::empty) {
      error(where, name + ": an empty cell");
      continue;
    }
    const std::string range = number_range(field->low, field->high);
    error(where, name + ": " + shown(cell) + " is not " + range, name + ": not " + range);
  }
  // The dates are read first in this test, so their problem is told even where a counter already
  // failed. The two lists below grow together: places[i] is where rows[i] was, and finish relies
  // on it.
  if (!read_dates(cells, row, where) || !sound) return;
  result_.rows.push_back(std::move(row));
  result_.places.push_back(where);
}

// The date cell decides and iso_date only has to agree with it; iso_date gives the date where date
// is empty. Returns false once a problem is told, and true with the row's dated left at neither
// where both are empty, since only finish knows whether the row makes a new day.
bool DayImport::read_dates(const Cells& cells, ImportedRow& row, const std::string& where) {
  const InputCell* date = cells[date_column];
  const InputCell* iso = cells[iso_date_column];
  for (const auto& [cell, name] : {std::pair{date, "date"}, std::pair{iso, "iso_date"}})
    if (!is_empty(cell) && cell->kind != InputCell::Kind::text) {
      error(where, std::string(name) + ": " + shown(*cell) + " is not a text",
            std::string(name) + ": not a text");
      return false;
    }
  if (!is_empty(iso) && !has_iso_form(iso->text)) {
    error(where, "iso_date: " + shown(*iso) + " is not of the form YYYY-MM-DD",
          "iso_date: not of the form YYYY-MM-DD");
    return false;
  }
  if (!is_empty(date)) {
    const std::optional<std::string> bytes =
        cp437_from_code_points(utf32_from_utf8(date->text).value_or(U""));
    if (!bytes) {
      error(where, "date: " + shown(*date) + " has a character that code page 437 lacks",
            "date: a character that code page 437 lacks");
      return false;
    }
    if (!enter_date(row.shown.date, *bytes)) {
      error(where, "date: " + shown(*date) + " is longer than 8 characters",
            "date: longer than 8 characters");
      return false;
    }
    row.dated = ImportedRow::Dated::by_date;
    // enter_date may accept a longer spelling than the stored date has room for, such as a year of
    // four digits, so the size is tested before the bytes are assigned. Going back to UTF-8 must
    // give the same text: characters that merely map to the same byte are not what export writes.
    if (bytes->size() <= row.shown.date.chars.size() && cp437_to_utf8(*bytes) == date->text) {
      row.written.emplace();
      row.written->assign(*bytes);
    }
    if (is_empty(iso)) return true;
    // Empty where the date reads as no calendar date; iso is not empty here, so it then disagrees.
    // For 07/04/97 the cell 1997-07-04 passes and 1997-07-05 is refused.
    const std::string reading = iso_reading(row.shown.date);
    if (iso->text == reading) return true;
    error(
        where,
        "iso_date: " + shown(*iso) + " disagrees with date " + quoted_date(row.shown.date) +
            (reading.empty() ? ", which reads as no calendar date" : ", which reads as " + reading),
        "iso_date: disagrees with date");
    return false;
  }
  if (is_empty(iso)) return true;
  const std::optional<CalendarDate> calendar = read_iso_date(iso->text);
  const std::optional<std::string> stored = calendar ? stored_date_text(*calendar) : std::nullopt;
  if (!stored) {
    error(where, "iso_date: " + shown(*iso) + " is no date from 1980-01-01 to 2079-12-31",
          "iso_date: no date from 1980-01-01 to 2079-12-31");
    return false;
  }
  row.shown.date.assign(*stored);
  row.dated = ImportedRow::Dated::by_iso_date;
  return true;
}

void DayImport::finish() {
  // A refused row is missing from rows, so matching could take its day for removed; sources and
  // days stay empty instead.
  if (errors_told_ > 0) return;
  result_.sources = match_rows(current_, result_.rows, dated_by_iso_);
  result_.days.reserve(result_.rows.size());
  for (std::size_t i = 0; i < result_.rows.size(); ++i) {
    const ImportedRow& row = result_.rows[i];
    const std::optional<std::int64_t>& source = result_.sources[i];
    // A row matched to a day may leave both dates empty and keeps that day's date. Without a
    // source there is no date to keep.
    if (!source && row.dated == ImportedRow::Dated::neither)
      error(result_.places[i], "date and iso_date: both empty, where a new day needs one");
    // Added even after an error here, so days[i] stays the day of rows[i]; errors() shows the
    // failure.
    result_.days.push_back(
        day_from(row, source ? &current_[static_cast<std::size_t>(*source)] : nullptr));
  }
}

}  // namespace tallix
