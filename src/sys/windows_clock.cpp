/*
 * Reads today's date from the system clock in local time, not UTC.
 */
#include <windows.h>

#include "sys/clock.hpp"

namespace tallix {

std::chrono::year_month_day SystemClock::today() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {std::chrono::year(local.wYear), std::chrono::month(local.wMonth),
          std::chrono::day(local.wDay)};
}

}  // namespace tallix
