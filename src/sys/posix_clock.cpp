/*
 * Builds the local date from tm, whose years count from 1900 and months from 0: 124 and 0 mean
 * January 2024.
 */
#include <ctime>

#include "sys/clock.hpp"

namespace tallix {

std::chrono::year_month_day SystemClock::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {std::chrono::year(local.tm_year + 1900),
          std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
          std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace tallix
