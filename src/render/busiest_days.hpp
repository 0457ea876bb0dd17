// The busiest days of a history by callers, kept in a heap no larger than the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/day_record.hpp"

namespace tallix {

struct IndexedDay {
  std::int64_t index = 0;
  DayRecord day;
};

class BusiestDays {
 public:
  explicit BusiestDays(std::size_t limit) : limit_(limit) {}

  // Of two days with as many callers the older one (the lower index) ranks first.
  void offer(std::int64_t index, const DayRecord& day);
  // Most callers first, ties the older day first.
  std::vector<IndexedDay> busiest_first() const;

 private:
  std::size_t limit_;
  // A heap whose front is the least busy day kept.
  std::vector<IndexedDay> heap_;
};

}  // namespace tallix
