// A break at every point of a session that uses every command. Whenever it comes, the run ends
// with the termination report, and HISTORY.DAT and RENEGADE.DAT stand as they stood between two
// whole commands: never a day twice, never a torn record, the totals written whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "scenario/walk_support.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/expected_files.hpp"

namespace tallix::test {
namespace {

const std::string break_entry = log_entry({"Date : 3/5/1997", "Program Termination", "255"});

using Bytes = std::vector<std::uint8_t>;

TEST(BreakWalk, ABreakAtEveryCheckOfAFullSessionEndsBetweenWholeCommands) {
  const Session session = full_session();
  auto make_files = [](BbsDirectory& bbs) {
    bbs.with_config().with_history(sample_days(full_session_days));
  };

  Bytes config_before, config_updated;
  long checks = 0;
  {
    BbsDirectory bbs;
    make_files(bbs);
    config_before = bbs.config_bytes();
    const RunResult clean = run_editor(session.keys());
    ASSERT_EQ(clean.status, 0);
    checks = clean.terminal->break_checks();
    config_updated = bbs.config_bytes();
    ASSERT_NE(config_updated, config_before);
  }
  // The history between whole commands: the session cut after each step, then Q without Y.
  std::vector<Bytes> states;
  std::vector<std::string> state_names;
  for (std::size_t steps = 1; steps < session.names().size(); ++steps) {
    BbsDirectory bbs;
    make_files(bbs);
    ASSERT_EQ(run_editor(session.first(steps).step("quit", "qn").keys()).status, 0);
    if (states.empty() || bbs.history_bytes() != states.back()) {
      states.push_back(bbs.history_bytes());
      state_names.push_back(states.size() == 1 ? "before D"
                                               : "after " + session.names()[steps - 1]);
    }
  }
  ASSERT_EQ(state_names, (std::vector<std::string>{"before D", "after D", "after I", "after E"}));

  std::vector<int> seen(states.size(), 0);
  int with_totals = 0;
  std::size_t reached = 0;
  for (long n = 1; n <= checks; ++n) {
    SCOPED_TRACE(n);
    BbsDirectory bbs;
    make_files(bbs);
    const RunResult run = run_editor(session.keys(), {.break_at_check = n});

    ASSERT_EQ(run.status, 255);
    EXPECT_EQ(run.standard_output, "");
    EXPECT_EQ(bbs.log_text(), break_entry);
    const auto state = std::find(states.begin(), states.end(), bbs.history_bytes());
    ASSERT_NE(state, states.end()) << "HISTORY.DAT between commands";
    const auto index = static_cast<std::size_t>(state - states.begin());
    EXPECT_GE(index, reached) << "the files went back to an earlier state";
    reached = std::max(reached, index);
    ++seen[index];
    const Bytes config = bbs.config_bytes();
    if (config == config_updated) {
      ++with_totals;
      EXPECT_EQ(index, states.size() - 1);
    } else {
      EXPECT_EQ(config, config_before) << "RENEGADE.DAT torn";
      EXPECT_EQ(with_totals, 0) << "the totals came undone";
    }
  }
  for (std::size_t i = 0; i < states.size(); ++i) EXPECT_GT(seen[i], 0) << state_names[i];
  EXPECT_GT(with_totals, 0);

  RecordProperty("break_points", static_cast<int>(checks));
  std::string summary;
  for (std::size_t i = 0; i < states.size(); ++i)
    summary += ", " + state_names[i] + " " + std::to_string(seen[i]);
  std::printf("[ summary  ] break points %ld%s (totals written in %d)\n", checks, summary.c_str(),
              with_totals);
}

}  // namespace
}  // namespace tallix::test
