/*
 * Formats two usage figures as text, calculating in Real40.
 */
#include "table/computed_columns.hpp"

#include "table/real40.hpp"

namespace tallix {

std::string active_percent(std::uint64_t active_minutes, std::uint64_t days) {
  // A day has 1440 minutes, so 720 active minutes in 1 day are a share of 0.5, or 50 percent.
  const Real40 share = Real40::from_integer(active_minutes) / Real40::from_integer(1440 * days);
  return format_fixed(share * Real40::from_integer(100), 1);
}

std::string minutes_per_caller(std::uint64_t active_minutes, std::uint64_t callers) {
  // Without callers the division is skipped.
  const Real40 per_caller =
      callers == 0 ? Real40{}
                   : Real40::from_integer(active_minutes) / Real40::from_integer(callers);
  return format_fixed(per_caller, 0);
}

}  // namespace tallix
