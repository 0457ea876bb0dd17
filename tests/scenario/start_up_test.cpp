// Start-up through the whole program: title, day count, the start prompt and where the first
// page begins, and the files it cannot open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"
#include "sys/platform_paths.hpp"

namespace tallix::test {
namespace {

// Start entry, then quit without updating.
KeyScript start_with(std::string_view entry) {
  // The entry's characters and its Enter go to the start prompt, `q` to the command line and `n`
  // to the question about the totals, so a run with this script ends normally and leaves
  // RENEGADE.DAT as it was.
  return KeyScript().line(entry).key('q').key('n');
}

// The screen just before the quit key: the first page.
const Screen& first_page(const RunResult& run, std::string_view entry) {
  // Screens are indexed from 0 by the key about to be read. The entry takes `entry.size()` keys
  // and its Enter one more: for "100" the digits are keys 0 to 2, Enter is key 3 and the quit key
  // is key 4.
  return run.terminal->screens_at_keys().at(entry.size() + 1);
}

TEST(StartUp, ShowsTitleDayCountAndPromptInTheirColours) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(100));
  const RunResult run = run_editor(start_with(""));
  const Screen& prompt = run.terminal->screens_at_keys().at(0);
  EXPECT_EQ(colour_runs(prompt, 1), "9:TALLIX v2.20 |11:(04-06-96)");
  // The number shown is the label of the oldest day, not the number of records: labels count back
  // from 0, so 100 records give 99.
  EXPECT_EQ(trimmed_row(prompt, 10), "Your BBS has 99 days of Log Activity");
  EXPECT_EQ(colour_runs(prompt, 10), "9:Your BBS has |14:99|9: days of Log Activity");
  EXPECT_EQ(colour_runs(prompt, 11),
            "9:Start editing from how many days back <|11:Enter|9:>=|14:99|9: :");
  // The prompt is 51 characters long with the blank after its colon. The row comparison above
  // leaves that blank out; the cursor in column 52 proves it is there.
  EXPECT_EQ(prompt.cursor_column(), 52);
  EXPECT_EQ(prompt.cursor_row(), 11);
  EXPECT_EQ(prompt.attribute(), 11);
  // Row 2 is left out because the start-up notice stands there.
  for (int row : {3, 4, 5, 6, 7, 8, 9, 12}) EXPECT_EQ(trimmed_row(prompt, row), "") << row;
  EXPECT_EQ(run.status, 0);
}

TEST(StartUp, StartEntryChoosesTheFirstDayShown) {
  struct Case {
    std::string entry;
    int first_label;
    int rows;
  };
  // With 100 days the labels run from 99 to 0, and a page shows at most 15 of them, counting down
  // from the first. "5" gives labels 5 to 0, six rows; "14" just fills the page with 14 to 0,
  // while "15" leaves label 0 for the next one. Numbers outside the range, negative ones included,
  // become 99. Text that is no number becomes 0, even for a single trailing blank, but a leading
  // blank is accepted and `$` introduces a hexadecimal number.
  const Case cases[] = {
      {"", 99, 15},          {"0", 0, 1},      {"5", 5, 6},    {"99", 99, 15},
      {"100", 99, 15},       {"5000", 99, 15}, {"-1", 99, 15}, {"-7", 99, 15},
      {"abc", 0, 1},         {"5x", 0, 1},     {"5 ", 0, 1},   {" 5", 5, 6},
      {"123456789", 99, 15}, {"$A", 10, 11},   {"14", 14, 15}, {"15", 15, 15},
  };
  for (const Case& c : cases) {
    BbsDirectory bbs;
    bbs.with_config().with_history(sample_days(100));
    const RunResult run = run_editor(start_with(c.entry));
    const Screen& page = first_page(run, c.entry);
    // Labels are right-aligned in four columns, and none here has more than two digits, so two or
    // three blanks come first.
    EXPECT_EQ(trimmed_row(page, 4).substr(0, 4),
              (c.first_label < 10 ? "   " : "  ") + std::to_string(c.first_label))
        << "entry '" << c.entry << "'";
    // Days start on row 4, so the last one is on row 3 + rows and the row below must be blank: for
    // 15 rows these are rows 18 and 19.
    EXPECT_NE(trimmed_row(page, 3 + c.rows), "") << c.entry;
    EXPECT_EQ(trimmed_row(page, 4 + c.rows), "") << c.entry;
    // The column comes first and the row second.
    EXPECT_EQ(page.cell(1, 4).attribute, 3);
  }
}

// No records minus one gives the -1. Whatever is entered, the page header and the command line
// still appear, and the quit key works as usual.
TEST(StartUp, EmptyHistoryOffersMinusOneAndShowsNoRows) {
  for (std::string entry : {"", "0", "7"}) {
    BbsDirectory bbs;
    bbs.with_config().with_history({});
    const RunResult run = run_editor(start_with(entry));
    const Screen& prompt = run.terminal->screens_at_keys().at(0);
    EXPECT_EQ(trimmed_row(prompt, 10), "Your BBS has -1 days of Log Activity");
    EXPECT_EQ(trimmed_row(prompt, 11), "Start editing from how many days back <Enter>=-1 :");
    const Screen& page = first_page(run, entry);
    EXPECT_EQ(trimmed_row(page, 3).substr(0, 4), "====");
    EXPECT_EQ(trimmed_row(page, 4), "");
    EXPECT_EQ(trimmed_row(page, 24).substr(0, 12), "<Enter>=Next");
    EXPECT_EQ(run.status, 0);
  }
}

// The only record is both the newest and the oldest day, so its label, the default and the count
// shown are all 0.
TEST(StartUp, OneDayHistory) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(1));
  const RunResult run = run_editor(start_with(""));
  EXPECT_EQ(run.row_before_key(0, 10), "Your BBS has 0 days of Log Activity");
  EXPECT_EQ(run.row_before_key(0, 11), "Start editing from how many days back <Enter>=0 :");
  EXPECT_EQ(run.row_before_key(1, 4).substr(0, 13), "   0 01/01/90");
  EXPECT_EQ(run.row_before_key(1, 5), "");
}

// Takes the file's name from the caller, so a test can store the record in another letter case or
// with a changed data path.
void write_config_as(BbsDirectory& bbs, const ConfigRecord& config, const std::string& name) {
  BbsDirectory::write_file(bbs.root() / name, {config.bytes.begin(), config.bytes.end()});
}

// Where the files lie and how HISTORY.DAT is counted: the run finds them and shows the count.
TEST(StartUp, FindsTheFilesOfEachLayout) {
  // The cut must fall exactly after this text. What is left then has no separator, so the
  // history's name is joined straight onto it, and the file lies in the BBS directory itself.
  const std::string forty = "D123456789012345678901234567890123456789";  // 40 characters
  ASSERT_EQ(forty.size(), 40u);
  struct Layout {
    std::string name;
    std::string data_path;  // as RENEGADE.DAT holds it
    std::function<void(BbsDirectory&)> make;
    // One less than the number of whole records: two records and ten stray bytes still show 1.
    int count_shown;
  };
  // The inner lambda copies the path and the day count, since it runs long after this call has
  // returned.
  auto history_at = [](std::string path, int days) {
    return [=](BbsDirectory& b) {
      b.history_named(path).with_config().with_history(sample_days(days));
    };
  };
  const std::vector<Layout> layouts = {
      {"capitals", "DATA\\", history_at("DATA/HISTORY.DAT", 3), 2},
      {"data path in lower case", "data\\", history_at("DATA/history.dat", 3), 2},
      {"mixed case", "Data/", history_at("dAtA/History.Dat", 3), 2},
      {"empty data path", "", history_at("HISTORY.DAT", 3), 2},
      {"two levels", "A\\B\\", history_at("a/b/HISTORY.DAT", 3), 2},
      {"renegade.dat in lower case", "DATA\\",
       [](BbsDirectory& b) {
         b.with_history(sample_days(2));
         // `with_config` is not called here, so the lower-case file is the only one the lookup can
         // find.
         write_config_as(b, b.config(), "renegade.dat");
       },
       1},
      {"absolute data path", "DATA\\",
       [](BbsDirectory& b) {
         b.with_history(sample_days(4));
         ConfigRecord config = b.config();
         config.store_data_path((b.root() / "DATA").string() + "/");
         write_config_as(b, config, "RENEGADE.DAT");
       },
       3},
      {"whole records only", "DATA\\",
       [](BbsDirectory& b) { b.with_config().with_history(sample_days(2), std::string(10, 'x')); },
       1},
      {"data path cut to forty characters", forty + "/MORE/", history_at(forty + "history.dat", 5),
       4},
      {"no separator: a file beside the directory", "DATA", history_at("DATAhistory.dat", 5), 4},
      {"exactly 32767 days", "DATA\\",
       [](BbsDirectory& b) {
         // A record is 45 bytes, so this is the largest history whose record count still fits a
         // signed 16-bit integer. Zeros will do, as only the size matters to the count.
         b.with_config().with_history_bytes(std::vector<std::uint8_t>(45 * 32767, 0));
       },
       32766},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    BbsDirectory bbs(layout.data_path);
    layout.make(bbs);
    // Read after `make`, which is what creates the file.
    const auto history_before = bbs.history_bytes();
    const RunResult run = run_editor(start_with(""));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.row_before_key(0, 10),
              "Your BBS has " + std::to_string(layout.count_shown) + " days of Log Activity");
    EXPECT_EQ(bbs.history_bytes(), history_before);
  }
}

// Failures at start-up end the run with the run-time error of what failed, and write nothing
// to either data file.
TEST(StartUp, FilesThatCannotBeOpenedEndTheRunWithTheirErrorNumber) {
  struct Case {
    std::string name;
    std::function<void(BbsDirectory&)> make;
    int status;
  };
  const std::vector<Case> cases = {
      {"no RENEGADE.DAT", [](BbsDirectory& b) { b.with_history(sample_days(2)); }, 2},
      {"no HISTORY.DAT",
       [](BbsDirectory& b) {
         b.with_config();
         // The empty directory is what separates this case from the one without it: a missing file
         // is error 2, a missing path error 3.
         std::filesystem::create_directory(b.root() / "DATA");
       },
       2},
      {"no data directory", [](BbsDirectory& b) { b.with_config(); }, 3},
      {"short RENEGADE.DAT",
       [](BbsDirectory& b) {
         b.with_history(sample_days(2));
         // This file does open; it is the read that comes up short, hence 100 and not one of the
         // errors of opening.
         b.with_config_bytes(std::vector<std::uint8_t>(9470, 0));
       },
       100},
      {"RENEGADE.DAT is a directory",
       [](BbsDirectory& b) {
         b.with_history(sample_days(2));
         // The name exists but cannot be opened as a file, so the error is 5 and not 2.
         std::filesystem::create_directory(b.config_path());
       },
       5},
  };
  for (const Case& c : cases) {
    BbsDirectory bbs;
    c.make(bbs);
    const auto history_before = bbs.history_bytes();
    const RunResult run = run_editor(KeyScript());
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(bbs.history_bytes(), history_before) << c.name;
    // The script is empty, so this proves that the failing run never asked for a key.
    EXPECT_FALSE(run.terminal->ran_out()) << c.name;
    EXPECT_EQ(run.standard_output, "") << c.name;
  }
}

TEST(StartUp, MoreThan32767DaysIsARangeCheckBeforeTheCountIsShown) {
  BbsDirectory bbs;
  // One record more than the largest count accepted above, 32767.
  bbs.with_config().with_history_bytes(std::vector<std::uint8_t>(45 * 32768, 0));
  const auto before = bbs.history_bytes();
  const RunResult run = run_editor(KeyScript());
  EXPECT_EQ(run.status, 201);
  EXPECT_EQ(run.row(10).find("Your BBS"), std::string::npos);
  EXPECT_EQ(bbs.history_bytes(), before);
  // `config()` gives the record without needing the file, as the layouts above use it before one
  // is written, so this compares the disk with what the test stored.
  const ConfigRecord config = bbs.config();
  EXPECT_EQ(bbs.config_bytes(),
            std::vector<std::uint8_t>(config.bytes.begin(), config.bytes.end()));
}

// A data path that names a drive: row 2 tells where the drive went, and the rest of start-up is
// as it is without a drive; a drive nothing maps ends as a missing path does, after row 2 has
// said so.
TEST(StartUp, RowTwoTellsWhereTheDataPathsDriveWent) {
  BbsDirectory bbs("C:\\DATA\\");
  bbs.with_config().with_history(sample_days(3));
  RunOptions mapped;
  // C: stands for the BBS directory itself, so `C:\DATA\` leads to its DATA directory, where the
  // history lies.
  mapped.drives.add({'C', bbs.root().string(), DriveSource::command_line, "", false});
  const RunResult run = run_editor(start_with(""), mapped);
  const Screen& prompt = run.terminal->screens_at_keys().at(0);
  EXPECT_EQ(colour_runs(prompt, 2), "9:C: is |11:" + bbs.root().string() + " (from --drive)");
  EXPECT_EQ(trimmed_row(prompt, 10), "Your BBS has 2 days of Log Activity");
  EXPECT_EQ(run.status, 0);

  // The same files again with only the mapping gone, so the difference in outcome comes from the
  // drive alone.
  const RunResult unmapped = run_editor(start_with(""));
  EXPECT_EQ(unmapped.status, 3);
  // The report starts on the next row, as it does after the usual notice, and the line after it
  // names the history as the data path does.
  EXPECT_EQ(colour_runs(unmapped.screen, 2),
            "9:C: is not mapped: |11:see --drive C=DIR, --dosbox-conf");
  EXPECT_EQ(unmapped.row(3), "Date : 3/5/1997");
  EXPECT_EQ(unmapped.row(4), "Run-Time ERROR 3 Has Occurred");
  EXPECT_EQ(unmapped.row(5), "DOS ERROR :Path Not Found");
  // The report takes rows 3 to 8, and the line about the file follows it.
  EXPECT_EQ(unmapped.row(9), std::string("C:\\DATA\\") + asked_history_name +
                                 " (the data path of RENEGADE.DAT) was not found");
  EXPECT_NE(bbs.log_text().find("Run-Time ERROR 3 Has Occurred"), std::string::npos);
  EXPECT_EQ(bbs.history(), sample_days(3));
}

// A host folder's name outside ASCII, in the PC's own characters on row 2 as everywhere on the
// screen; one the PC lacks is a '?'.
TEST(StartUp, RowTwoShowsAHostFolderInThePcsCharacters) {
  BbsDirectory bbs("C:\\DATA\\");
  bbs.with_config();
  // A `u8` literal fixes the bytes as UTF-8 whatever character set the compiler assumes, and
  // `std::filesystem::path` reads a `char8_t` string as UTF-8 on every platform.
  const std::u8string folder = u8"\u00C4rger BBS \u20AC";
  std::filesystem::create_directories(std::filesystem::path(folder) / "DATA");
  BbsDirectory::write_file(std::filesystem::path(folder) / "DATA" / "HISTORY.DAT",
                           encode_days(sample_days(3)));
  RunOptions mapped;
  mapped.drives.add(
      {'C', std::string(folder.begin(), folder.end()), DriveSource::command_line, "", false});
  const RunResult run = run_editor(start_with(""), mapped);
  // The first letter is 8E in the PC's character set, which has no euro sign. The escape ends by
  // itself, as `r` is no hexadecimal digit.
  EXPECT_EQ(colour_runs(run.terminal->screens_at_keys().at(0), 2),
            "9:C: is |11:\x8Erger BBS ? (from --drive)");
  EXPECT_EQ(run.status, 0);
  // So is the line after the report that names a history it could not find there.
  std::filesystem::remove(std::filesystem::path(folder) / "DATA" / "HISTORY.DAT");
  // Only the file was removed and its directory remains, so this is error 2, not 3.
  const RunResult missing = run_editor(start_with(""), mapped);
  EXPECT_EQ(missing.status, 2);
  // With the drive mapped, the line names the host folder; without a mapping, as in the test
  // above, it keeps the drive's own spelling.
  EXPECT_EQ(missing.row(9), shown_path(std::string("\x8Erger BBS ?/DATA/") + asked_history_name) +
                                " (the data path of RENEGADE.DAT) was not found");
}

}  // namespace
}  // namespace tallix::test
