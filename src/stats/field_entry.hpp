// What an entry for a field of a day stores: one rule for E, which takes it from the keyboard,
// and for import, which takes it from a cell of text, so that the two take and refuse the same
// entries.
#pragma once

#include <string_view>

#include "data/day_fields.hpp"

namespace tallix {

enum class FieldEntry {
  stored,   // the field holds what was typed
  empty,    // nothing was typed; the field is as it was
  refused,  // the field cannot hold what was typed, or it is no number; the field is as it was
};

// A number field takes a whole number that it holds; blanks with at most a sign are 0, as the
// number parser reads them. The date takes M/D/YYYY as MM/DD/YY and any other text of at most 8
// characters as it is.
FieldEntry enter_field(DayRecord& day, const DayField& field, std::string_view entry);

}  // namespace tallix
