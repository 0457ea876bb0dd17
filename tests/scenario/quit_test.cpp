// Q: the Y/N question, the totals written into RENEGADE.DAT, and the normal end.
#include <gtest/gtest.h>

#include "data/little_endian.hpp"
#include "support/bbs_directory.hpp"
#include "support/run_program.hpp"

namespace tallix::test {
namespace {

bool is_total_byte(std::size_t i) {
  return (i >= 5902 && i < 5906) || (i >= 6363 && i < 6385);
}

TEST(Quit, AsksAndEndsWithOperationComplete) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(20));
  const RunResult run = run_program(KeyScript().enter().key('q').key('n'));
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
    const RunResult run = run_program(keys);
    EXPECT_EQ(bbs.config_bytes(), before) << int{key};
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.row(24), "Operation Complete...");
  }
}

TEST(Quit, YesSumsEveryDayIntoTheTotals) {
  for (std::uint8_t key : std::vector<std::uint8_t>{'y', 'Y'}) {
    const std::vector<DayRecord> days = sample_days(37);
    BbsDirectory bbs;
    bbs.with_config().with_history(days, "xyz");
    const auto before = bbs.config_bytes();
    const RunResult run = run_program(KeyScript().enter().key('q').key(key));
    const auto after = bbs.config_bytes();
    std::int32_t minutes = 0, callers = 0, posts = 0, uploads = 0, downloads = 0;
    for (const DayRecord& day : days) {
      minutes += day.active_minutes;
      callers += day.callers;
      posts += day.public_posts;
      uploads += day.uploads;
      downloads += day.downloads;
    }
    EXPECT_EQ(get_i32(after, 5902), callers);
    EXPECT_EQ(get_u16(after, 6363), 37);
    EXPECT_EQ(get_i32(after, 6365), callers);
    EXPECT_EQ(get_i32(after, 6369), minutes);
    EXPECT_EQ(get_i32(after, 6373), posts);
    EXPECT_EQ(get_i32(after, 6377), downloads);
    EXPECT_EQ(get_i32(after, 6381), uploads);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      if (!is_total_byte(i)) {
        ASSERT_EQ(after[i], before[i]) << i;
      }
    // The echo of the key is blanked with the question.
    EXPECT_EQ(colour_runs(run.screen, 22), "9:RENEGADE.DAT is being |12:UPDATED.");
    EXPECT_EQ(run.row(24), "Operation Complete...");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(bbs.history_bytes().size(), 37u * 45 + 3);
  }
}

TEST(Quit, CountersAreSummedUnsignedWithoutWrapping) {
  std::vector<DayRecord> days = sample_days(2);
  for (DayRecord& day : days) {
    day.callers = day.active_minutes = day.public_posts = day.uploads = day.downloads = 65535;
  }
  BbsDirectory bbs;
  bbs.with_config().with_history(days);
  run_program(KeyScript().enter().key('q').key('y'));
  const auto after = bbs.config_bytes();
  for (std::size_t at : {5902u, 6365u, 6369u, 6373u, 6377u, 6381u})
    EXPECT_EQ(get_i32(after, at), 131070) << at;
  EXPECT_EQ(get_u16(after, 6363), 2);
}

TEST(Quit, EmptyHistoryWritesZeroTotals) {
  BbsDirectory bbs;
  bbs.with_config().with_history({});
  run_program(KeyScript().enter().key('q').key('y'));
  const auto after = bbs.config_bytes();
  for (std::size_t at : {5902u, 6365u, 6369u, 6373u, 6377u, 6381u})
    EXPECT_EQ(get_i32(after, at), 0);
  EXPECT_EQ(get_u16(after, 6363), 0);
}

TEST(Quit, OneDayTotalsEqualItsFields) {
  const DayRecord day = sample_day(29);
  BbsDirectory bbs;
  bbs.with_config().with_history({day});
  run_program(KeyScript().enter().key('q').key('y'));
  const auto after = bbs.config_bytes();
  EXPECT_EQ(get_u16(after, 6363), 1);
  EXPECT_EQ(get_i32(after, 6365), day.callers);
  EXPECT_EQ(get_i32(after, 6369), day.active_minutes);
  EXPECT_EQ(get_i32(after, 6373), day.public_posts);
  EXPECT_EQ(get_i32(after, 6377), day.downloads);
  EXPECT_EQ(get_i32(after, 6381), day.uploads);
}

}  // namespace
}  // namespace tallix::test
