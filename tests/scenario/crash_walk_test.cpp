// A crash at every point of a session where storage could change, keeping of the operations not
// yet synced each subset a system could keep (none, all, each one alone, the last write torn),
// then a fresh start on what is left and, where that start finishes an interrupted command, a
// crash at every point of that recovery too. HISTORY.DAT must stand as before the interrupted
// command or as after it, never between, RENEGADE.DAT whole, and no intent record is left. The
// same walk over an import: the old history or the new one, and the backup whole once the new
// one stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/program.hpp"
#include "scenario/walk_support.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/crash_file_system.hpp"
#include "support/editor_run.hpp"

namespace tallix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int days = 6;
const std::string recovery_notice = "HISTORY.DAT: finished an interrupted ";

Session crash_session() {
  std::string edit = "e1\r";
  for (const char* entry : {"07/04/97", "720", "31", "4", "55", "6", "2", "1", "8", "-5", "9", "7"})
    edit += std::string(entry) + "\r";
  return Session()
      .step("first page", "\r")
      .step("D", "d4\r")
      .step("I", "i3\r")
      .step("E", edit)
      .step("Q with Y", "qy");
}

void make_files(BbsDirectory& bbs) {
  bbs.with_config().with_history(sample_days(days));
}

struct Variant {
  std::string name;
  std::vector<bool> kept;
  bool torn = false;
};

// What storage could hold of `pending` operations: a few cases per point, not every subset.
// A write torn where it crosses a page is a case only where an intent record guards the
// command: E and Q with Y write one record in place, which a power cut can tear as it can
// tear any write.
std::vector<Variant> variants_for(const std::vector<PendingOperation>& pending, bool guarded) {
  const std::size_t n = pending.size();
  std::vector<Variant> variants{{"all dropped", std::vector<bool>(n, false)}};
  if (n == 0) return variants;
  variants.push_back({"all kept", std::vector<bool>(n, true)});
  if (n > 1)
    for (std::size_t i = 0; i < n; ++i) {
      std::vector<bool> one(n, false);
      one[i] = true;
      variants.push_back({"only pending " + std::to_string(i), one});
    }
  if (guarded && pending.back().kind == PendingOperation::Kind::write)
    variants.push_back({"all kept, the last write torn", std::vector<bool>(n, true), true});
  return variants;
}

struct CrashedRun {
  bool crashed = false;
  std::string phase;
  std::vector<PendingOperation> pending;
  int points = 0;
};

// Runs `session` on the files of the current directory until crash point `at`.
CrashedRun run_until_crash(const Session& session, int at, const Variant* variant = nullptr,
                           std::vector<Variant>* variants = nullptr) {
  ScriptedTerminal terminal(session.keys());
  PlatformFileSystem posix;
  CrashFileSystem files(posix, at);
  FixedClock clock;
  CrashedRun run;
  try {
    run_tallix(terminal, files, clock, [](std::string_view) {});
  } catch (const Crash&) {
    run.crashed = true;
  }
  run.phase = session.phase_after(session.size() - terminal.keys_left());
  run.pending = files.pending();
  run.points = files.points();
  if (variants)
    *variants = variants_for(files.pending(), run.phase != "E" && run.phase != "Q with Y");
  if (variant) files.leave_on_disk(variant->kept, variant->torn);
  return run;
}

// The start after a crash: the first page and Q without Y.
struct Restart {
  RunResult run;
  bool told = false;
};

const Session fresh_start = Session().step("first page", "\r").step("quit", "qn");

Restart restart() {
  Restart after{run_editor(fresh_start.keys())};
  after.told = after.run.row_before_key(0, 2).starts_with(recovery_notice);
  return after;
}

struct Tally {
  int points = 0, cases = 0, between = 0, told = 0, recovery_points = 0, recovery_cases = 0;
};

TEST(CrashWalk, EveryCrashPointLeavesTheHistoryBeforeOrAfterItsCommand) {
  const Session session = crash_session();
  // The files after each whole step, the session cut there and ended with Q without Y.
  std::vector<Bytes> history_after;
  Bytes history_before, config_before, config_after;
  int points = 0;
  {
    BbsDirectory bbs;
    make_files(bbs);
    history_before = bbs.history_bytes();
    config_before = bbs.config_bytes();
    const CrashedRun clean = run_until_crash(session, 0);
    ASSERT_FALSE(clean.crashed);
    points = clean.points;
    config_after = bbs.config_bytes();
    ASSERT_NE(config_after, config_before);
  }
  for (std::size_t steps = 1; steps <= session.names().size(); ++steps) {
    BbsDirectory bbs;
    make_files(bbs);
    ASSERT_EQ(run_editor(session.first(steps).step("quit", "qn").keys()).status, 0);
    history_after.push_back(bbs.history_bytes());
  }
  const std::vector<std::string>& names = session.names();
  auto step_of = [&](const std::string& phase) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), phase) - names.begin());
  };

  Tally tally;
  for (int at = 1; at <= points; ++at) {
    std::vector<Variant> variants;
    {
      BbsDirectory bbs;
      make_files(bbs);
      const CrashedRun probe = run_until_crash(session, at, nullptr, &variants);
      ASSERT_TRUE(probe.crashed) << at;
    }
    ++tally.points;
    for (const Variant& variant : variants) {
      SCOPED_TRACE("crash point " + std::to_string(at) + ", " + variant.name);
      ++tally.cases;
      // The files as this crash leaves them, in the current directory.
      auto crash_here = [&](BbsDirectory& bbs) {
        make_files(bbs);
        return run_until_crash(session, at, &variant);
      };
      BbsDirectory bbs;
      const CrashedRun crash = crash_here(bbs);
      const std::size_t step = step_of(crash.phase);
      ASSERT_LT(step, names.size()) << crash.phase;
      const Bytes& before = step == 0 ? history_before : history_after[step - 1];
      const Bytes& after = history_after[step];
      const Bytes left = bbs.history_bytes();
      const bool between = left != before && left != after;

      const Restart first = restart();
      ASSERT_EQ(first.run.status, 0) << crash.phase;
      const Bytes recovered = bbs.history_bytes();
      EXPECT_TRUE(recovered == before || recovered == after)
          << "HISTORY.DAT between, " << crash.phase;
      EXPECT_FALSE(std::filesystem::exists(bbs.root() / "DATA" / "HISTORY.JNL"));
      const Bytes config = bbs.config_bytes();
      EXPECT_TRUE(config == config_before || (config == config_after && crash.phase == "Q with Y"))
          << "RENEGADE.DAT";
      if (between) {
        ++tally.between;
        EXPECT_TRUE(first.told) << "a repair the operator was not told of";
      }
      if (!first.told) continue;
      ++tally.told;

      // The same state again, now with a crash at every point of the recovery itself.
      for (int again = 1;; ++again) {
        BbsDirectory twice;
        crash_here(twice);
        std::vector<Variant> recovery_variants;
        const CrashedRun recovery =
            run_until_crash(fresh_start, again, nullptr, &recovery_variants);
        if (!recovery.crashed) break;
        ++tally.recovery_points;
        for (const Variant& lost : recovery_variants) {
          SCOPED_TRACE("recovery crash point " + std::to_string(again) + ", " + lost.name);
          ++tally.recovery_cases;
          BbsDirectory thrice;
          crash_here(thrice);
          run_until_crash(fresh_start, again, &lost);
          ASSERT_EQ(restart().run.status, 0);
          EXPECT_TRUE(thrice.history_bytes() == before || thrice.history_bytes() == after);
          EXPECT_FALSE(std::filesystem::exists(thrice.root() / "DATA" / "HISTORY.JNL"));
        }
      }
    }
  }
  EXPECT_GT(tally.between, 0) << "no crash left the history between: the walk proves nothing";
  RecordProperty("crash_points", tally.points);
  RecordProperty("crash_cases", tally.cases);
  std::printf(
      "[ summary  ] crash points %d, cases %d, left between %d, recoveries told %d; recovery "
      "crash points %d, cases %d\n",
      tally.points, tally.cases, tally.between, tally.told, tally.recovery_points,
      tally.recovery_cases);
}

// The import of one changed cell, run until crash point `at` (0: never) on the BBS in the
// current directory; the crash's pending operations left on disk as `variant` keeps them.
CrashedRun import_until_crash(int at, const Variant* variant = nullptr,
                              std::vector<Variant>* variants = nullptr) {
  PlatformFileSystem posix;
  CrashFileSystem files(posix, at);
  CrashedRun run;
  try {
    const CliRun imported = run_cli({"import", "in.csv"}, &files);
    EXPECT_EQ(imported.status, 0) << imported.err;
  } catch (const Crash&) {
    run.crashed = true;
  }
  run.points = files.points();
  run.pending = files.pending();
  if (variants) *variants = variants_for(files.pending(), true);
  if (variant) files.leave_on_disk(variant->kept, variant->torn);
  return run;
}

void make_import_files(BbsDirectory& bbs) {
  make_files(bbs);
  std::string csv =
      "days_back,date,active_minutes,callers,new_users,public_posts,private_posts,"
      "feedback,errors,uploads,upload_kbytes,downloads,download_kbytes\r\n";
  for (int back = days - 1; back >= 0; --back) {
    const DayRecord day = sample_day(days - 1 - back);
    csv += std::to_string(back) + "," + day.date.text();
    for (const auto field :
         {day.active_minutes, std::uint16_t(back == 2 ? 999 : day.callers), day.new_users,
          day.public_posts, day.private_posts, day.feedback, day.errors, day.uploads})
      csv += "," + std::to_string(field);
    csv += "," + std::to_string(day.upload_kbytes) + "," + std::to_string(day.downloads) + "," +
           std::to_string(day.download_kbytes) + "\r\n";
  }
  BbsDirectory::write_text("in.csv", csv);
}

TEST(CrashWalk, EveryCrashPointOfAnImportLeavesTheOldHistoryOrTheNew) {
  Bytes before, after;
  int points = 0;
  {
    BbsDirectory bbs;
    make_import_files(bbs);
    before = bbs.history_bytes();
    const CrashedRun clean = import_until_crash(0);
    ASSERT_FALSE(clean.crashed);
    EXPECT_TRUE(clean.pending.empty()) << "a finished import not yet on stable storage";
    points = clean.points;
    after = bbs.history_bytes();
    ASSERT_NE(after, before);
  }
  int cases = 0, old_left = 0, new_left = 0;
  for (int at = 1; at <= points; ++at) {
    std::vector<Variant> variants;
    {
      BbsDirectory bbs;
      make_import_files(bbs);
      ASSERT_TRUE(import_until_crash(at, nullptr, &variants).crashed) << at;
    }
    for (const Variant& variant : variants) {
      SCOPED_TRACE("crash point " + std::to_string(at) + ", " + variant.name);
      ++cases;
      BbsDirectory bbs;
      make_import_files(bbs);
      import_until_crash(at, &variant);
      const Bytes left = bbs.history_bytes();
      ASSERT_TRUE(left == before || left == after) << "HISTORY.DAT between";
      (left == before ? old_left : new_left) += 1;
      const auto backup = bbs.root() / "DATA" / "HISTORY.001";
      // Once the new history stands, so does the backup of the old one.
      if (left == after) {
        EXPECT_EQ(BbsDirectory::read_file(backup), before);
      }
      // Run again, the import ends as one that was never cut short.
      EXPECT_FALSE(import_until_crash(0).crashed);
      EXPECT_EQ(bbs.history_bytes(), after);
    }
  }
  EXPECT_GT(old_left, 0);
  EXPECT_GT(new_left, 0);
  RecordProperty("import_crash_points", points);
  std::printf("[ summary  ] import crash points %d, cases %d, old history left %d, new %d\n",
              points, cases, old_left, new_left);
}

}  // namespace
}  // namespace tallix::test
