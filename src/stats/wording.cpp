/*
 * Builds the short phrases that messages share, with plurals, quotes and capitals.
 */
#include "stats/wording.hpp"

#include "data/cp437.hpp"

namespace tallix {

std::string counted(std::int64_t count, const std::string& noun) {
  // Only 1 is singular, so 0 gives "0 days"; the noun must form its plural with "s".
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string quoted_date(const ShortDate& date) {
  std::string text(1, '"');
  text.append(cp437_to_utf8(date.text())).push_back('"');
  return text;
}

std::string capitalised(std::string text) {
  // Text that is empty or starts with anything but a to z comes back unchanged.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string period_name(PeriodKind kind) {
  switch (kind) {
    case PeriodKind::day:
      return "day";
    case PeriodKind::week:
      return "week";
    case PeriodKind::month:
      return "month";
    case PeriodKind::year:
      return "year";
  }
  // Reached only by a value outside the four kinds.
  return {};
}

std::string undated_note(std::int64_t undated) {
  return counted(undated, "day") + " without a readable date " + (undated == 1 ? "is" : "are") +
         " left out";
}

}  // namespace tallix
