// The days of a history, oldest first, one at a time: the command-line commands stream the
// records rather than hold the history.
#pragma once

#include <cstdint>
#include <functional>

#include "data/day_record.hpp"

namespace tallix {

class DaySource {
 public:
  using Visitor = std::function<void(std::int64_t index, const DayRecord& day)>;

  virtual ~DaySource() = default;
  // Whole records; index 0 is the oldest, days back = count - 1 - index.
  virtual std::int64_t count() = 0;
  // Calls `visit` for every whole record in index order. May be called more than once.
  virtual void for_each(const Visitor& visit) = 0;
};

}  // namespace tallix
