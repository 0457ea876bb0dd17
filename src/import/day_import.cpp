#include "import/day_import.hpp"

#include <algorithm>

#include "data/cp437.hpp"
#include "stats/calendar_date.hpp"
#include "stats/field_entry.hpp"
#include "stats/wording.hpp"
#include "table/parse_number.hpp"
#include "text/text_encoding.hpp"

namespace tallix {

namespace {

constexpr std::size_t column_of(std::string_view name) {
  return static_cast<std::size_t>(
      std::find(day_column_names.begin(), day_column_names.end(), name) - day_column_names.begin());
}
constexpr std::size_t days_back_column = column_of("days_back");
constexpr std::size_t date_column = column_of("date");
constexpr std::size_t iso_date_column = column_of("iso_date");

std::string quoted(const std::string& text) {
  std::string shown(1, '"');
  shown.append(text).push_back('"');
  return shown;
}

// The cell as a message shows it.
std::string shown(const InputCell& cell) {
  switch (cell.kind) {
    case InputCell::Kind::text:
      return quoted(cell.text);
    case InputCell::Kind::integer:
      return std::to_string(cell.integer);
    case InputCell::Kind::null:
      return "null";
    case InputCell::Kind::other:
      break;
  }
  return cell.text;
}

// A CSV cell's text read as E reads a typed number, a JSON integer as it is.
std::optional<std::int64_t> whole_number(const InputCell& cell) {
  if (cell.kind == InputCell::Kind::integer) return cell.integer;
  if (cell.kind != InputCell::Kind::text) return std::nullopt;
  return parse_whole_number(cell.text);
}

bool is_empty(const InputCell& cell) {
  return cell.kind == InputCell::Kind::null ||
         (cell.kind == InputCell::Kind::text && cell.text.empty());
}

}  // namespace

void DayImport::error(const std::string& where, const std::string& what) {
  ++errors_told_;
  errors_(where, what);
}

bool DayImport::set_columns(std::span<const std::string> names, const std::string& where) {
  columns_.assign(names.size(), std::nullopt);
  std::array<bool, day_columns.size()> seen{};
  const int before = errors_told_;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const std::size_t column = column_of(name);
    if (!is_utf8(name))
      error(where, "column " + std::to_string(i + 1) + ": not valid UTF-8");
    else if (column == day_columns.size())
      error(where, name + ": an unknown column");
    else if (seen[column])
      error(where, name + ": a column given twice");
    else
      columns_[i] = column;
    if (column < seen.size()) seen[column] = true;
  }
  for (std::size_t column = 0; column < day_columns.size(); ++column) {
    const DayField* field = day_columns[column].field;
    if (!seen[column] && field != nullptr && field->is_number())
      error(where, std::string(day_columns[column].name) + ": a missing column");
  }
  if (!seen[date_column] && !seen[iso_date_column])
    error(where, "date: a missing column (or iso_date)");
  return errors_told_ == before;
}

void DayImport::add_row(std::span<const InputCell> cells, const std::string& where) {
  if (cells.size() != columns_.size()) {
    error(where, std::to_string(cells.size()) + " cells where the header has " +
                     std::to_string(columns_.size()));
    return;
  }
  if (++rows_ > most_days) {
    if (rows_ == most_days + 1)
      error(where, "more than the " + std::to_string(most_days) + " days a history holds");
    return;
  }
  Cells by_column{};
  bool readable = true;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!columns_[i]) continue;
    by_column[*columns_[i]] = &cells[i];
    if (cells[i].kind == InputCell::Kind::text && !is_utf8(cells[i].text)) {
      error(where, std::string(day_columns[*columns_[i]].name) + ": not valid UTF-8");
      readable = false;
    }
  }
  if (readable) read_day(by_column, where);
}

bool DayImport::base_day(const InputCell* days_back, DayRecord& day,
                         std::optional<std::int64_t>& source, const std::string& where) {
  day = empty_day();
  if (days_back == nullptr || is_empty(*days_back)) return true;
  const std::optional<std::int64_t> number = whole_number(*days_back);
  if (!number) {
    error(where, "days_back: " + shown(*days_back) + " is not a whole number");
    return false;
  }
  const auto count = static_cast<std::int64_t>(current_.size());
  if (*number < 0 || *number >= count) return true;
  source = count - 1 - *number;
  day = current_[static_cast<std::size_t>(*source)];
  return true;
}

void DayImport::read_day(const Cells& cells, const std::string& where) {
  DayRecord day;
  std::optional<std::int64_t> source;
  bool sound = base_day(cells[days_back_column], day, source, where);
  for (std::size_t column = 0; column < day_columns.size(); ++column) {
    const DayField* field = day_columns[column].field;
    if (field == nullptr || !field->is_number()) continue;
    const InputCell& cell = *cells[column];
    // A text as E takes it typed; a JSON number as the number it is.
    FieldEntry entry = FieldEntry::refused;
    if (cell.kind == InputCell::Kind::text) {
      entry = enter_field(day, *field, cell.text);
    } else if (cell.kind == InputCell::Kind::integer && field->holds(cell.integer)) {
      store_field(day, *field, cell.integer);
      entry = FieldEntry::stored;
    }
    if (entry == FieldEntry::stored) continue;
    sound = false;
    // Export writes every number: an empty cell is a lost one, not a kept one.
    if (entry == FieldEntry::empty)
      error(where, std::string(field->name) + ": an empty cell");
    else
      error(where, std::string(field->name) + ": " + shown(cell) + " is not a whole number from " +
                       std::to_string(field->low) + " to " + std::to_string(field->high));
  }
  const DayRecord* from = source ? &current_[static_cast<std::size_t>(*source)] : nullptr;
  if (!read_date(cells, from, day, where) || !sound) return;
  result_.days.push_back(day);
  result_.sources.push_back(source);
}

bool DayImport::read_date(const Cells& cells, const DayRecord* source, DayRecord& day,
                          const std::string& where) {
  const InputCell* date = cells[date_column];
  const InputCell* iso = cells[iso_date_column];
  for (const auto& [cell, name] : {std::pair{date, "date: "}, std::pair{iso, "iso_date: "}})
    if (cell != nullptr && cell->kind != InputCell::Kind::text) {
      error(where, name + shown(*cell) + " is not a text");
      return false;
    }
  // A cell as export wrote it keeps the stored date whole: its length byte, and a byte that
  // export writes as another's glyph (0 as a blank).
  if (date != nullptr && !(source && date->text == cp437_to_utf8(source->date.text()))) {
    const std::optional<std::string> bytes =
        cp437_from_code_points(utf32_from_utf8(date->text).value_or(U""));
    if (!bytes) {
      error(where, "date: " + shown(*date) + " has a character that code page 437 lacks");
      return false;
    }
    if (!enter_date(day.date, *bytes)) {
      error(where, "date: " + shown(*date) + " is longer than 8 characters");
      return false;
    }
  }
  if (iso == nullptr) return true;
  if (date != nullptr) {
    const std::string reading = iso_reading(day.date);
    if (iso->text == reading) return true;
    error(where, "iso_date: " + shown(*iso) + " disagrees with date " + quoted_date(day.date) +
                     (reading.empty() ? ", which reads as no calendar date"
                                      : ", which reads as " + reading));
    return false;
  }
  if (source && iso->text == iso_reading(source->date)) return true;
  const std::optional<CalendarDate> calendar = read_iso_date(iso->text);
  const std::optional<std::string> stored = calendar ? stored_date_text(*calendar) : std::nullopt;
  if (!stored) {
    error(where,
          "iso_date: " + shown(*iso) + " is no date from 1980-01-01 to 2079-12-31 (YYYY-MM-DD)");
    return false;
  }
  day.date.assign(*stored);
  return true;
}

}  // namespace tallix
