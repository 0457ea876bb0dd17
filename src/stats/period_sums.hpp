// The sums of a run of days (a week, a month, a year, the whole history) and its two computed
// columns in the table's digits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/day_fields.hpp"

namespace tallix {

struct PeriodSums {
  std::uint64_t days = 0;
  std::array<std::int64_t, day_fields.size()> by_field{};  // of each number field; the date's is 0

  void add(const DayRecord& day);
  void add(const PeriodSums& other);

  std::int64_t of(const DayField& field) const { return by_field[field_index(field)]; }
  std::int64_t of(std::uint16_t DayRecord::*counter) const { return of(field_of(counter)); }
  std::int64_t of(std::int32_t DayRecord::*kbytes) const { return of(field_of(kbytes)); }

  // %Actv: the minutes over days × 1440, times 100, one decimal; Tim/User: minutes over callers.
  std::string active_percent() const;
  std::string minutes_per_caller() const;

  friend bool operator==(const PeriodSums&, const PeriodSums&) = default;
};

}  // namespace tallix
