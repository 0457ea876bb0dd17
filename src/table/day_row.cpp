/*
 * Builds one line of the table from a day's counts: the label, the date, then thirteen
 * right-aligned cells in table order.
 */
#include "table/day_row.hpp"

#include <utility>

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
  // The widths include the gap between columns, as no separator is added later: 42 callers in 5
  // places give three blanks and the digits.
  const std::pair<std::string, std::size_t> cells[] = {
      {std::to_string(record.active_minutes), 5},
      {std::to_string(record.callers), 5},
      {active_percent(record.active_minutes), 6},
      {std::to_string(record.new_users), 5},
      {minutes_per_caller(record.active_minutes, record.callers), 5},
      {std::to_string(record.public_posts), 5},
      {std::to_string(record.private_posts), 5},
      {std::to_string(record.feedback), 4},
      {std::to_string(record.errors), 4},
      {std::to_string(record.uploads), 5},
      {std::to_string(record.upload_kbytes), 6},
      {std::to_string(record.downloads), 5},
      {std::to_string(record.download_kbytes), 6},
  };
  for (const auto& [text, width] : cells) row += cell(text, width);
  return row;
}

}  // namespace tallix
