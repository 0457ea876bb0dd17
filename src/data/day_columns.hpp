// The columns of export's rows by day, in their order, and what each holds: the names that
// import reads back.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/day_record.hpp"

namespace tallix {

enum class DayColumnKind {
  days_back,
  date,      // the stored text as UTF-8
  iso_date,  // the calendar reading of the date, or empty
  counter,   // a 16-bit field
  kbytes,    // a signed 32-bit field
  pct_active,
  minutes_per_caller,
};

struct DayColumn {
  std::string_view name;
  DayColumnKind kind;
  std::uint16_t DayRecord::*counter = nullptr;
  std::int32_t DayRecord::*kbytes = nullptr;
};

inline constexpr std::array<DayColumn, 16> day_columns = {{
    {"days_back", DayColumnKind::days_back},
    {"date", DayColumnKind::date},
    {"iso_date", DayColumnKind::iso_date},
    {"active_minutes", DayColumnKind::counter, &DayRecord::active_minutes},
    {"callers", DayColumnKind::counter, &DayRecord::callers},
    {"pct_active", DayColumnKind::pct_active},
    {"new_users", DayColumnKind::counter, &DayRecord::new_users},
    {"minutes_per_caller", DayColumnKind::minutes_per_caller},
    {"public_posts", DayColumnKind::counter, &DayRecord::public_posts},
    {"private_posts", DayColumnKind::counter, &DayRecord::private_posts},
    {"feedback", DayColumnKind::counter, &DayRecord::feedback},
    {"errors", DayColumnKind::counter, &DayRecord::errors},
    {"uploads", DayColumnKind::counter, &DayRecord::uploads},
    {"upload_kbytes", DayColumnKind::kbytes, nullptr, &DayRecord::upload_kbytes},
    {"downloads", DayColumnKind::counter, &DayRecord::downloads},
    {"download_kbytes", DayColumnKind::kbytes, nullptr, &DayRecord::download_kbytes},
}};

inline constexpr std::array<std::string_view, day_columns.size()> day_column_names = [] {
  std::array<std::string_view, day_columns.size()> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = day_columns[i].name;
  return names;
}();

}  // namespace tallix
