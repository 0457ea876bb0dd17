/*
 * Runs the same findings over both histories, the current one first, to note which order findings
 * each day already has, then the new one up to the first finding that its kept day lacks.
 */
#include "import/order_check.hpp"

#include "stats/day_findings.hpp"

namespace tallix {

namespace {

using Kinds = unsigned;

bool is_order(DayFindingKind kind) {
  return kind == DayFindingKind::earlier_date || kind == DayFindingKind::repeated_date ||
         kind == DayFindingKind::repeated_day;
}

Kinds bit(DayFindingKind kind) {
  return Kinds{1} << static_cast<unsigned>(kind);
}

}  // namespace

std::optional<OrderFault> first_order_fault(
    const std::vector<DayRecord>& current, const std::vector<DayRecord>& days,
    const std::function<std::optional<std::int64_t>(std::size_t row)>& kept_day) {
  std::vector<Kinds> had(current.size(), 0);
  DayFindings old_findings;
  for (std::size_t i = 0; i < current.size(); ++i)
    old_findings.next(current[i], 0, [&](DayFindingKind kind, const std::string&) {
      if (is_order(kind)) had[i] |= bit(kind);
    });
  std::optional<OrderFault> fault;
  DayFindings new_findings;
  const auto count = static_cast<std::int64_t>(days.size());
  for (std::size_t row = 0; row < days.size() && !fault; ++row) {
    const std::optional<std::int64_t> kept = kept_day(row);
    // A new day has nothing to excuse it. A kept day is excused kind by kind: one that had
    // earlier_date may have it again, but repeated_date is a fault. The index is used unchecked,
    // so it must lie within `current`.
    const Kinds there = kept ? had[static_cast<std::size_t>(*kept)] : 0;
    new_findings.next(days[row], count - 1 - static_cast<std::int64_t>(row),
                      [&](DayFindingKind kind, const std::string& text) {
                        // One row can have several findings; the first stays.
                        if (!fault && is_order(kind) && (there & bit(kind)) == 0)
                          fault = OrderFault{row, text};
                      });
  }
  return fault;
}

}  // namespace tallix
