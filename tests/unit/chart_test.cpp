/*
 * Checks the chart of callers and active minutes by writing it to a string and searching the SVG
 * text for titles, notes, series elements and path steps. Test days are built from day numbers,
 * read by write_chart through an in-memory source, and the text that comes out is cut up by small
 * search helpers. On POSIX some charts also go through a temporary file to xmllint, which must
 * then be on the PATH. The last tests call the tick, escaping and number functions directly,
 * without drawing a chart.
 */
#include "render/chart.hpp"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/chart_scale.hpp"
#include "render/svg_writer.hpp"
#include "support/bbs_directory.hpp"
#ifndef _WIN32
#include "support/process.hpp"
#endif
#include "support/vector_day_source.hpp"

namespace tallix {
namespace {

using test::VectorDaySource;

// Minutes are tied to callers, so a test can work out both series from one number: 30 callers give
// 360 minutes. Above 5461 callers the product no longer fits in 16 bits.
DayRecord dated(std::int64_t number, std::uint16_t callers = 10) {
  DayRecord day;
  day.date.assign(test::stored_date(date_of_day_number(number)));
  day.callers = callers;
  day.active_minutes = static_cast<std::uint16_t>(callers * 12);
  return day;
}

// `count` days in a row from `first`.
std::vector<DayRecord> run_of_days(const CalendarDate& first, int count) {
  std::vector<DayRecord> days;
  // Callers climb from 1 to 40 and start again, so no day is zero and a long run holds several
  // equal peaks.
  for (int i = 0; i < count; ++i)
    days.push_back(dated(day_number(first) + i, static_cast<std::uint16_t>(1 + i % 40)));
  return days;
}

std::string chart(std::vector<DayRecord> days, std::optional<PeriodKind> by = std::nullopt) {
  VectorDaySource source(std::move(days));
  std::ostringstream out;
  // An empty `by` leaves the choice of period to the writer.
  write_chart(out, source, {by});
  return out.str();
}

// The text of the element with this id, up to its end tag.
std::string element(const std::string& svg, const std::string& id) {
  const auto start = svg.find("id=\"" + id + "\"");
  if (start == std::string::npos) return {};
  // The search goes back to the tag's opening bracket: a group ends at its end tag, any other
  // element at its own "/>". The text returned starts at the id, and is empty where the id is
  // missing.
  const auto end = svg.find(svg[svg.rfind('<', start) + 1] == 'g' ? "</g>" : "/>", start);
  return svg.substr(start, end - start);
}

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

std::string title_of(const std::string& svg) {
  const auto start = svg.find("<title>") + 7;
  return svg.substr(start, svg.find("</title>") - start);
}

void expect_well_formed(const std::string& svg, const std::string& name) {
#ifdef _WIN32
  // xmllint is the build machine's, out of reach of a test under Wine; the same charts are
  // checked by the POSIX build.
  static_cast<void>(svg);
  static_cast<void>(name);
#else
  // The process in the name: runs of other builds may check the same chart at the same time.
  const auto path = std::filesystem::temp_directory_path() /
                    ("tallix-chart-" + std::to_string(getpid()) + "-" + name + ".svg");
  // The unnamed stream closes at the end of this statement, so the file is complete before xmllint
  // opens it.
  std::ofstream(path) << svg;
  const test::ProcessEnd xmllint =
      test::run_process({"xmllint", "--noout", path.string()}, std::chrono::seconds(120));
  EXPECT_EQ(xmllint.status, 0) << name << ": " << xmllint.err;
  std::filesystem::remove(path);
#endif
}

struct Case {
  std::string name;
  std::vector<DayRecord> days;
  std::optional<PeriodKind> by;
  std::string range;
  std::string subtitle;
  std::size_t bars;  // per series; 0 where the series is an area
};

TEST(Chart, WellFormedWithABarForEveryPeriod) {
  std::vector<DayRecord> with_gap = run_of_days({1997, 3, 5}, 100);
  with_gap.erase(with_gap.begin() + 30, with_gap.begin() + 60);  // 04/04 to 05/03 missing
  // A copy of the first day with an unreadable date: it must be counted in the note and must not
  // change the range. April keeps its first three days and May starts on the 4th, so all four
  // months still have data.
  with_gap.push_back(with_gap.front());
  with_gap.back().date.assign("bad");
  const std::vector<Case> cases = {
      {"one-day", run_of_days({2006, 1, 12}, 1), {}, "2006-01-12", "Sums per day, 1 day", 1},
      {"hundred-days",
       run_of_days({1997, 3, 5}, 100),
       {},
       "1997-03-05 to 1997-06-12",
       "Sums per day, 100 days",
       100},
      {"gap", with_gap, PeriodKind::month, "1997-03-05 to 1997-06-12", "Sums per month, 4 months",
       4},
      {"three-years",
       run_of_days({2003, 1, 1}, 1100),
       {},
       "2003-01-01 to 2006-01-04",
       "Sums per month, 37 months",
       37},
      {"full",
       run_of_days({1980, 1, 1}, 32767),
       {},
       "1980-01-01 to 2069-09-16",
       "Sums per year, 90 years",
       90},
      {"full-by-day", run_of_days({1980, 1, 1}, 32767), PeriodKind::day, "1980-01-01 to 2069-09-16",
       "Sums per day, 32767 days", 0},
  };
  for (const Case& c : cases) {
    const std::string svg = chart(c.days, c.by);
    expect_well_formed(svg, c.name);
    const std::string title = "Callers and active minutes, " + c.range;
    EXPECT_EQ(title_of(svg), title) << c.name;
    EXPECT_NE(svg.find(">" + title + "</text>"), std::string::npos) << c.name;
    // Compares two truths: the note has to be there for "gap" and absent for every other case.
    EXPECT_EQ(svg.find(">1 day without a readable date is left out</text>") != std::string::npos,
              c.name == "gap")
        << c.name;
    EXPECT_NE(svg.find(">" + c.subtitle), std::string::npos) << c.name;
    for (const std::string series : {"callers", "minutes"}) {
      const std::string drawn = element(svg, series);
      // Without this stop, a missing series would pass as the zero bars expected of "full-by-day".
      ASSERT_FALSE(drawn.empty()) << c.name << series;
      EXPECT_EQ(occurrences(drawn, "<rect"), c.bars) << c.name << series;
    }
  }
}

TEST(Chart, TooManyPeriodsForBarsMakeAnAreaWithEveryPeriodAndGapsAtZero) {
  std::vector<DayRecord> days = run_of_days({1990, 1, 1}, 1000);
  days.erase(days.begin() + 100, days.begin() + 200);
  // Asked for by day, because a span of 1000 days would otherwise be summed per month and drawn as
  // bars.
  const std::string svg = chart(days, PeriodKind::day);
  EXPECT_NE(svg.find("<path id=\"callers\""), std::string::npos);
  const std::string area = element(svg, "callers");
  ASSERT_NE(area.find(" d=\"M"), std::string::npos) << area.substr(0, 200);
  // One step for each of the 1000 days, the 100 missing ones at the baseline.
  EXPECT_EQ(occurrences(area, "H"), 1000u);
  // Every day present has at least one caller and so lies off the baseline at y 276; only the 100
  // erased days may match.
  EXPECT_EQ(occurrences(area, "V276H"), 100u);
}

TEST(Chart, NoDaysAndNoReadableDays) {
  const std::string empty = chart({});
  expect_well_formed(empty, "empty");
  EXPECT_EQ(title_of(empty), "Callers and active minutes");
  EXPECT_NE(empty.find(">no days</text>"), std::string::npos) << empty;

  std::vector<DayRecord> undated(3, DayRecord{});
  // The characters XML reserves, in a date that cannot be read: copied unescaped into the chart,
  // they would fail the xmllint check.
  undated[0].date.assign("<&\"'>");
  const std::string none = chart(undated);
  expect_well_formed(none, "undated");
  EXPECT_NE(none.find(">no days with a readable date</text>"), std::string::npos) << none;
  EXPECT_NE(none.find(">3 days without a readable date are left out</text>"), std::string::npos);

  std::vector<DayRecord> one_undated = run_of_days({1997, 3, 5}, 10);
  // Dates are stored month first, so 13 is no month and this day counts as undated.
  one_undated[4].date.assign("13/01/97");
  EXPECT_NE(chart(one_undated).find(">1 day without a readable date is left out</text>"),
            std::string::npos);
}

std::string description_of(const std::string& svg) {
  const auto start = svg.find("<desc>") + 6;
  return svg.substr(start, svg.find("</desc>") - start);
}

// The text alternative says what the chart shows, and what it leaves out.
TEST(Chart, DescribedInWords) {
  std::vector<DayRecord> with_undated = run_of_days({1997, 3, 5}, 30);
  // The text still says 30 days, since it counts from the first date to the last and not the 29
  // readable records. The lost day had 4 callers, so the peak of 30 stands.
  with_undated[3].date.assign("<&>");
  const std::pair<std::vector<DayRecord>, std::string> cases[] = {
      {{}, "No days."},
      {std::vector<DayRecord>(2),
       "No days with a readable date. 2 days without a readable date "
       "are left out."},
      {run_of_days({2006, 1, 12}, 1),
       "Callers and active minutes per day over 1 day, 2006-01-12. Most callers in a day: 1 "
       "(2006-01-12); most active minutes: 12 (2006-01-12)."},
      {with_undated,
       "Callers and active minutes per day over 30 days, 1997-03-05 to 1997-04-03. Most callers "
       "in a day: 30 (1997-04-03); most active minutes: 360 (1997-04-03). 1 day without a "
       "readable date is left out."},
  };
  for (const auto& [days, text] : cases) EXPECT_EQ(description_of(chart(days)), text);
}

// The period follows the days from the first readable date to the last, and the chart is the
// same whatever the order of the days.
TEST(Chart, PeriodFromTheDaysCovered) {
  // Pairs on both sides of each limit: days up to 120, weeks from 121 to 731, months from 732 to
  // 9131, years from 9132.
  const std::pair<int, std::string> cases[] = {
      {120, "Sums per day, 120 days"}, {121, "Sums per week"},   {731, "Sums per week"},
      {732, "Sums per month"},         {9131, "Sums per month"}, {9132, "Sums per year"}};
  for (const auto& [span, subtitle] : cases) {
    std::vector<DayRecord> days = run_of_days({1997, 3, 5}, span);
    const std::string in_order = chart(days);
    EXPECT_NE(in_order.find(">" + subtitle), std::string::npos) << span;
    std::reverse(days.begin(), days.end());
    // The whole SVG is compared. In the 120-day run the 40th, 80th and 120th days tie at 40
    // callers, so the peak date named in the description must not depend on input order either.
    EXPECT_EQ(chart(days), in_order) << span;
  }
}

TEST(ChartScale, RoundValueTicks) {
  // The last tick is the first multiple of the step that reaches the largest value: 260 with a
  // step of 100 ends at 300, and 5000 ends at 5000 itself. The "k" belongs to the whole scale:
  // 2000 is "2k" under a top of 10k, but stays "2000" under 5000.
  const std::pair<std::uint64_t, std::string> cases[] = {
      {0, "0 1"},
      {1, "0 1"},
      {7, "0 2 4 6 8"},
      {260, "0 100 200 300"},
      {9999, "0 2k 4k 6k 8k 10k"},
      {5000, "0 1000 2000 3000 4000 5000"},
      {23985810, "0 5M 10M 15M 20M 25M"},
  };
  for (const auto& [largest, labels] : cases) {
    std::string got;
    for (const ValueTick& tick : value_ticks(largest)) got += (got.empty() ? "" : " ") + tick.label;
    EXPECT_EQ(got, labels) << largest;
  }
}

TEST(ChartScale, DatedTicksForTheRange) {
  struct TickCase {
    CalendarDate first;
    std::int64_t days;
    std::string labels;
  };
  // The end passed is the day after the last, so three days give three labels. In the last case
  // that end is 2070-01-01, five days later than in the case before, and the step grows from 10 to
  // 20 years.
  const TickCase cases[] = {
      {{2006, 1, 12}, 1, "2006-01-12"},
      {{2006, 1, 12}, 3, "2006-01-12 2006-01-13 2006-01-14"},
      {{1997, 3, 5},
       100,
       "1997-03-10 1997-03-24 1997-04-07 1997-04-21 1997-05-05 1997-05-19 "
       "1997-06-02"},
      {{2003, 1, 1}, 1126, "2003-01 2003-07 2004-01 2004-07 2005-01 2005-07 2006-01"},
      {{1980, 1, 1}, 32868, "1980 1990 2000 2010 2020 2030 2040 2050 2060"},
      {{1980, 1, 1}, 32873, "1980 2000 2020 2040 2060"},
  };
  for (const TickCase& c : cases) {
    std::string got;
    const std::int64_t first = day_number(c.first);
    for (const DateTick& tick : date_ticks(first, first + c.days, 9))
      got += (got.empty() ? "" : " ") + tick.label;
    EXPECT_EQ(got, c.labels) << c.days;
  }
}

TEST(SvgWriter, EscapesAndFixedDecimals) {
  EXPECT_EQ(xml_escaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
  // Halves round away from zero, where printf would normally give 12.2 and -1.2. A zero decimal is
  // dropped, and large values get no exponent.
  const std::pair<double, std::string> cases[] = {
      {80, "80"}, {12.25, "12.3"}, {0.04, "0"}, {-1.25, "-1.3"}, {1e9, "1000000000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(svg_number(value), text) << value;
}

}  // namespace
}  // namespace tallix
