// Around the crash walk: what the operator sees of a recovery, a torn intent record, a
// reported failure during D, a recovery that cannot write, and a second editor on one history.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/history_intent.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "support/faulty_file_system.hpp"
#include "support/system_errors.hpp"

namespace tallix::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int days = 6;

// D of index 1 on six days, stopped after two of its four moves.
struct HalfDone {
  std::vector<DayRecord> before = sample_days(days);
  std::vector<DayRecord> after;
  Bytes intent;

  HalfDone() {
    after = before;
    after.erase(after.begin() + 1);
    const Bytes all = encode_days(before);
    intent =
        encode_intent({HistoryCommand::delete_day, 1, days, Bytes(all.begin() + 45, all.end())});
  }
  void leave(BbsDirectory& bbs) const {
    std::vector<DayRecord> moved = before;
    moved[1] = before[2];
    moved[2] = before[3];
    bbs.with_config().with_history(moved);
  }
};

std::filesystem::path intent_path(const BbsDirectory& bbs) {
  return bbs.root() / "DATA" / "HISTORY.JNL";
}

const KeyScript first_page_and_quit = KeyScript().enter().text("qn");

TEST(Recovery, FinishesTheInterruptedCommandAndSaysSoOnRowTwo) {
  const HalfDone half;
  BbsDirectory bbs;
  half.leave(bbs);
  BbsDirectory::write_file(intent_path(bbs), half.intent);
  const RunResult run = run_editor(first_page_and_quit);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(bbs.history(), half.after);
  EXPECT_FALSE(std::filesystem::exists(intent_path(bbs)));
  const Screen& prompt = run.terminal->screens_at_keys().at(0);
  EXPECT_EQ(colour_runs(prompt, 2), "9:HISTORY.DAT: finished an interrupted |11:DELETE");
  EXPECT_EQ(trimmed_row(prompt, 10), "Your BBS has 4 days of Log Activity");
  EXPECT_EQ(prompt.cursor_row(), 11);

  const RunResult again = run_editor(first_page_and_quit);
  EXPECT_EQ(colour_runs(again.terminal->screens_at_keys().at(0), 2),
            "9:Daily history editor: |11:page, correct, total")
      << "told once";
}

TEST(Recovery, ATornIntentIsDroppedWithoutAWord) {
  const HalfDone half;
  const Bytes torn(half.intent.begin(), half.intent.end() - 20);
  BbsDirectory bbs;
  bbs.with_config().with_history(half.before);
  BbsDirectory::write_file(intent_path(bbs), torn);
  const RunResult run = run_editor(first_page_and_quit);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(bbs.history(), half.before);
  EXPECT_FALSE(std::filesystem::exists(intent_path(bbs)));
  EXPECT_EQ(colour_runs(run.terminal->screens_at_keys().at(0), 2),
            "9:Daily history editor: |11:page, correct, total");
}

// A recovery writes as any command does: its failure is a run-time error, and the intent stays
// for a start that can write.
TEST(Recovery, AWriteThatFailsEndsTheRunAndKeepsTheIntent) {
  const HalfDone half;
  BbsDirectory bbs;
  half.leave(bbs);
  BbsDirectory::write_file(intent_path(bbs), half.intent);
  const Bytes left = bbs.history_bytes();
  PlatformFileSystem posix;
  FaultyFileSystem files(posix);
  files.fail(FileCall::pwrite, 1, system_errors::read_only);
  const RunResult run = run_editor(first_page_and_quit, {.files = &files});
  EXPECT_EQ(run.status, 150);
  EXPECT_EQ(bbs.history_bytes(), left);
  EXPECT_TRUE(std::filesystem::exists(intent_path(bbs)));
  EXPECT_NE(bbs.log_text().find("Run-Time ERROR 150 Has Occurred"), std::string::npos);
  EXPECT_EQ(run_editor(first_page_and_quit).status, 0);
  EXPECT_EQ(bbs.history(), half.after);
}

// A reported failure ends the run at once and leaves the file as the failure left it: no
// later start finishes the command behind the operator's back.
TEST(Recovery, AFailureDuringDeleteWithdrawsTheIntent) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(days));
  PlatformFileSystem posix;
  FaultyFileSystem files(posix);
  files.fail(FileCall::pwrite, 3,
             system_errors::write_fault);  // the intent, the first move, then the second move
  const RunResult run =
      run_editor(KeyScript().enter().key('d').line("4").text("qn"), {.files = &files});
  EXPECT_EQ(run.status, 160);
  EXPECT_FALSE(std::filesystem::exists(intent_path(bbs)));
  const Bytes left = bbs.history_bytes();
  const RunResult next = run_editor(first_page_and_quit);
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(bbs.history_bytes(), left);
}

// The second run ends at start-up as an open refused for sharing would, before the start
// prompt, and writes neither file; the same history named in another letter case is the same.
TEST(Sharing, ASecondEditorOnTheSameHistoryIsRefusedWith32) {
  for (const std::string data_path : {"DATA\\", "data\\"}) {
    SCOPED_TRACE(data_path);
    BbsDirectory bbs(data_path);
    bbs.with_config().with_history(sample_days(days));
    const Bytes history = bbs.history_bytes(), config = bbs.config_bytes();
    PlatformFileSystem first_run;
    const int held =
        first_run.open((bbs.root() / "DATA" / "HISTORY.DAT").string(), OpenMode::read_write);
    ASSERT_EQ(first_run.lock(held), 0);

    const RunResult second = run_editor(KeyScript().enter().text("qy"));
    EXPECT_EQ(second.status, 32);
    EXPECT_EQ(second.terminal->keys_left(), 3u);
    EXPECT_EQ(bbs.history_bytes(), history);
    EXPECT_EQ(bbs.config_bytes(), config);
    EXPECT_EQ(second.standard_output, "");
    const std::string log = bbs.log_text();
    EXPECT_NE(log.find("\r\nRun-Time ERROR 32 Has Occurred\r\nDOS ERROR :32\r\n"),
              std::string::npos)
        << log;
    first_run.close(held);
    EXPECT_EQ(run_editor(first_page_and_quit).status, 0) << "free again";
  }
}

}  // namespace
}  // namespace tallix::test
