// What an import changes in the history: each row matched to the current day it is made on,
// the first row made on a day taking it (a later one is a day added).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "import/day_import.hpp"

namespace tallix {

class HistoryChanges {
 public:
  HistoryChanges(const std::vector<DayRecord>& current, const ImportedDays& imported);

  // Whether the history would stay byte for byte as it is.
  bool none() const { return changed_ + added_ + removed_ + moved_ == 0; }
  // Each day added, removed, changed (its fields as old -> new) or moved, a line each.
  void list(std::ostream& out) const;
  // A line for each kind of change there is.
  void summarize(std::ostream& out) const;
  // The current day that row `row` keeps (changed or not); none for a day added.
  std::optional<std::int64_t> kept_day(std::size_t row) const;

 private:
  enum class Fate { kept, changed, added };

  // The days removed whose place a day added takes, between the same days kept, and which then
  // lose what the table does not show.
  std::int64_t count_lost() const;

  const std::vector<DayRecord>& current_;
  const ImportedDays& imported_;
  std::vector<Fate> fates_;  // of each row
  std::vector<bool> moved_rows_;
  std::vector<bool> taken_;  // of each current day
  std::int64_t changed_ = 0, added_ = 0, removed_ = 0, moved_ = 0, lost_ = 0;
};

}  // namespace tallix
