#include "table/day_row.hpp"

#include <utility>

#include "data/day_columns.hpp"
#include "table/computed_columns.hpp"

namespace tallix {

namespace {

// Right-aligned; a wider text is kept whole and pushes the rest of the row right.
std::string cell(std::string text, std::size_t width) {
  // The test also keeps the unsigned difference from wrapping when the text is wider than the
  // cell.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string format_day_row(const DayRecord& record, std::int32_t label) {
  std::string row = cell(std::to_string(label), 4) + ' ';
  row += record.date.empty() ? std::string(empty_date) : record.date.text();
  for (const DayColumn& column : day_columns) {
    if (column.row_width == 0) continue;
    std::string text;
    if (column.kind == DayColumnKind::number)
      text = std::to_string(field_value(record, *column.field));
    else if (column.kind == DayColumnKind::pct_active)
      text = active_percent(record.active_minutes);
    else
      text = minutes_per_caller(record.active_minutes, record.callers);
    row += cell(std::move(text), column.row_width);
  }
  return row;
}

}  // namespace tallix
