// The page browser: paging forwards and back, the command line and its keys.
#include <gtest/gtest.h>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/page_view.hpp"
#include "table/day_row.hpp"

namespace tallix::test {
namespace {

const std::string command_line =
    "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit:";

// Runs with the start entry, then one command key per item of `commands`, then Q N; returns
// the labels on the page before each command key and before the Q.
std::vector<std::vector<int>> pages_seen(int days, std::string_view start, std::string commands) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(days));
  const RunResult run = run_editor(KeyScript().line(start).text(commands).text("QN"));
  std::vector<std::vector<int>> pages;
  for (std::size_t i = 0; i <= commands.size(); ++i)
    pages.push_back(page_labels(run.terminal->screens_at_keys().at(start.size() + 1 + i)));
  EXPECT_EQ(run.status, 0);
  return pages;
}

TEST(PageBrowser, PagesForwardsAndBackWithinTheStart) {
  using P = std::vector<std::vector<int>>;
  EXPECT_EQ(pages_seen(20, "", "\r\rPP"),
            (P{labels_from(19, 5), labels_from(4, 0), labels_from(4, 0), labels_from(19, 5),
               labels_from(19, 5)}));
  EXPECT_EQ(pages_seen(40, "", "\r\rP"),
            (P{labels_from(39, 25), labels_from(24, 10), labels_from(9, 0), labels_from(24, 10)}));
  EXPECT_EQ(pages_seen(20, "3", "P\r"),
            (P{labels_from(3, 0), labels_from(3, 0), labels_from(3, 0)}));
  EXPECT_EQ(pages_seen(1, "", "\rP"), (P{{0}, {0}, {0}}));
  EXPECT_EQ(pages_seen(0, "", "\rP"), (P{{}, {}, {}}));
  // Starting mid-way: the pages run towards the newest day, and P stops at the start page.
  EXPECT_EQ(pages_seen(50, "44", "\r\rPPP"),
            (P{labels_from(44, 30), labels_from(29, 15), labels_from(14, 0), labels_from(29, 15),
               labels_from(44, 30), labels_from(44, 30)}));
}

TEST(PageBrowser, AnyKeyThatIsNoCommandShowsTheNextPage) {
  using P = std::vector<std::vector<int>>;
  EXPECT_EQ(pages_seen(40, "", "x "),
            (P{labels_from(39, 25), labels_from(24, 10), labels_from(9, 0)}));
  // Lower-case letters act as their capitals.
  EXPECT_EQ(pages_seen(40, "", "\rp"),
            (P{labels_from(39, 25), labels_from(24, 10), labels_from(39, 25)}));
}

TEST(PageBrowser, CommandLineEchoesTheKeyInCapitalsAndWaits) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(20));
  const RunResult run = run_editor(KeyScript().enter().text("x\rqn"));
  const Screen& first = run.terminal->screens_at_keys().at(1);
  EXPECT_EQ(trimmed_row(first, 24), command_line);
  EXPECT_EQ(colour_runs(first, 24),
            "9:<|11:Enter|9:>=Next Page, (|11:D|9:)elete, (|11:E|9:)dit, (|11:I|9:)nsert, "
            "(|11:P|9:)revious Page, (|11:Q|9:)uit:");
  EXPECT_EQ(first.cursor_column(), 73);
  EXPECT_EQ(first.cursor_row(), 24);
  EXPECT_EQ(trimmed_row(first, 19), "");
  EXPECT_EQ(trimmed_row(first, 25), "");
  // After x the next page; the last page then keeps its command line and the echo.
  const Screen& last = run.terminal->screens_at_keys().at(3);
  EXPECT_EQ(page_labels(last), labels_from(4, 0));
  EXPECT_EQ(last.cell(73, 24), (Cell{13, 11}));  // Enter's code, as the key was written
  EXPECT_EQ(run.terminal->waits(), (std::vector<int>{100, 100, 100}));
}

TEST(PageBrowser, FirstPageLayoutAndColours) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(20));
  const RunResult run = run_editor(KeyScript().enter().text("qn"));
  const Screen& page = run.terminal->screens_at_keys().at(1);
  EXPECT_EQ(trimmed_row(page, 1).substr(0, 6), "Days: ");
  EXPECT_EQ(page.cell(1, 1).attribute, 14);
  EXPECT_EQ(page.cell(1, 2).attribute, 14);
  EXPECT_EQ(page.cell(1, 3).attribute, 15);
  for (int row = 4; row <= 18; ++row) {
    EXPECT_EQ(trimmed_row(page, row).size(), 79u) << row;
    EXPECT_EQ(colour_runs(page, row).substr(0, 2), "3:") << row;
    EXPECT_EQ(colour_runs(page, row).find('|'), std::string::npos) << row;
  }
  EXPECT_EQ(trimmed_row(page, 4).substr(0, 13), "  19 01/01/90");
}

TEST(PageBrowser, ExtendedKeyIsTwoCommandKeys) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(40));
  // Page Down: its zero shows the next page, its second code, Q, asks to quit.
  const RunResult run = run_editor(KeyScript().enter().extended(81).key('n'));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.terminal->keys_left(), 0u);
  const Screen& quit_prompt = run.terminal->screens_at_keys().at(2);
  EXPECT_EQ(page_labels(quit_prompt), labels_from(24, 10));
  EXPECT_EQ(trimmed_row(quit_prompt, 24), "Update RENEGADE.DAT to reflect CHANGES, <Y/N>:");
}

TEST(PageBrowser, EditEntryThatNamesNoDayBlanksTheEditorRowsAndKeepsThePage) {
  for (std::string entry : {"", "-1", "20", "99", "-5", "x", "l2", "   ", "12/01/25"}) {
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    const auto before = bbs.history_bytes();
    const RunResult run = run_editor(KeyScript().enter().key('e').line(entry).text("qn"));
    const Screen& back = run.terminal->screens_at_keys().at(3 + entry.size());
    EXPECT_EQ(page_labels(back), labels_from(19, 5)) << entry;
    EXPECT_EQ(trimmed_row(back, 20), "") << entry;
    EXPECT_EQ(trimmed_row(back, 21), "") << entry;
    EXPECT_EQ(trimmed_row(back, 24), command_line) << entry;
    EXPECT_EQ(bbs.history_bytes(), before) << entry;
    EXPECT_EQ(run.terminal->waits().size(), 2u) << entry;  // no redraw, no editor
  }
}

// A history of more than 10,000 days, whose rows of five-digit days are 80 characters long: every
// page keeps the header on rows 1 to 3, 15 days on rows 4 to 18 and the command line on row 24,
// and paging down and back again shows every day once, in order.
TEST(PageBrowser, PagesOfFiveDigitDaysStayOnTheScreen) {
  constexpr int count = 12500;
  std::vector<DayRecord> days = sample_days(count);
  for (DayRecord& day : days) {  // every counter within its cell
    day.upload_kbytes %= 100000;
    day.download_kbytes %= 100000;
  }
  BbsDirectory bbs;
  bbs.with_config().with_history(days);
  const std::string commands = "\r\r\rPPP";
  const int page_steps[] = {0, 1, 2, 3, 2, 1, 0};
  for (const auto& [start, first] : {std::pair<std::string, int>{"10005", 10005},
                                     {"10000", 10000},
                                     {"9999", 9999},
                                     {"", count - 1}}) {
    const RunResult run = run_editor(KeyScript().line(start).text(commands).text("QN"));
    ASSERT_EQ(run.status, 0);
    for (std::size_t i = 0; i < std::size(page_steps); ++i) {
      SCOPED_TRACE(testing::Message() << "start '" << start << "', before key " << i);
      const Screen& page = run.terminal->screens_at_keys().at(start.size() + 1 + i);
      EXPECT_EQ(trimmed_row(page, 2),
                "Back:  Date  :Actv:Call:%Actv:User:User:Post:Post:Bck:Ers:#ULs:UL-k :#DLs:DL-k");
      EXPECT_EQ(trimmed_row(page, 3).substr(0, 5), "====:");
      const int top = first - 15 * page_steps[i];
      for (int row = 4; row <= 18; ++row) {
        const int label = top - (row - 4);
        const std::string text =
            format_day_row(days[static_cast<std::size_t>(count - 1 - label)], label);
        EXPECT_EQ(text.size(), label >= 10000 ? 80u : 79u);
        EXPECT_EQ(trimmed_row(page, row), text) << "row " << row;
      }
      EXPECT_EQ(trimmed_row(page, 19), "");
      EXPECT_EQ(trimmed_row(page, 24), command_line);
    }
  }
}

// A row of exactly 80 characters fills one screen row; a longer one takes two and still counts
// as one row of the page.
TEST(PageBrowser, WideRowsTakeTwoLinesAndStillCountAsOne) {
  std::vector<DayRecord> days = sample_days(3);
  days[0].upload_kbytes = 1234567;  // one wider than its cell: exactly 80 characters
  days[1].upload_kbytes = 2147483647;
  days[1].download_kbytes = -2147483647;  // 88 characters
  BbsDirectory bbs;
  bbs.with_config().with_history(days);
  const RunResult run = run_editor(KeyScript().enter().text("qn"));
  const Screen& page = run.terminal->screens_at_keys().at(1);
  EXPECT_EQ(trimmed_row(page, 4).size(), 80u);
  EXPECT_EQ(trimmed_row(page, 5).substr(0, 4), "   1");
  EXPECT_EQ(trimmed_row(page, 6).size(), 8u);
  EXPECT_EQ(trimmed_row(page, 7).substr(0, 4), "   0");
  EXPECT_EQ(trimmed_row(page, 8), "");
}

}  // namespace
}  // namespace tallix::test
