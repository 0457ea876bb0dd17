#include "import/row_matching.hpp"

#include <string>
#include <unordered_map>

#include "data/cp437.hpp"
#include "data/day_fields.hpp"
#include "import/day_alignment.hpp"
#include "stats/calendar_date.hpp"
#include "text/text_encoding.hpp"

namespace tallix {

namespace {

// The date a row names and the date a day is named by: the calendar date where the text reads
// as one (MM/DD/YY, M/D/YY, M/D/YYYY), else the text as E would store it, so that a cell as
// export writes a day's date names it, and so does a sheet's own form of that date.
std::string text_key(const std::string& stored) {
  return '"' + stored;
}

std::string row_date(const ImportedRow& row, bool by_iso_date) {
  if (row.dated == ImportedRow::Dated::neither) return by_iso_date ? "" : text_key("");
  if (const std::optional<CalendarDate> reading = read_date(row.shown.date))
    return iso_text(*reading);
  return text_key(row.shown.date.text());
}

std::string day_date(const DayRecord& day, bool by_iso_date) {
  if (by_iso_date) return iso_reading(day.date);
  if (const std::optional<CalendarDate> reading = read_date(day.date)) return iso_text(*reading);
  const std::string written =
      cp437_from_code_points(utf32_from_utf8(cp437_to_utf8(day.date.text())).value_or(U""))
          .value_or("");
  ShortDate stored;
  stored.assign(two_digit_year_text(written).value_or(written));
  const std::optional<CalendarDate> reading = read_date(stored);
  return reading ? iso_text(*reading) : text_key(stored.text());
}

// Small numbers for texts: one for each distinct text.
class Numbering {
 public:
  std::uint32_t of(std::string text) {
    return numbers_.try_emplace(std::move(text), static_cast<std::uint32_t>(numbers_.size()))
        .first->second;
  }

 private:
  std::unordered_map<std::string, std::uint32_t> numbers_;
};

// The date's number and, for `whole`, that with every counter the day shows.
AlignedItem item(Numbering& dates, Numbering& wholes, std::string date, const DayRecord& shown) {
  AlignedItem result;
  result.key = dates.of(std::move(date));
  std::string all;
  const auto put = [&all](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) all.push_back(static_cast<char>(value >> shift));
  };
  put(result.key);
  for (const DayField& field : day_fields)
    if (field.is_number()) put(static_cast<std::uint32_t>(field_value(shown, field)));
  result.whole = wholes.of(std::move(all));
  return result;
}

}  // namespace

std::vector<std::optional<std::int64_t>> match_rows(const std::vector<DayRecord>& current,
                                                    const std::vector<ImportedRow>& rows,
                                                    bool by_iso_date) {
  const auto count = static_cast<std::int64_t>(current.size());
  std::vector<std::optional<std::int64_t>> sources(rows.size());
  std::vector<bool> named(current.size(), false);
  std::vector<std::size_t> unnamed_rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<std::int64_t>& back = rows[i].days_back;
    if (!back) {
      unnamed_rows.push_back(i);
    } else if (*back >= 0 && *back < count) {
      sources[i] = count - 1 - *back;
      named[static_cast<std::size_t>(*sources[i])] = true;
    }
  }
  if (unnamed_rows.empty()) return sources;

  Numbering dates, wholes;
  std::vector<AlignedItem> row_items, day_items;
  std::vector<std::size_t> free_days;
  for (const std::size_t i : unnamed_rows)
    row_items.push_back(item(dates, wholes, row_date(rows[i], by_iso_date), rows[i].shown));
  for (std::size_t j = 0; j < current.size(); ++j)
    if (!named[j]) {
      free_days.push_back(j);
      day_items.push_back(item(dates, wholes, day_date(current[j], by_iso_date), current[j]));
    }
  const std::vector<std::optional<std::size_t>> pairs = align(row_items, day_items);
  for (std::size_t k = 0; k < unnamed_rows.size(); ++k)
    if (pairs[k]) sources[unnamed_rows[k]] = static_cast<std::int64_t>(free_days[*pairs[k]]);
  return sources;
}

}  // namespace tallix
