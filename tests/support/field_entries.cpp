/*
 * Builds a table of typed entries with the text each should end up stored as, and reads a day's
 * field back as text of the same form, so that the two can be compared directly. Hand-picked cases
 * come first; a loop then adds three limit cases for each of the steps 2 to 12.
 */
#include "support/field_entries.hpp"

#include "data/day_fields.hpp"

namespace tallix::test {

std::vector<FieldEntryCase> every_kind_of_entry() {
  // An empty optional, which is not the same as an entry stored as blanks or as "0".
  const std::optional<std::string> refused;
  std::vector<FieldEntryCase> cases = {
      {1, "3/9/96", "3/9/96"},
      {1, "12/25/2026", "12/25/26"},
      {1, "1/2/2026", "01/02/26"},
      {1, "2/29/2024", "02/29/24"},
      {1, "1/1/1980", "01/01/80"},
      {1, "12/31/2079", "12/31/79"},
      {1, "1/1/2080", "1/1/2080"},  // eight characters: as typed, never 1980
      {1, "12/31/1979", refused},   // 79 would read as 2079
      {1, "2/30/2024", refused},    // no such day
      {1, "12/25/26 ", refused},    // nine characters
      {1, "123456789", refused},
      {1, "   ", "   "},
      {2, "0", "0"},
      {2, "-0", "0"},
      {2, "000065535", "65535"},  // nine characters that fit
      {2, "99999", refused},
      {2, "123456789", refused},
      {2, "$FFFF", "65535"},
      {2, "$10000", refused},
      {2, "   ", "0"},
      {2, "-", "0"},
      {2, " +", "0"},
      {2, "$", refused},
      {2, "42 ", refused},
      {2, "4x2", refused},
      {2, "- 3", refused},
      {3, "-5", refused},
      {10, "3000000000", refused},
      {10, "123456789", "123456789"},
      {10, "$FFFFFFFF", "-1"},
      {12, "-2147483648", "-2147483648"},
      {12, "-2147483649", refused},
      {12, "x", refused},
  };
  // Every counter at its limits, one past them and below 0.
  for (int step = 2; step <= 12; ++step) {
    // These two steps reach to the signed 32-bit limit and take -1; the others run from 0 to
    // 65535. So 65536 is refused at step 2, while step 10 refuses only from 2147483648 on.
    const bool kbytes = step == 10 || step == 12;
    const std::string high = kbytes ? "2147483647" : "65535";
    cases.push_back({step, high, high});
    cases.push_back({step, kbytes ? "2147483648" : "65536", refused});
    cases.push_back({step, "-1", kbytes ? std::optional<std::string>("-1") : refused});
  }
  return cases;
}

std::string field_text(const DayRecord& day, int step) {
  // Steps count from 1, the table from 0. Step 0 turns into a huge index, so at() throws for it as
  // for a step past the end.
  const DayField& field = day_fields.at(static_cast<std::size_t>(step - 1));
  return field.is_number() ? std::to_string(field_value(day, field)) : day.date.text();
}

}  // namespace tallix::test
