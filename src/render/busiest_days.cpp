/*
 * Keeps the best days seen so far by letting each new one replace the least busy: with a limit of
 * 2, callers of 5, 9 and 7 leave 9 and 7.
 */
#include "render/busiest_days.hpp"

#include <algorithm>

namespace tallix {

namespace {

bool busier(const IndexedDay& a, const IndexedDay& b) {
  if (a.day.callers != b.day.callers) return a.day.callers > b.day.callers;
  return a.index < b.index;
}

}  // namespace

void BusiestDays::offer(std::int64_t index, const DayRecord& day) {
  // Without this, front() below would read an empty heap.
  if (limit_ == 0) return;
  const IndexedDay candidate{index, day};
  if (heap_.size() < limit_) {
    heap_.push_back(candidate);
    std::push_heap(heap_.begin(), heap_.end(), busier);
  } else if (busier(candidate, heap_.front())) {
    std::pop_heap(heap_.begin(), heap_.end(), busier);
    heap_.back() = candidate;
    std::push_heap(heap_.begin(), heap_.end(), busier);
  }
}

std::vector<IndexedDay> BusiestDays::busiest_first() const {
  std::vector<IndexedDay> sorted = heap_;
  // Sorts a copy, since a sorted heap_ would no longer serve offer().
  std::sort_heap(sorted.begin(), sorted.end(), busier);
  return sorted;
}

}  // namespace tallix
