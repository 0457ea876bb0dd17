// A terminal too small for the screen: the size notice in its place, keys typed meanwhile not
// acted on, the screen back as it was once the terminal is large enough.
#include <gtest/gtest.h>

#include <string>

#include "console/size_notice.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"

namespace tallix::test {
namespace {

const std::string start_prompt = "Start editing from how many days back <Enter>=99 : ";
const std::string command_line =
    "<Enter>=Next Page, (D)elete, (E)dit, (I)nsert, (P)revious Page, (Q)uit:";

TEST(SmallTerminal, KeysWhileTheNoticeShowsAreNotActedOnAndTheScreenComesBack) {
  BbsDirectory bbs;
  const std::vector<DayRecord> days = sample_days(100);
  bbs.with_config().with_history(days);
  const RunResult run = run_editor(KeyScript()
                                       .text("4")
                                       .resize(79, 30)
                                       .text("9q")
                                       .enter()
                                       .resize(80, 24)
                                       .line("0")
                                       .resize(60, 20)
                                       .text("q")
                                       .resize(100, 40)
                                       .text("qn"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.terminal->keys_left(), 0u);
  // Keys 1 to 3 came while 79 columns showed the notice; key 6 at 60x20.
  for (std::size_t key : {1u, 2u, 3u}) {
    EXPECT_EQ(run.row_before_key(key, 13),
              std::string(14, ' ') + "The terminal is 79x30; TALLIX needs at least 80x24.")
        << "key " << key;
    EXPECT_EQ(run.row_before_key(key, 11), "") << "key " << key;
  }
  EXPECT_EQ(run.row_before_key(6, 10), "    The terminal is 60x20; TALLIX needs at least 80x24.");
  // At 80x24 the entry is as it was typed before: "9", "q" and Enter did nothing.
  EXPECT_EQ(run.row_before_key(4, 11), start_prompt + "4");
  EXPECT_EQ(run.row_before_key(5, 11), start_prompt + "40");
  // The page starts 40 days back, and the "q" typed at 60x20 asked nothing.
  EXPECT_EQ(run.row_before_key(7, 4).substr(0, 5), "  40 ");
  EXPECT_EQ(run.row_before_key(7, 24), command_line);
  EXPECT_EQ(run.row_before_key(8, 24), "Update RENEGADE.DAT to reflect CHANGES, <Y/N>:");
  EXPECT_EQ(bbs.history(), days);
}

TEST(SmallTerminal, TheBreakStillBreaks) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(100));
  const RunResult run = run_editor(KeyScript().enter().resize(60, 20).brk());
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(bbs.log_text().find("Program Termination\r\n255\r\n"), std::string::npos)
      << bbs.log_text();
  // The final screen is the program's, not the notice: the report has scrolled it up.
  EXPECT_EQ(run.row(21), command_line + " ^C");
}

}  // namespace
}  // namespace tallix::test
