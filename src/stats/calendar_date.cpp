/*
 * Converts dates between the stored MM/DD/YY text, the typed and ISO forms, and a plain day
 * number. Slashed dates are read in two steps: read_month_day_year takes the text apart without
 * asking whether the day exists, and is_calendar_day asks that afterwards where a caller needs it.
 * Reading and storing two-digit years share one pivot, so a year that is stored reads back as
 * itself. The weekday is worked out from the day number.
 */
#include "stats/calendar_date.hpp"

#include <cstdio>
#include <string_view>

namespace tallix {

namespace {

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1 to 12, as it indexes the table unchecked.
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// Reads one to `max_digits` decimal digits from `text` at `at`; -1 if there are none.
int read_digits(std::string_view text, std::size_t& at, std::size_t max_digits) {
  int value = 0;
  std::size_t digits = 0;
  // `at` is left on the first character not taken, where the caller goes on reading.
  while (at < text.size() && digits < max_digits && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  // Counting digits keeps a typed "0", which is the value 0, apart from no digits at all.
  return digits == 0 ? -1 : value;
}

bool is_calendar_day(const CalendarDate& date) {
  // The month is tested first because days_in_month may be called only with a valid one.
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= days_in_month(date.year, date.month);
}

// M/D/Y, the whole text, with a one- or two-digit month and day and exactly `year_digits`
// digits of year, as written: nothing is checked against the calendar.
std::optional<CalendarDate> read_month_day_year(std::string_view text, std::size_t year_digits) {
  std::size_t at = 0;
  const int month = read_digits(text, at, 2);
  // The bounds test must come before `text[at++]`, which also steps over the slash.
  if (month < 0 || at >= text.size() || text[at++] != '/') return std::nullopt;
  const int day = read_digits(text, at, 2);
  if (day < 0 || at >= text.size() || text[at++] != '/') return std::nullopt;
  const std::size_t year_at = at;
  const int year = read_digits(text, at, year_digits);
  // With two year digits, 7/4/1997 stops after "19" and is refused for the "97" left over.
  if (year < 0 || at - year_at != year_digits || at != text.size()) return std::nullopt;
  return CalendarDate{year, month, day};
}

// M/D/YY, its year read as the BBS wrote it.
std::optional<CalendarDate> read_two_digit_year_date(std::string_view text) {
  auto date = read_month_day_year(text, 2);
  // 97 becomes 1997, 80 becomes 1980, and 79 becomes 2079.
  if (date) date->year += date->year >= two_digit_year_pivot ? 1900 : 2000;
  return date;
}

// The years that a two-digit year reads back as.
bool in_two_digit_years(int year) {
  constexpr int first_year = 1900 + two_digit_year_pivot;
  return year >= first_year && year < first_year + 100;
}

}  // namespace

std::optional<std::string> stored_date_text(const CalendarDate& date) {
  // Without this test 1979 would be stored as 79 and read back as 2079.
  if (!in_two_digit_years(date.year)) return std::nullopt;
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
  return text;
}

std::optional<std::string> two_digit_year_text(std::string_view typed) {
  const auto date = read_month_day_year(typed, 4);
  if (!date || !is_calendar_day(*date)) return std::nullopt;
  return stored_date_text(*date);
}

std::optional<CalendarDate> read_typed_date(std::string_view typed) {
  // The two forms cannot be confused: a four-digit year leaves characters over here and falls
  // through to the second reading.
  if (const auto date = read_two_digit_year_date(typed)) return date;
  const auto date = read_month_day_year(typed, 4);
  if (!date || !in_two_digit_years(date->year)) return std::nullopt;
  return date;
}

bool enter_date(ShortDate& date, std::string_view entry) {
  const std::optional<std::string> short_form = two_digit_year_text(entry);
  // Only an entry with no short form has to fit as typed, so 07/04/1997 passes although it has ten
  // characters.
  if (!short_form && entry.size() > date.chars.size()) return false;
  date.assign(short_form ? std::string_view(*short_form) : entry);
  return true;
}

std::optional<CalendarDate> read_date(const ShortDate& date) {
  const auto result = read_two_digit_year_date(date.text());
  if (!result || !is_calendar_day(*result)) return std::nullopt;
  return result;
}

// The civil-calendar day count of the proleptic Gregorian calendar, in eras of 400 years.
std::int64_t day_number(const CalendarDate& date) {
  // Years run from March here, so January and February count to the year before and a leap day
  // comes last.
  const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
  // Division truncates towards zero, so 399 is taken off first to round down: year -1 falls in era
  // -1, not 0.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
  // The fraction gives the days before each month from March: 0 for March, 31 for April, 61 for
  // May.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01, which therefore
  // gives 0.
  return era * 146097 + day_of_era - 719468;
}

CalendarDate date_of_day_number(std::int64_t number) {
  const std::int64_t shifted = number + 719468;
  const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const std::int64_t day_of_era = shifted - era * 146097;
  // Leap days are taken out so that 365 divides evenly. The last term matters on an era's final
  // day, 146096: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Undoes the month formula of day_number: day 306 gives 1532 / 153 = 10, which is January.
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const int month =
      static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // January and February go back to the civil year they were moved out of.
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int weekday(const CalendarDate& date) {
  // 1970-01-01 is day 0, and floor_mod(-4, 7) is 3, a Thursday.
  return static_cast<int>(floor_mod(day_number(date) - first_monday, 7));
}

std::string iso_text(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month, date.day);
  return text;
}

std::string iso_reading(const ShortDate& date) {
  const auto calendar = read_date(date);
  return calendar ? iso_text(*calendar) : std::string();
}

bool has_iso_form(std::string_view text) {
  constexpr std::string_view form = "YYYY-MM-DD";
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i)
    if (form[i] == '-' ? text[i] != '-' : text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::optional<CalendarDate> read_iso_date(std::string_view text) {
  if (!has_iso_form(text)) return std::nullopt;
  // Needs no digit checks, since has_iso_form has passed the text; the offsets below skip the
  // dashes.
  const auto number = [text](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (!is_calendar_day(date)) return std::nullopt;
  return date;
}

}  // namespace tallix
