/*
 * Renders histories held in memory as a text report, an HTML page or a chart and compares the
 * output with what is expected. The helpers day and fixture make the records, and report and page
 * wrap them in a VectorDaySource and return the renderer's whole output as a string. Later tests
 * push the renderers to the largest sums, a stream with a foreign number format and a source that
 * fails part-way. The selection of the busiest days and the shortening of numbers are also tested
 * alone, without a renderer.
 */
#include "render/report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "render/busiest_days.hpp"
#include "render/chart.hpp"
#include "render/short_number.hpp"
#include "support/bbs_directory.hpp"
#include "support/vector_day_source.hpp"

namespace tallix {
namespace {

using test::VectorDaySource;

// Derives most of the other counters from the callers, so their expected figures can be worked out
// by hand. The casts keep 16 bits: from 32768 callers on, the doubled public posts wrap round.
DayRecord day(const std::string& date, std::uint16_t callers, std::uint16_t minutes) {
  DayRecord record;
  record.date.assign(date);
  record.callers = callers;
  record.active_minutes = minutes;
  record.new_users = static_cast<std::uint16_t>(callers / 10);
  record.public_posts = static_cast<std::uint16_t>(callers * 2);
  record.private_posts = static_cast<std::uint16_t>(callers / 3);
  record.uploads = 3;
  record.upload_kbytes = 1500;
  record.downloads = static_cast<std::uint16_t>(callers / 2);
  record.download_kbytes = -20;
  return record;
}

// Two months, a day in another year, and two days whose dates do not read, one of them in
// code page 437 characters; 02/03/97 and 02/27/97 tie on callers.
std::vector<DayRecord> fixture() {
  DayRecord odd = day("12/31/96", 12, 300);
  // Only the first three characters count as the date; the ones after them are stored but must not
  // show.
  odd.date.length = 3;
  odd.date.chars = {0x81, 0xE1, '!', '/', '3', '1', '/', '9'};
  // Oldest first, as in a history. The Back column counts from the newest, so index 0 of these 7
  // days shows as 6. The date 2/3/97 has no leading zeros and still belongs to 1997-02.
  return {day("12/31/96", 20, 1440), day("2/3/97", 45, 720), day("02/27/97", 45, 1000), odd,
          day("03/01/97", 31, 30),   day("", 2, 0),          day("03/31/97", 60, 1300)};
}

std::string report(std::vector<DayRecord> days, ReportOptions options = {}) {
  VectorDaySource source(std::move(days));
  std::ostringstream out;
  write_report(out, source, options);
  return out.str();
}

// Of the two days with 45 callers the older ranks first; the undated day's stored bytes 0x81
// 0xE1 '!' show as their glyphs, an empty date as the editor shows it.
TEST(Report, ByMonthWithTheBusiestDays) {
  // The percentage is the summed minutes over 1440 for each day: 1997-02 has 1720 of 2880, which
  // is 59.7. Undated days have their own row after the months and count in the total.
  EXPECT_EQ(
      report(fixture(), {PeriodKind::month, 7}),
      "History from 1996-12-31 to 1997-03-31: 7 days, 2 without a readable date\n"
      "\n"
      "Month    Days  Callers  Minutes  %Actv  New  Pub  Priv  ULs   UL-k  DLs  DL-k\n"
      "-------  ----  -------  -------  -----  ---  ---  ----  ---  -----  ---  ----\n"
      "1996-12     1       20     1440  100.0    2   40     6    3   1500   10   -20\n"
      "1997-02     2       90     1720   59.7    8  180    30    6   3000   44   -40\n"
      "1997-03     2       91     1330   46.2    9  182    30    6   3000   45   -40\n"
      "undated     2       14      300   10.4    1   28     4    6   3000    7   -40\n"
      "-------  ----  -------  -------  -----  ---  ---  ----  ---  -----  ---  ----\n"
      "Total       7      215     4790   47.5   20  430    70   21  10500  106  -140\n"
      "\n"
      "The 7 busiest days by callers (a tie goes to the older day)\n"
      "\n"
      "Back  Date      Callers  Minutes  %Actv  New  Pub  Priv  ULs  UL-k  DLs  DL-k\n"
      "----  --------  -------  -------  -----  ---  ---  ----  ---  ----  ---  ----\n"
      "   0  03/31/97       60     1300   90.3    6  120    20    3  1500   30   -20\n"
      "   5  2/3/97         45      720   50.0    4   90    15    3  1500   22   -20\n"
      "   4  02/27/97       45     1000   69.4    4   90    15    3  1500   22   -20\n"
      "   2  03/01/97       31       30    2.1    3   62    10    3  1500   15   -20\n"
      "   6  12/31/96       20     1440  100.0    2   40     6    3  1500   10   -20\n"
      "   3  \u00FC\u00DF!            12      300   20.8    1   24     4    3  1500    6   -20\n"
      "   1  00/00/00        2        0    0.0    0    4     0    3  1500    1   -20\n"
      "\n"
      "Pub, Priv: public and private posts.\n"
      "UL-k, DL-k: K-bytes uploaded and downloaded.\n");
}

TEST(Report, ByYearWithoutTheBusiestDays) {
  // The two 1997 months fall into one row: 4 days, 181 callers, 3050 of 5760 minutes or 53.0
  // percent. With a limit of 0 the busiest list and its heading are left out.
  EXPECT_EQ(report(fixture(), {PeriodKind::year, 0}),
            "History from 1996-12-31 to 1997-03-31: 7 days, 2 without a readable date\n"
            "\n"
            "Year     Days  Callers  Minutes  %Actv  New  Pub  Priv  ULs   UL-k  DLs  DL-k\n"
            "-------  ----  -------  -------  -----  ---  ---  ----  ---  -----  ---  ----\n"
            "1996        1       20     1440  100.0    2   40     6    3   1500   10   -20\n"
            "1997        4      181     3050   53.0   17  362    60   12   6000   89   -80\n"
            "undated     2       14      300   10.4    1   28     4    6   3000    7   -40\n"
            "-------  ----  -------  -------  -----  ---  ---  ----  ---  -----  ---  ----\n"
            "Total       7      215     4790   47.5   20  430    70   21  10500  106  -140\n"
            "\n"
            "Pub, Priv: public and private posts.\n"
            "UL-k, DL-k: K-bytes uploaded and downloaded.\n");
}

TEST(Report, TopListShorterThanTheHistoryAndNoDays) {
  const std::string text = report(fixture(), {PeriodKind::month, 2});
  EXPECT_NE(text.find("The 2 busiest days by callers"), std::string::npos) << text;
  EXPECT_NE(text.find("   5  2/3/97         45      720"), std::string::npos) << text;
  // With room for two, the tie at 45 callers is settled at the cut: the older day is in and this
  // one is out.
  EXPECT_EQ(text.find("02/27/97"), std::string::npos) << text;
  EXPECT_EQ(report({}), "History: no days.\n");
  EXPECT_EQ(report({day("1/5/97", 1, 1)}, {PeriodKind::month, 0}).substr(0, 78),
            "History from 1997-01-05 to 1997-01-05: 1 day, 0 without a readable date\n\nMonth");
  EXPECT_NE(report({day("", 1, 1)}).find("History: 1 day, none with a readable date\n"),
            std::string::npos);
}

std::string page(std::vector<DayRecord> days, ReportOptions options = {},
                 const std::string& history = "HISTORY.DAT") {
  VectorDaySource source(std::move(days));
  std::ostringstream out;
  // The fixed time keeps the page the same on each run. It is 14:03:27 UTC on its day, and the
  // page gives hours and minutes only.
  write_report_page(out, source, options, {history, 1777644207, "tallix 2.20"});
  return out.str();
}

constexpr auto npos = std::string::npos;

// The whole page of the small history, byte for byte; TALLIX_UPDATE_GOLDEN=1 writes it anew.
// Browsers and validators see pages like it in the browser tests.
TEST(ReportPage, SmallHistoryGivesTheGoldenPage) {
  const std::string got = page(fixture(), {PeriodKind::month, 7});
  const std::string golden = TALLIX_GOLDEN_DIR "/report_page.html";
  if (std::getenv("TALLIX_UPDATE_GOLDEN") != nullptr)
    std::ofstream(golden, std::ios::binary) << got;
  const std::string expected = test::BbsDirectory::read_text(golden);
  if (got == expected) return;
  // The first line that differs, rather than two pages of text.
  const auto at = static_cast<std::size_t>(
      std::mismatch(expected.begin(), expected.end(), got.begin(), got.end()).first -
      expected.begin());
  // Searching from at - 1 finds the start of the same line even when the differing character is
  // itself a line end. from is never greater than at, which lies within both texts, so the substr
  // calls below can't start past the end.
  const std::size_t from = at == 0 ? 0 : expected.rfind('\n', at - 1) + 1;  // npos + 1 is 0
  ADD_FAILURE() << golden << ", line "
                << 1 + std::count(expected.begin(), expected.begin() + from, '\n') << ":\n"
                << expected.substr(from, expected.find('\n', from) - from) << "\nwritten as\n"
                << got.substr(from, got.find('\n', from) - from);
}

// Text from the files is shown, never taken for markup: a date that holds markup, and a
// history's name with markup, a control code and a byte that is no UTF-8 (the PC's 0xFF).
TEST(ReportPage, TextFromTheFilesIsEscaped) {
  // The name's control code 0x1B comes out as U+FFFD and its byte 0xFF as a no-break space, the
  // meaning it has in code page 437.
  const std::string html =
      page({day("01/02/97", 5, 5), day("<b>&\"'", 9, 9)}, {}, "a<i>&\"\x1b\xff.dat");
  EXPECT_NE(html.find("<th scope=\"row\" class=\"l\">&lt;b&gt;&amp;&quot;&apos;</th>"), npos);
  EXPECT_NE(html.find("<code>a&lt;i&gt;&amp;&quot;\uFFFD\u00A0.dat</code>"), npos) << html;
  EXPECT_EQ(html.find("<b>"), npos);
  EXPECT_EQ(html.find("<i>"), npos);
}

TEST(ReportPage, NoDaysAndOnlyUndatedDaysGiveSoundPages) {
  const std::string empty = page({});
  EXPECT_NE(empty.find("<h1>BBS history</h1>\n</header>\n<main>\n<p>No days.</p>\n</main>"), npos)
      << empty;
  for (const char* missing : {"<table", "<svg", "<dl>"}) EXPECT_EQ(empty.find(missing), npos);
  EXPECT_NE(empty.find("<p>Made on 2026-05-01 at 14:03 UTC by tallix 2.20 from "
                       "<code>HISTORY.DAT</code>.</p>"),
            npos);

  // An empty date and one of the right shape but with month 13 both count as undated.
  std::vector<DayRecord> undated = {day("", 3, 30), day("13/45/97", 4, 40)};
  const std::string html = page(undated);
  EXPECT_NE(html.find("<title>BBS history</title>"), npos);
  EXPECT_NE(html.find("<p>2 days, none with a readable date.</p>"), npos) << html;
  EXPECT_NE(html.find("<tr><th scope=\"row\" class=\"l\">undated</th><td>2</td><td>7</td>"), npos);
  EXPECT_NE(html.find("<tfoot>\n<tr><th scope=\"row\" class=\"l\">Total</th><td>2</td><td>7</td>"),
            npos);
  EXPECT_NE(html.find("<caption id=\"busiest\">The 2 busiest days"), npos);
  EXPECT_EQ(html.find("<svg"), npos);  // nothing to draw
}

// The widest figures a history can hold still make lines of 80 columns.
TEST(Report, HugeSumsFitEightyColumns) {
  DayRecord most = day("01/01/80", 65535, 65535);
  // day() would give 65535 x 2 wrapped to 65534 for the public posts and far less for the others,
  // so each counter is set to its largest.
  most.new_users = most.public_posts = most.private_posts = most.uploads = most.downloads = 65535;
  most.upload_kbytes = INT32_MAX;
  most.download_kbytes = INT32_MIN;
  std::vector<DayRecord> days(32767, most);
  // One undated day brings the undated row into the width check.
  days[1].date.assign("bad");
  for (const PeriodKind by : {PeriodKind::month, PeriodKind::year}) {
    const std::string text = report(days, {by, 3});
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(text.find("Posts"), std::string::npos) << text;
    EXPECT_NE(text.find("k, M, G, T: numbers rounded"), std::string::npos) << text;
    EXPECT_NE(text.find("-70.4T"), std::string::npos) << text;  // 32767 x INT32_MIN K-bytes
  }
}

// A locale that groups digits must change nothing: every number is written by hand.
TEST(Renderers, NumbersIgnoreTheStreamsLocale) {
  // Turns 1000000 into 1.000.000 when a number goes through the stream's own formatting.
  struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
  };
  // Half the days stay undated, and each half sums to 900000 callers and 1000000 minutes, large
  // enough for digit groups to show.
  std::vector<DayRecord> days(2000, day("bad", 900, 1000));
  for (std::size_t i = 0; i < 1000; ++i) days[i] = day("01/01/97", 900, 1000);
  VectorDaySource source(days);
  for (const bool is_chart : {false, true}) {
    std::ostringstream plain, grouped;
    // The locale owns the facet and deletes it with its last copy, so the bare new needs no delete
    // here.
    grouped.imbue(std::locale(std::locale::classic(), new Grouping));
    for (std::ostringstream* out : {&plain, &grouped})
      is_chart ? write_chart(*out, source, {}) : write_report(*out, source, {});
    EXPECT_EQ(grouped.str(), plain.str()) << is_chart;
  }
}

// A read that fails halfway through the history.
TEST(Renderers, ErrorsOfTheSourceReachTheCaller) {
  // Promises two days but throws after handing over one, so the renderer has already begun its
  // work when the error comes. It must not swallow it.
  struct Failing : DaySource {
    std::int64_t count() override { return 2; }
    void for_each(const Visitor& visit) override {
      visit(0, day("01/01/97", 1, 1));
      throw std::runtime_error("read failed");
    }
  } source;
  std::ostringstream out;
  EXPECT_THROW(write_report(out, source, {}), std::runtime_error);
  EXPECT_THROW(write_chart(out, source, {}), std::runtime_error);
}

TEST(BusiestDays, AgreesWithASortOfTheWholeHistory) {
  std::vector<IndexedDay> all;
  // 7919 leaves 2 on division by 13, so the callers run through the values 0 to 12 again and
  // again, and 500 days give many ties.
  for (int i = 0; i < 500; ++i)
    all.push_back({i, day("", static_cast<std::uint16_t>(i * 7919 % 13), 0)});
  for (const std::size_t limit : {0u, 1u, 7u, 13u, 500u, 900u}) {
    BusiestDays busiest(limit);
    for (const IndexedDay& entry : all) busiest.offer(entry.index, entry.day);
    std::vector<IndexedDay> expected = all;
    // A stable sort leaves equal days in index order, which is the rule that a tie goes to the
    // older day.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.day.callers > b.day.callers; });
    expected.resize(std::min(limit, expected.size()));
    const auto got = busiest.busiest_first();
    ASSERT_EQ(got.size(), expected.size()) << limit;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].index, expected[i].index) << i;
  }
}

TEST(ShortNumber, ThreeDigitsAndASuffix) {
  // Up to 9999 a number is written in full. Above that one decimal is kept below 100 units and
  // none from there: 99949 is 99.9k, but 99950 rounds to 100k. 999500 would round to 1000k and so
  // takes the next suffix. INT64_MIN has no positive counterpart in 64 bits, so its sign can't be
  // dropped by plain negation.
  const std::pair<std::int64_t, std::string> cases[] = {{0, "0"},
                                                        {9999, "9999"},
                                                        {-9999, "-9999"},
                                                        {10000, "10.0k"},
                                                        {12345, "12.3k"},
                                                        {99949, "99.9k"},
                                                        {99950, "100k"},
                                                        {999499, "999k"},
                                                        {999500, "1.0M"},
                                                        {-2147483648, "-2.1G"},
                                                        {4294836225, "4.3G"},
                                                        {70366596661249, "70.4T"},
                                                        {INT64_MIN, "-9.2E"},
                                                        {INT64_MAX, "9.2E"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(short_number(value), text) << value;
}

}  // namespace
}  // namespace tallix
