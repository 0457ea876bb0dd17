// Q: the Y/N question, the totals written into RENEGADE.DAT, and the normal end.
#include <gtest/gtest.h>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/expected_files.hpp"

namespace tallix::test {
namespace {

TEST(Quit, AsksAndEndsWithOperationComplete) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(20));
  const RunResult run = run_editor(KeyScript().enter().key('q').key('n'));
  const Screen& question = run.terminal->screens_at_keys().at(2);
  EXPECT_EQ(colour_runs(question, 24),
            "9:Update RENEGADE.DAT to reflect |12:CHANGES, |9:<|11:Y/N|9:>:");
  EXPECT_EQ(question.cursor_column(), 48);
  EXPECT_EQ(question.attribute(), 11);
  // The key, two line ends and the closing line scroll the screen up twice.
  EXPECT_EQ(run.row(22), "Update RENEGADE.DAT to reflect CHANGES, <Y/N>: N");
  EXPECT_EQ(run.screen.cell(48, 22), (Cell{'N', 11}));
  EXPECT_EQ(run.row(23), "");
  EXPECT_EQ(colour_runs(run.screen, 24), "7:Operation Complete...");
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.standard_output, "");
  EXPECT_FALSE(std::filesystem::exists(bbs.log_path()));
  EXPECT_EQ(run.terminal->waits(), std::vector<int>{100});  // the command key's only
}

TEST(Quit, OnlyYUpdatesTheTotals) {
  for (std::uint8_t key : std::vector<std::uint8_t>{'n', 'N', 27, 13, 'x', 0}) {
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(20));
    const auto before = bbs.config_bytes();
    KeyScript keys = KeyScript().enter().key('q');
    if (key == 0) {
      keys.extended(21);  // an extended key: its zero decides
    } else {
      keys.key(key);
    }
    const RunResult run = run_editor(keys);
    EXPECT_EQ(bbs.config_bytes(), before) << int{key};
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.row(24), "Operation Complete...");
  }
}

std::vector<DayRecord> two_days_of_65535() {
  std::vector<DayRecord> days = sample_days(2);
  for (DayRecord& day : days)
    day.callers = day.active_minutes = day.public_posts = day.uploads = day.downloads = 65535;
  return days;
}

// Y or y writes the sums over every day into the totals and leaves every other byte of
// RENEGADE.DAT and HISTORY.DAT as it was.
TEST(Quit, YesSumsEveryDayIntoTheTotals) {
  const DayRecord one_day = sample_day(29);
  const struct {
    const char* name;
    std::vector<DayRecord> days;
    std::string history_tail;
    std::uint8_t key;
    ExpectedTotals totals;
  } cases[] = {
      {"37 days and a partial record", sample_days(37), "xyz", 'y', sum_days(sample_days(37))},
      {"capital Y", sample_days(37), "xyz", 'Y', sum_days(sample_days(37))},
      {"counters summed unsigned, without wrapping",
       two_days_of_65535(),
       "",
       'y',
       {2, 131070, 131070, 131070, 131070, 131070}},
      {"empty history", {}, "", 'y', {}},
      {"one day",
       {one_day},
       "",
       'y',
       {1, one_day.callers, one_day.active_minutes, one_day.public_posts, one_day.downloads,
        one_day.uploads}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BbsDirectory bbs;
    bbs.with_config().with_history(c.days, c.history_tail);
    const auto before = bbs.config_bytes();
    const auto history_before = bbs.history_bytes();
    const RunResult run = run_editor(KeyScript().enter().key('q').key(c.key));
    EXPECT_EQ(totals_mismatch(before, bbs.config_bytes(), c.totals), "");
    EXPECT_EQ(bbs.history_bytes(), history_before);
    // The echo of the key is blanked with the question.
    EXPECT_EQ(colour_runs(run.screen, 22), "9:RENEGADE.DAT is being |12:UPDATED.");
    EXPECT_EQ(run.row(24), "Operation Complete...");
    EXPECT_EQ(run.status, 0);
  }
}

}  // namespace
}  // namespace tallix::test
