#pragma once

#include <cstdint>

namespace tallix {

struct CalendarDate {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() = 0;
};

// The local date of the machine.
class SystemClock final : public Clock {
 public:
  CalendarDate today() override;
};

}  // namespace tallix
