// Entries of every kind for E's twelve fields, with what E stores for each: the table that E's
// own test checks and that import's cells are held to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/day_record.hpp"

namespace tallix::test {

struct FieldEntryCase {
  int step;  // of E's twelve, 1 the date
  std::string entry;
  // The field's value as field_text gives it; nullopt where E refuses the entry.
  std::optional<std::string> stored;
};

std::vector<FieldEntryCase> every_kind_of_entry();

// The value of the field of `step`: the date's text, or the number.
std::string field_text(const DayRecord& day, int step);

}  // namespace tallix::test
