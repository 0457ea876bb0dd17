/*
 * Adds up days, or sums already made, and derives both computed columns from the totals.
 */
#include "stats/period_sums.hpp"

#include "table/computed_columns.hpp"

namespace tallix {

void PeriodSums::add(const DayRecord& day) {
  ++days;
  for (const DayField& field : day_fields)
    if (field.is_number()) by_field[field_index(field)] += field_value(day, field);
}

void PeriodSums::add(const PeriodSums& other) {
  days += other.days;
  for (std::size_t i = 0; i < by_field.size(); ++i) by_field[i] += other.by_field[i];
}

std::string PeriodSums::active_percent() const {
  // No days would mean dividing by zero minutes, so the answer is fixed here.
  return days == 0 ? "0.0"
                   : tallix::active_percent(
                         static_cast<std::uint64_t>(of(&DayRecord::active_minutes)), days);
}

std::string PeriodSums::minutes_per_caller() const {
  // Busy days weigh more: 10 minutes for 1 caller and 20 for 4 make 30 over 5.
  return tallix::minutes_per_caller(static_cast<std::uint64_t>(of(&DayRecord::active_minutes)),
                                    static_cast<std::uint64_t>(of(&DayRecord::callers)));
}

}  // namespace tallix
