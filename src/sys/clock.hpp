#pragma once

#include <chrono>

namespace tallix {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date, for the error log.
  virtual std::chrono::year_month_day today() = 0;
};

// The local date of the machine.
class SystemClock final : public Clock {
 public:
  std::chrono::year_month_day today() override;
};

}  // namespace tallix
