// A day's stored date read as a calendar date, for grouping days into weeks, months and years.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/calendar_date.hpp"
#include "data/day_record.hpp"

namespace tallix {

// Two-digit years 80..99 are 1980..1999, 00..79 are 2000..2079: the BBS wrote its dates from
// the 1980s on.
constexpr int two_digit_year_pivot = 80;

// The date as MM/DD/YY (a one-digit month or day too), the whole stored text and nothing else;
// nullopt for any other text or a day that no calendar has (02/30/97).
std::optional<CalendarDate> read_date(const ShortDate& date);

// A date typed with a four-digit year, M/D/YYYY (a one- or two-digit month and day, the whole
// text), as the MM/DD/YY the BBS stores; nullopt for any other text, for a day that no calendar
// has, and for a year that the two-digit form does not read back (before 1980, after 2079).
std::optional<std::string> two_digit_year_text(std::string_view typed);

// A date typed to name a day: M/D/YY (MM/DD/YY as the table shows it) or M/D/YYYY with a year
// from 1980 to 2079, a one- or two-digit month and day, the whole text. The date as written,
// which no calendar need have (2/30/24 reads as February 30th and matches no stored date);
// nullopt for any other text.
std::optional<CalendarDate> read_typed_date(std::string_view typed);

// A date entered for a day as E stores it: M/D/YYYY as MM/DD/YY, any other text of at most 8
// characters as it is, onto the characters there (those past it stay). False for a longer text,
// and the date stays as it was.
bool enter_date(ShortDate& date, std::string_view entry);

// The MM/DD/YY the BBS stores for a calendar date; nullopt for a year that it does not read back
// (before 1980, after 2079).
std::optional<std::string> stored_date_text(const CalendarDate& date);

// Days since 1970-01-01 (negative before), and back.
std::int64_t day_number(const CalendarDate& date);
CalendarDate date_of_day_number(std::int64_t number);

// 0 Monday .. 6 Sunday.
int weekday(const CalendarDate& date);

// The day number of Monday 1970-01-05, from which weeks are counted.
constexpr std::int64_t first_monday = 4;

// Quotient and remainder rounded towards minus infinity, so that day numbers before 1970 fall
// in the right week, month or step.
constexpr std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor < 0 ? 1 : 0);
}
constexpr std::int64_t floor_mod(std::int64_t value, std::int64_t divisor) {
  return ((value % divisor) + divisor) % divisor;
}

// YYYY-MM-DD.
std::string iso_text(const CalendarDate& date);
// The YYYY-MM-DD of a stored date that reads as a calendar date, else "".
std::string iso_reading(const ShortDate& date);
// YYYY-MM-DD, the whole text, of a day that the calendar has; nullopt for anything else.
std::optional<CalendarDate> read_iso_date(std::string_view text);
// Whether the text has the form YYYY-MM-DD, digits where the letters are, whatever day it names.
bool has_iso_form(std::string_view text);

}  // namespace tallix
