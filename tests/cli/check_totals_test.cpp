// check: a history with every finding, a clean one, and the totals; totals: the stored values
// beside the history's, and --write against what the editor's Q with Y writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"
#include "support/editor_run.hpp"
#include "support/faulty_file_system.hpp"
#include "support/forwarding_file_system.hpp"
#include "support/system_errors.hpp"
#include "sys/system_error.hpp"

namespace tallix::test {
namespace {

// The fields not given keep their defaults, so in the expected totals below only the days and the
// callers add up to more than 0.
DayRecord dated(std::string_view date, std::uint16_t callers) {
  DayRecord day;
  day.date.assign(date);
  day.callers = callers;
  return day;
}

// Days back count from the newest record at 0: of these eight, index 2 is days back 5 and index 6
// is days back 1. The callers add up to 1+2+3+4+5+6+6+8 = 35, the copied day counted twice. The 16
// findings are one for the partial record, one for the journal, seven about days and seven about
// totals.
TEST(Check, ReportsEveryFindingWithItsDaysBack) {
  std::vector<DayRecord> days = {dated("01/01/96", 1), dated("01/02/96", 2), dated("01/02/96", 3),
                                 dated("12/31/95", 4), dated("13/01/96", 5), dated("01/04/96", 6)};
  // Set before the copy is made, so that both records carry the bad length. The date's text still
  // reads as 01/04/96, which is why the copy is also reported as repeating a date. The first of
  // the two is compared with 12/31/95, the last day before it that has a readable date, and so is
  // in order.
  days.back().date.length = 9;
  days.push_back(days.back());  // what an interrupted move leaves
  days.push_back(dated("01/06/96", 8));
  BbsDirectory bbs;
  // The three extra bytes follow the eight whole records, too few for another one of 45 bytes.
  bbs.with_config().with_history(days, "xyz");
  BbsDirectory::write_file("DATA/HISTORY.JNL", {1, 2, 3});  // a crashed D or I
  const CliRun run = run_cli({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(
      run.out,
      as_shown(
          "DATA/HISTORY.DAT: 3 bytes past the last whole record (a partial record)\n"
          "DATA/HISTORY.JNL: a delete or insert was cut short; the editor settles it at its "
          "next start, and until then the history may hold a day twice or lack one\n"
          "days back 5: date \"01/02/96\" repeats the date of the dated day before it\n"
          "days back 4: date \"12/31/95\" comes before \"01/02/96\" of the dated day before it\n"
          "days back 3: date \"13/01/96\" does not read as MM/DD/YY\n"
          "days back 2: date length byte 9 is above 8\n"
          "days back 1: date length byte 9 is above 8\n"
          "days back 1: date \"01/04/96\" repeats the date of the dated day before it\n"
          "days back 1: the same 45 bytes as the day before it (days back 2)\n"
          "RENEGADE.DAT: total_calls is 385341625, Q with Y would write 35\n"
          "RENEGADE.DAT: totals_days is -21620, Q with Y would write 8\n"
          "RENEGADE.DAT: totals_callers is 654895562, Q with Y would write 35\n"
          "RENEGADE.DAT: totals_active_minutes is -1551604410, Q with Y would write 0\n"
          "RENEGADE.DAT: totals_public_posts is 520151490, Q with Y would write 0\n"
          "RENEGADE.DAT: totals_downloads is -1686348482, Q with Y would write 0\n"
          "RENEGADE.DAT: totals_uploads is 402184634, Q with Y would write 0\n"
          "DATA/HISTORY.DAT: 8 days, 16 findings\n"));
}

// Pins the limits from both sides: 1440 minutes pass and 1441 do not, and K-bytes are wrong from
// -1 down to the lowest 32-bit value. The newest day is index 2, so index 1 is days back 1 and the
// first day, without a finding, is not named.
TEST(Check, ReportsValuesNoRealDayHas) {
  std::vector<DayRecord> days = {dated("01/01/96", 1), dated("01/02/96", 2), dated("01/03/96", 3)};
  days[0].active_minutes = 1440;  // a whole day: possible
  days[1].active_minutes = 1441;
  days[1].upload_kbytes = -1;
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // one negated int literal.
  days[2].download_kbytes = -2147483647 - 1;
  BbsDirectory bbs;
  BbsDirectory::write_file("backup.dat", encode_days(days));
  const CliRun run = run_cli({"check", "--history", "backup.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "days back 1: 1441 active minutes, more than the 1440 of a day\n"
            "days back 1: K-bytes uploaded -1 below 0\n"
            "days back 0: K-bytes downloaded -2147483648 below 0\n"
            "backup.dat: 3 days, 3 findings; no RENEGADE.DAT, so the totals were not checked\n");
}

TEST(Check, CleanFilesAfterQWithYHaveNoFindings) {
  BbsDirectory bbs;
  bbs.with_config().with_history({dated("1/1/00", 3), dated("1/2/00", 4)});
  ASSERT_EQ(run_editor(KeyScript().enter().text("qy")).status, 0);
  const CliRun run = run_cli({"check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, as_shown("DATA/HISTORY.DAT: 2 days, no findings\n"));
}

// A missing RENEGADE.DAT is told in the summary but is no finding, so the status stays 0.
TEST(Check, WithoutRenegadeDatTheTotalsAreNotChecked) {
  BbsDirectory bbs;
  BbsDirectory::write_file("backup.dat", encode_days({dated("1/1/00", 3)}));
  const CliRun run = run_cli({"check", "--history", "backup.dat"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "backup.dat: 1 day, no findings; no RENEGADE.DAT, so the totals were not checked\n");
}

// The 32768 records are identical, so each after the first repeats both the date and the 45 bytes
// of the one before: 2 x 32767 = 65534 findings, and the excess of days makes 65535. Only the
// start and the end of so long an output are compared. For check the excess is a finding, status
// 1; totals has no sums to show and fails with 65.
TEST(Check, MoreDaysThanTheEditorOpens) {
  BbsDirectory bbs;
  bbs.with_config().with_history(std::vector<DayRecord>(32768, dated("1/1/00", 0)));
  const CliRun run = run_cli({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.starts_with(
      as_shown("DATA/HISTORY.DAT: 32768 days, more than the 32767 the editor opens\n")));
  EXPECT_TRUE(run.out.ends_with(
      as_shown("DATA/HISTORY.DAT: 32768 days, 65535 findings; the totals were not checked\n")));
  const CliRun totals = run_cli({"totals"});
  EXPECT_EQ(totals.status, 65);
  EXPECT_EQ(
      totals.err,
      as_shown("tallix: DATA/HISTORY.DAT: 32768 days, more than the 32767 whose totals Q with Y "
               "writes\n"));
}

// The callers come to 65593, more than 16 bits hold, so a sum kept in the width of a day's own
// field would show here. Totals that differ are no failure: the status is 0.
TEST(Totals, ShowsTheStoredTotalsBesideTheHistorys) {
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days());
  const auto config = bbs.config_bytes();
  const CliRun run = run_cli({"totals"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(
      run.out,
      as_shown("                       RENEGADE.DAT      history\n"
               "total_calls               385341625        65593  differs\n"
               "totals_days                  -21620            7  differs\n"
               "totals_callers            654895562        65593  differs\n"
               "totals_active_minutes   -1551604410        67897  differs\n"
               "totals_public_posts       520151490        65580  differs\n"
               "totals_downloads        -1686348482        65583  differs\n"
               "totals_uploads            402184634        65540  differs\n"
               "RENEGADE.DAT: 7 totals differ from the history; 'tallix totals --write' writes "
               "them\n"));
  // Without --write the command must leave the file's bytes as they were.
  EXPECT_EQ(bbs.config_bytes(), config);
}

// The bytes --write leaves are the bytes Q with Y leaves, from the same files.
TEST(Totals, WriteStoresExactlyWhatQWithYStores) {
  std::vector<std::uint8_t> after_quit;
  {
    BbsDirectory bbs;
    bbs.with_config().with_history(fixture_days(), "partial");
    ASSERT_EQ(run_editor(KeyScript().enter().text("qy")).status, 0);
    after_quit = bbs.config_bytes();
  }
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days(), "partial");
  const auto history = bbs.history_bytes();
  const CliRun run = run_cli({"totals", "--write"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.ends_with(as_shown("RENEGADE.DAT: 7 totals written\n"))) << run.out;
  EXPECT_EQ(bbs.config_bytes(), after_quit);
  EXPECT_EQ(bbs.history_bytes(), history);
  EXPECT_FALSE(std::filesystem::exists(bbs.log_path()));

  const CliRun again = run_cli({"totals", "--write"});
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.out.ends_with(as_shown("RENEGADE.DAT: up to date, nothing written\n")))
      << again.out;
  EXPECT_EQ(run_cli({"check"}).status, 1);  // the partial record is still there
  EXPECT_EQ(bbs.config_bytes(), after_quit);
}

// RENEGADE.DAT's record goes out whole however the system moves it, or the command says why.
TEST(Totals, WriteGoesOnAfterAPartialWriteAndStopsOnAFullDisk) {
  // The bytes an undisturbed write leaves, against which the disturbed one that succeeds is
  // compared.
  std::vector<std::uint8_t> written;
  {
    BbsDirectory bbs;
    bbs.with_config().with_history(fixture_days());
    ASSERT_EQ(run_cli({"totals", "--write"}).status, 0);
    written = bbs.config_bytes();
  }
  const std::string disk_full =
      as_shown("tallix: RENEGADE.DAT: ") + system_error_text(system_errors::disk_full) + "\n";
  struct Case {
    const char* what;
    std::function<void(FaultyFileSystem&)> arrange;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"part, then the rest", [](FaultyFileSystem& f) { f.shorten(FileCall::pwrite, 1, 4000); }, 0,
       ""},
      {"part, then a full disk",
       [](FaultyFileSystem& f) {
         // The first call moves 4000 bytes and the second, which should bring the rest, fails. An
         // error after partial success must still reach the operator as the disk's error and
         // status 74. In the last case a call that moves 0 bytes without an error counts as a full
         // disk, rather than being tried again for ever.
         f.shorten(FileCall::pwrite, 1, 4000);
         f.fail(FileCall::pwrite, 2, system_errors::disk_full);
       },
       74, disk_full},
      {"nothing moved", [](FaultyFileSystem& f) { f.shorten(FileCall::pwrite, 1, 0); }, 74,
       disk_full},
  };
  for (const Case& c : cases) {
    BbsDirectory bbs;
    bbs.with_config().with_history(fixture_days());
    // The faulty file system wraps the real one, so files on disk do change. Both are made anew
    // for each case, for the faults are tied to the number of the call.
    PlatformFileSystem real;
    FaultyFileSystem files(real);
    c.arrange(files);
    const CliRun run = run_cli({"totals", "--write"}, &files);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    // A failed write is judged by its status and message alone; the bytes are compared only where
    // the whole record had to arrive.
    if (c.status == 0) {
      EXPECT_EQ(bbs.config_bytes(), written) << c.what;
    }
  }
}

// `args`, which ask for --write, are refused with `status` and `err`, print nothing and leave
// RENEGADE.DAT as `config`; the same without --write show the totals, which is harmless.
void expect_write_refused(const BbsDirectory& bbs, const std::vector<std::uint8_t>& config,
                          std::vector<std::string> args, int status, const std::string& err) {
  // The order matters: the file is compared right after the refusal, and the arguments, taken by
  // value, then lose --write for the second run. That run meets the same lock, journal or foreign
  // history, so it shows that --write alone is what was refused.
  const CliRun refused = run_cli(args);
  EXPECT_EQ(refused.status, status);
  EXPECT_EQ(refused.err, err);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(bbs.config_bytes(), config);
  std::erase(args, "--write");
  EXPECT_EQ(run_cli(args).status, 0);
}

// Sums taken while the editor moves days would be wrong: --write waits for the editor to end,
// the commands that only read do not.
TEST(Totals, WriteIsRefusedWhileTheEditorHoldsTheHistory) {
  // The test plays the editor by holding the lock on the history itself. The refusal must come
  // from that lock, since the same command succeeds once the file is closed and then does change
  // the totals.
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days());
  const auto config = bbs.config_bytes();
  PlatformFileSystem real;
  const int editor = real.open("DATA/HISTORY.DAT", OpenMode::read_write);
  ASSERT_EQ(real.lock(editor), 0);
  expect_write_refused(bbs, config, {"totals", "--write"}, 75,
                       as_shown("tallix: DATA/HISTORY.DAT: another TALLIX edits this history\n"));
  // Status 1 means findings here, the stored totals that differ: check gets as far as comparing
  // them in spite of the lock.
  EXPECT_EQ(run_cli({"check"}).status, 1);
  real.close(editor);
  EXPECT_EQ(run_cli({"totals", "--write"}).status, 0);
  EXPECT_NE(bbs.config_bytes(), config);
}

TEST(Totals, WriteIsRefusedOverAMoveACrashCutShort) {
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days());
  // Three bytes suffice: the command refuses because the journal is there, without needing a
  // complete record in it.
  BbsDirectory::write_file("DATA/HISTORY.JNL", {1, 2, 3});
  const auto config = bbs.config_bytes();
  expect_write_refused(bbs, config, {"totals", "--write"}, 75,
                       as_shown("tallix: DATA/HISTORY.JNL: a delete or insert was cut short; "
                                "start the editor, which settles it, then try again\n"));
}

// The sums of a backup or of another BBS's history do not belong in this BBS's RENEGADE.DAT.
TEST(Totals, WriteOfAnotherHistoryIsRefusedUnlessForced) {
  // Three steps build on each other: the foreign history is refused, the BBS's own is accepted by
  // a roundabout path, and the foreign one is then forced. Each compares RENEGADE.DAT with its
  // state after the step before.
  BbsDirectory bbs;
  bbs.with_config().with_history(fixture_days());
  BbsDirectory::write_file("backup.dat", encode_days(sample_days(4)));
  const auto config = bbs.config_bytes();
  expect_write_refused(
      bbs, config, {"totals", "--write", "--history", "backup.dat"}, 64,
      as_shown("tallix: backup.dat: not DATA/HISTORY.DAT, the history RENEGADE.DAT names; "
               "totals --write stores its totals in RENEGADE.DAT only with --force\n"));

  // The BBS's own history, by whatever path, is no other history.
  const CliRun own = run_cli({"totals", "--write", "--history", "./DATA/../DATA/HISTORY.DAT"});
  EXPECT_EQ(own.status, 0) << own.err;
  // Taken after the write of the BBS's own totals, so that the last comparison shows the forced
  // write replaced these, not the values the file began with.
  const auto own_totals = bbs.config_bytes();
  EXPECT_NE(own_totals, config);

  // The option's value is joined with an equals sign here and stood as a separate argument above;
  // both forms name the same file.
  const CliRun forced = run_cli({"totals", "--write", "--history=backup.dat", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(forced.out.ends_with(as_shown("RENEGADE.DAT: 7 totals written\n"))) << forced.out;
  EXPECT_NE(bbs.config_bytes(), own_totals);
}

// What a cut-short write or move left is told on standard error, in one line; the command
// still does its work, its standard output and status as on the sound part of the history.
TEST(Commands, TellOfDamageOnStandardErrorAndStillDoTheirWork) {
  // Each case gives the damage and the one line it must cause. Several kinds of damage share that
  // line in a fixed order: the cut record, the interrupted move, then the repeated day.
  struct Case {
    std::string what, extra_bytes;
    bool intent;
    bool doubled;  // the last day written twice
    std::string warning;
  };
  const std::string more = "; 'tallix check' tells more";
  const std::vector<Case> cases = {
      {"none", "", false, false, ""},
      {"a cut record", "xyz", false, false,
       "DATA/HISTORY.DAT: ends in a cut record (3 bytes), which is left out" + more},
      {"an intent record", "", true, false,
       "DATA/HISTORY.DAT: a delete or insert was cut short (DATA/HISTORY.JNL)" + more},
      {"a day twice", "", false, true, "DATA/HISTORY.DAT: 1 day the same as the day before" + more},
      {"all", "x", true, true,
       "DATA/HISTORY.DAT: ends in a cut record (1 byte), which is left out; a delete or insert "
       "was cut short (DATA/HISTORY.JNL); 1 day the same as the day before" +
           more},
  };
  // The chart is sent to standard output with -o -, so that it can be compared like the output of
  // the other commands.
  const std::vector<std::vector<std::string>> commands = {
      {"export"}, {"report"}, {"chart", "-o", "-"}, {"totals"}};
  for (const Case& c : cases) {
    std::vector<DayRecord> days = consecutive_days(20);
    // Added before the reference output is taken: a doubled day is reported but not left out, so
    // it belongs in both outputs. The cut record and the journal come only afterwards, as they
    // must not change the output.
    if (c.doubled) days.push_back(days.back());
    BbsDirectory bbs;
    bbs.with_config().with_history(days);
    std::vector<std::string> sound_output;
    for (const auto& args : commands) sound_output.push_back(run_cli(args).out);
    // Writes the same days again, now with the case's extra bytes behind them.
    bbs.with_history(days, c.extra_bytes);
    if (c.intent) BbsDirectory::write_file("DATA/HISTORY.JNL", {1, 2, 3});
    for (std::size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE(c.what + ", " + commands[i][0]);
      const CliRun run = run_cli(commands[i]);
      EXPECT_EQ(run.status, 0);
      // Sound files must leave standard error empty, so the first case guards against a needless
      // warning.
      EXPECT_EQ(run.err, c.warning.empty() ? "" : as_shown("tallix: warning: " + c.warning + "\n"));
      EXPECT_EQ(run.out, sound_output[i]);
    }
  }
}

// Counts the bytes that reads of HISTORY.DAT give, whichever open file of it they come from.
class HistoryReads final : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::int64_t bytes = 0;

 protected:
  void after(const SeamCall& call, std::int64_t result) override {
    if (call.kind == FileCall::open && result >= 0) {
      const std::string& path = *call.path;
      std::string name = path.substr(path.size() - std::min<std::size_t>(path.size(), 11));
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // In any letter case, as Windows opens it.
      history_[static_cast<int>(result)] = name == "HISTORY.DAT";
    }
    if (call.kind == FileCall::pread && result > 0 && history_[call.fd]) bytes += result;
  }

 private:
  std::map<int, bool> history_;
};

// Each command reads the history once, chunk by chunk, its damage found in the same pass (the
// warning on, a cut record at the end); import's backup copies what the import read. Import
// reads it once more, under the lock it takes once the input is checked, to see that nothing
// wrote it while the input was read.
TEST(Commands, ReadTheHistoryOnce) {
  const std::vector<DayRecord> days = consecutive_days(2 * 4096 + 5);
  const std::string cut = "0123456789";
  BbsDirectory bbs;
  bbs.with_config().with_history(days, cut);
  const std::int64_t size = static_cast<std::int64_t>(days.size() * DayRecord::size + cut.size());
  std::string csv = run_cli({"export"}).out;
  csv.erase(csv.rfind("\r\n", csv.size() - 3) + 2);  // the newest day left out
  BbsDirectory::write_text("in.csv", csv);
  const std::vector<std::vector<std::string>> commands = {
      {"export"},          {"export", "--by", "month"},
      {"report"},          {"report", "--format", "html"},
      {"chart"},           {"check"},
      {"totals"},          {"import", "--dry-run", "in.csv"},
      {"import", "in.csv"}};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    bbs.with_history(days, cut);
    PlatformFileSystem real;
    HistoryReads files(real);
    const CliRun run = run_cli(args, &files);
    EXPECT_LE(run.status, 1) << run.err;
    EXPECT_EQ(files.bytes, (args[0] == "import" ? 2 : 1) * size);
  }
  EXPECT_EQ(bbs.history().size(), days.size() - 1);  // the import wrote
}

}  // namespace
}  // namespace tallix::test
