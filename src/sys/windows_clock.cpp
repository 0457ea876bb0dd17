#include <windows.h>

#include "sys/clock.hpp"

namespace tallix {

CalendarDate SystemClock::today() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay};
}

}  // namespace tallix
