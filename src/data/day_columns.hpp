// The columns of a day, in the order the table's row shows them and export writes them: the
// names that import reads back, and how wide the row shows each.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/day_fields.hpp"

namespace tallix {

enum class DayColumnKind {
  days_back,
  date,      // the stored text as UTF-8
  iso_date,  // the calendar reading of the date, or empty
  number,    // a number field
  pct_active,
  minutes_per_caller,
};

struct DayColumn {
  std::string_view name;
  DayColumnKind kind;
  const DayField* field = nullptr;  // of the date and of a number
  // Of a figure's right-aligned cell in the row, after the days back and the date; 0 for those
  // and for what the row does not show.
  std::size_t row_width = 0;
};

namespace detail {

constexpr DayColumn number_column(const DayField& field, std::size_t row_width) {
  return {field.name, DayColumnKind::number, &field, row_width};
}

}  // namespace detail

inline constexpr std::array<DayColumn, 16> day_columns = {{
    {"days_back", DayColumnKind::days_back},
    {"date", DayColumnKind::date, &day_fields[0]},
    {"iso_date", DayColumnKind::iso_date},
    detail::number_column(field_of(&DayRecord::active_minutes), 5),
    detail::number_column(field_of(&DayRecord::callers), 5),
    {"pct_active", DayColumnKind::pct_active, nullptr, 6},
    detail::number_column(field_of(&DayRecord::new_users), 5),
    {"minutes_per_caller", DayColumnKind::minutes_per_caller, nullptr, 5},
    detail::number_column(field_of(&DayRecord::public_posts), 5),
    detail::number_column(field_of(&DayRecord::private_posts), 5),
    detail::number_column(field_of(&DayRecord::feedback), 4),
    detail::number_column(field_of(&DayRecord::errors), 4),
    detail::number_column(field_of(&DayRecord::uploads), 5),
    detail::number_column(field_of(&DayRecord::upload_kbytes), 6),
    detail::number_column(field_of(&DayRecord::downloads), 5),
    detail::number_column(field_of(&DayRecord::download_kbytes), 6),
}};

inline constexpr std::array<std::string_view, day_columns.size()> day_column_names = [] {
  std::array<std::string_view, day_columns.size()> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = day_columns[i].name;
  return names;
}();

}  // namespace tallix
