// A history held in memory, for the renderers' tests.
#pragma once

#include <utility>
#include <vector>

#include "stats/day_source.hpp"

namespace tallix::test {

class VectorDaySource : public DaySource {
 public:
  explicit VectorDaySource(std::vector<DayRecord> days) : days_(std::move(days)) {}

  std::int64_t count() override { return static_cast<std::int64_t>(days_.size()); }
  void for_each(const Visitor& visit) override {
    for (std::size_t i = 0; i < days_.size(); ++i) visit(static_cast<std::int64_t>(i), days_[i]);
  }

 private:
  std::vector<DayRecord> days_;
};

}  // namespace tallix::test
