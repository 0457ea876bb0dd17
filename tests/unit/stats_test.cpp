// Dates read from the stored text, the calendar arithmetic, and days grouped into periods.
#include <gtest/gtest.h>

#include <optional>

#include "stats/calendar_date.hpp"
#include "stats/period_table.hpp"
#include "table/computed_columns.hpp"

namespace tallix {
namespace {

ShortDate date_of(std::string_view text) {
  ShortDate date;
  date.assign(text);
  return date;
}

DayRecord day_on(std::string_view date, std::uint16_t minutes, std::uint16_t callers) {
  DayRecord day;
  day.date.assign(date);
  day.active_minutes = minutes;
  day.callers = callers;
  return day;
}

TEST(ReadDate, ReadsMonthDayAndTwoDigitYearInItsWindow) {
  // Month and day take one or two digits, the year exactly two, with slashes between and no spaces
  // around. Years 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so 79 gives 2079 and 80
  // gives 1980. The day must also exist: 02/29 passes for 96 and 00, both leap years, and fails
  // for 97.
  const std::vector<std::pair<std::string, std::optional<CalendarDate>>> cases = {
      {"04/03/96", CalendarDate{1996, 4, 3}},
      {"4/3/96", CalendarDate{1996, 4, 3}},
      {"12/31/79", CalendarDate{2079, 12, 31}},
      {"01/01/80", CalendarDate{1980, 1, 1}},
      {"01/01/00", CalendarDate{2000, 1, 1}},
      {"02/29/96", CalendarDate{1996, 2, 29}},
      {"02/29/00", CalendarDate{2000, 2, 29}},
      {"02/29/97", std::nullopt},
      {"04/31/96", std::nullopt},
      {"13/01/96", std::nullopt},
      {"00/00/00", std::nullopt},
      {"", std::nullopt},
      {"4/3/1996", std::nullopt},
      {"04/03/9", std::nullopt},
      {"04-03-96", std::nullopt},
      {"4/3/96 ", std::nullopt},
      {" 4/03/96", std::nullopt},
      {"004/3/96", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(read_date(date_of(text)), expected) << text;
}

TEST(ReadDate, ReadsTheFirstEightCharactersOfAnOverlongLength) {
  ShortDate date = date_of("04/03/96");
  // The length now claims more than the eight characters assigned, and the date must still read
  // the same.
  date.length = 200;
  EXPECT_EQ(read_date(date), (CalendarDate{1996, 4, 3}));
}

// A typed date as written, even one no calendar has; a four-digit year only where a stored
// two-digit year can read as it.
TEST(ReadTypedDate, ReadsTwoAndFourDigitYears) {
  // Unlike read_date, this accepts 2/30/24 and month 13. The four-digit limits follow from the
  // two-digit window: 1979 would be stored as 79 and read back as 2079, and 2080 would come back
  // as 1980, so both are refused.
  const std::vector<std::pair<std::string, std::optional<CalendarDate>>> cases = {
      {"12/01/25", CalendarDate{2025, 12, 1}},
      {"2/7/96", CalendarDate{1996, 2, 7}},
      {"2/7/1996", CalendarDate{1996, 2, 7}},
      {"1/1/1980", CalendarDate{1980, 1, 1}},
      {"12/31/2079", CalendarDate{2079, 12, 31}},
      {"2/30/24", CalendarDate{2024, 2, 30}},
      {"13/01/25", CalendarDate{2025, 13, 1}},
      {"12/31/1979", std::nullopt},
      {"1/1/2080", std::nullopt},
      {"1/1/996", std::nullopt},
      {"1/1/5", std::nullopt},
      {" 1/1/96", std::nullopt},
      {"1/1/96 ", std::nullopt},
      {"1-1-96", std::nullopt},
      {"12", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(read_typed_date(text), expected) << text;
}

TEST(CalendarDate, DayNumbersWeekdaysAndIsoText) {
  EXPECT_EQ(day_number({1970, 1, 1}), 0);
  // Thirty years of 365 days make 10950, the leap days of 1972 to 1996 add 7, and January and
  // February 2000 add 31 + 29, which gives 11017.
  EXPECT_EQ(day_number({2000, 3, 1}), 11017);
  EXPECT_EQ(day_number({1969, 12, 31}), -1);
  // The round trip runs about a year past both ends of the two-digit window, 1980 to 2079, and
  // stops at the first mismatch.
  for (std::int64_t n = day_number({1979, 1, 1}); n <= day_number({2081, 1, 1}); ++n)
    ASSERT_EQ(day_number(date_of_day_number(n)), n);
  EXPECT_EQ(weekday({1970, 1, 1}), 3);  // a Thursday
  EXPECT_EQ(weekday({1996, 4, 1}), 0);  // a Monday
  EXPECT_EQ(weekday({2000, 1, 2}), 6);  // a Sunday
  EXPECT_EQ(iso_text({1996, 4, 3}), "1996-04-03");
}

TEST(PeriodTable, GroupsByWeekMonthAndYearWithUndatedDaysApart) {
  PeriodTable weeks(PeriodKind::week), months(PeriodKind::month), years(PeriodKind::year);
  // Out of order on purpose: the table orders by date, not by file position.
  for (const DayRecord& day :
       {day_on("01/01/00", 10, 1), day_on("12/31/99", 20, 2), day_on("12/27/99", 30, 3),
        day_on("00/00/00", 40, 4), day_on("12/26/99", 50, 5)}) {
    weeks.add(day);
    months.add(day);
    years.add(day);
  }
  std::vector<std::pair<std::string, std::int64_t>> week_minutes;
  std::vector<std::pair<std::string, std::uint64_t>> year_days;
  for (const auto& [start, sums] : weeks.periods())
    week_minutes.emplace_back(period_label(start, PeriodKind::week),
                              sums.of(&DayRecord::active_minutes));
  for (const auto& [start, sums] : years.periods())
    year_days.emplace_back(period_label(start, PeriodKind::year), sums.days);
  // Weeks begin on Monday and are labelled by that day. 12/27/99 is a Monday, so its week takes 30
  // + 20 + 10 = 60 minutes, running across the new year. 12/26/99 is the Sunday before and belongs
  // to the week of 12/20 with its 50.
  EXPECT_EQ(week_minutes, (std::vector<std::pair<std::string, std::int64_t>>{{"1999-12-20", 50},
                                                                             {"1999-12-27", 60}}));
  // Only four of the five days are counted here, since 00/00/00 has no year to go to.
  EXPECT_EQ(year_days,
            (std::vector<std::pair<std::string, std::uint64_t>>{{"1999", 3}, {"2000", 1}}));
  EXPECT_EQ(period_label(months.periods().begin()->first, PeriodKind::month), "1999-12");
  EXPECT_EQ(months.undated().days, 1u);
  EXPECT_EQ(months.undated().of(&DayRecord::callers), 4);
  // The total includes the undated day: 10 + 20 + 30 + 40 + 50 = 150 minutes over 5 days.
  EXPECT_EQ(months.total().days, 5u);
  EXPECT_EQ(months.total().of(&DayRecord::active_minutes), 150);
}

TEST(PeriodSums, ComputedColumnsInTheTablesDigits) {
  PeriodSums one;
  // 1020 of a day's 1440 minutes is 70.83 percent, shown as 70.8, and 1020 / 37 = 27.57 rounds to
  // 28.
  one.add(day_on("04/03/96", 1020, 37));
  EXPECT_EQ(one.active_percent(), active_percent(1020));
  EXPECT_EQ(one.active_percent(), "70.8");
  EXPECT_EQ(one.minutes_per_caller(), "28");

  PeriodSums two;  // 1440 + 1440 minutes over two days: the whole period active
  two.add(day_on("04/03/96", 1440, 0));
  two.add(day_on("04/04/96", 1440, 0));
  EXPECT_EQ(two.active_percent(), "100.0");
  // With no callers the quotient is given as "0", so nothing divides by zero.
  EXPECT_EQ(two.minutes_per_caller(), "0");

  PeriodSums halves;  // 18 minutes and 4 callers: both exact halves round up, as in a row
  // 18 / 1440 is exactly 1.25 percent, giving 1.3, and 18 / 4 is exactly 4.5, giving 5. Rounding
  // halves to even would show 1.2 and 4.
  halves.add(day_on("04/03/96", 18, 4));
  EXPECT_EQ(halves.active_percent(), "1.3");
  EXPECT_EQ(halves.minutes_per_caller(), "5");

  PeriodSums wide;  // 65535 on each of two days: no 16-bit wrap
  wide.add(day_on("04/03/96", 65535, 65535));
  wide.add(day_on("04/04/96", 65535, 65535));
  EXPECT_EQ(wide.of(&DayRecord::callers), 131070);
  // 131070 minutes over 2 × 1440 is 4551.04 percent; the result is not capped at 100.
  EXPECT_EQ(wide.active_percent(), "4551.0");
  EXPECT_EQ(wide.minutes_per_caller(), "1");

  // Sums without a day have no minutes to divide by, and still give a printable zero.
  EXPECT_EQ(PeriodSums{}.active_percent(), "0.0");
}

}  // namespace
}  // namespace tallix
