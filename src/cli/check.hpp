// check: everything in the two files that the editor would trip over or that does not add up,
// one finding a line.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "data/config_record.hpp"
#include "stats/day_findings.hpp"
#include "stats/day_source.hpp"

namespace tallix {

struct CheckInput {
  DaySource& days;
  std::string history_name;
  std::int64_t partial_bytes = 0;        // past the last whole record
  const ConfigRecord* config = nullptr;  // null: the totals are not checked
  std::string config_name;
  std::string pending_intent;  // an intent record a crashed D or I left, if any
};

// Writes the findings and a closing summary line; returns the number of findings.
std::int64_t run_check(std::ostream& out, const CheckInput& input);

// One line on the damage a cut-short write or move left in the history (a cut record, an
// intent record, `days` with a day twice over or a date length byte past the field), or "" when
// there is none. Dates and values that check questions are no damage: the commands read them as
// they are.
std::string damage_warning(const CheckInput& input, const HistoryDamage& days);

}  // namespace tallix
