#include "stats/field_entry.hpp"

#include "stats/calendar_date.hpp"
#include "table/parse_number.hpp"

namespace tallix {

FieldEntry enter_field(DayRecord& day, const DayField& field, std::string_view entry) {
  if (entry.empty()) return FieldEntry::empty;
  if (!field.is_number())
    return enter_date(day.date, entry) ? FieldEntry::stored : FieldEntry::refused;
  // Text that is no number would read as a 0 that nobody typed. Blanks with at most a sign name
  // no number either, but the parser reads them as 0, and that is what E stores for them.
  std::optional<std::int32_t> number = parse_whole_number(entry);
  if (!number && is_blanks_and_sign(entry)) number = 0;
  if (!number || !field.holds(*number)) return FieldEntry::refused;
  store_field(day, field, *number);
  return FieldEntry::stored;
}

}  // namespace tallix
