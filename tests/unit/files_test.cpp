// HISTORY.DAT-style record files on real files, the error table and name lookup.
#include <gtest/gtest.h>

#include "dos/name_lookup.hpp"
#include "files/history_file.hpp"
#include "runtime/program_end.hpp"
#include "support/bbs_directory.hpp"
#include "support/error_numbers.hpp"
#include "sys/os_error.hpp"

namespace tallix {
namespace {

using test::BbsDirectory;
using test::sample_days;

// Runs the operation and gives the exit code of the ProgramEnd it throws, or 0 when it returns
// normally. Another kind of exception passes through and fails the test. The error must also carry
// its address.
template <typename Operation>
int error_of(Operation operation) {
  try {
    operation();
  } catch (const ProgramEnd& end) {
    EXPECT_TRUE(end.location.is_set());
    return end.exit_code;
  }
  return 0;
}

TEST(HistoryFile, CountsWholeRecords) {
  // A record takes 45 bytes and a started one is not counted: 100 bytes hold 2 records and 10
  // bytes over.
  for (auto [size, count] : {std::pair{0, 0}, {44, 0}, {45, 1}, {90, 2}, {100, 2}, {135, 3}}) {
    BbsDirectory bbs;
    bbs.with_history_bytes(std::vector<std::uint8_t>(static_cast<std::size_t>(size), 1));
    PlatformFileSystem files;
    HistoryFile history(files);
    history.open("DATA/HISTORY.DAT");
    EXPECT_EQ(history.count(), count) << size;
  }
}

TEST(HistoryFile, ReadWriteSeekAndTruncateInPlace) {
  BbsDirectory bbs;
  // Three records and five bytes more, 3 x 45 + 5 = 140, so a read at record 3 finds too few
  // bytes.
  bbs.with_history(sample_days(3), "tail!");
  PlatformFileSystem files;
  HistoryFile history(files);
  history.open("data/history.dat");
  DayRecord day;
  history.seek(1);
  history.read(day);
  EXPECT_EQ(day, test::sample_day(1));
  history.read(day);  // the position advanced
  EXPECT_EQ(day, test::sample_day(2));
  EXPECT_EQ(error_of([&] { history.read(day); }), 100);  // the partial record
  // The position is set again rather than relying on where the failed read left it. Writing at
  // record 3 covers bytes 135 to 179 and lengthens the file to 180.
  history.seek(3);
  history.write(test::sample_day(9));  // covers the partial record
  EXPECT_EQ(history.count(), 4);
  EXPECT_EQ(bbs.history_bytes().size(), 180u);
  history.seek(1);
  history.truncate();
  EXPECT_EQ(history.count(), 1);
  history.close();
  EXPECT_EQ(bbs.history(), sample_days(1));
}

TEST(HistoryFile, ReadingAtOrPastTheEndIsAShortRead) {
  BbsDirectory bbs;
  bbs.with_history(sample_days(2));
  PlatformFileSystem files;
  HistoryFile history(files);
  history.open("DATA/HISTORY.DAT");
  DayRecord day;
  // Seeking to the end, or beyond it as with 7 below, is not itself an error; the read that
  // follows gives 100.
  history.seek(2);
  EXPECT_EQ(error_of([&] { history.read(day); }), 100);
  history.seek(7);
  EXPECT_EQ(error_of([&] { history.read(day); }), 100);
}

TEST(HistoryFile, OpenFailuresCarryTheirNumber) {
  BbsDirectory bbs;
  bbs.with_history(sample_days(1));
  std::filesystem::create_directory(bbs.root() / "ADIR");
  PlatformFileSystem files;
  // A missing last name gives 2 if its directory exists; a missing directory on the way, or a file
  // used as one, gives 3; opening a directory gives 5.
  const std::pair<const char*, int> cases[] = {
      {"DATA/NOPE.DAT", 2}, {"NODIR/HISTORY.DAT", 3},  {"NO/DIR/HISTORY.DAT", 3},
      {"ADIR", 5},          {"DATA/HISTORY.DAT/x", 3},
  };
  for (const auto& [path, number] : cases) {
    HistoryFile history(files);
    EXPECT_EQ(error_of([&history, name = path] { history.open(name); }), number) << path;
  }
}

// Every row of the tests' table, for every kind of operation.
TEST(OsError, MapsEveryRowToItsRunTimeErrorNumber) {
  using enum FileOperation;
  // Within this test the enumerators hide functions of the same name such as open and read, so the
  // bare names below are kinds of operation.
  for (const test::ErrorNumbers& row : test::error_number_table()) {
    SCOPED_TRACE(row.system_error);
    EXPECT_EQ(run_time_error_number(row.system_error, open), row.open);
    EXPECT_EQ(run_time_error_number(row.system_error, read), row.read);
    EXPECT_EQ(run_time_error_number(row.system_error, write), row.write);
    EXPECT_EQ(run_time_error_number(row.system_error, truncate), row.truncate);
    EXPECT_EQ(run_time_error_number(row.system_error, close), row.close);
    EXPECT_EQ(run_time_error_number(row.system_error, lock), row.lock);
    EXPECT_EQ(run_time_error_number(row.system_error, other), row.other);
  }
}

#ifdef _WIN32
constexpr const char* case_sensitive_only =
    "the lookup on a case-sensitive file system: Windows matches letter case itself and holds "
    "no two names that differ only in case";
#endif

TEST(NameLookup, ExactNameFirstThenAnyLetterCase) {
#ifdef _WIN32
  GTEST_SKIP() << case_sensitive_only;
#endif
  BbsDirectory bbs;
  std::filesystem::create_directories(bbs.root() / "Data" / "Sub");
  // Two names that differ only in case make the lookup choose. An exact match wins; for
  // History.Dat neither is exact, and HISTORY.DAT, first in byte order, must come back whatever
  // order the directory lists them in.
  BbsDirectory::write_file(bbs.root() / "Data" / "Sub" / "HISTORY.DAT", {1});
  BbsDirectory::write_file(bbs.root() / "Data" / "Sub" / "history.dat", {2});
  PlatformFileSystem files;
  EXPECT_EQ(resolve_name(files, "data/sub/history.dat").path, "Data/Sub/history.dat");
  EXPECT_EQ(resolve_name(files, "DATA/SUB/HISTORY.DAT").path, "Data/Sub/HISTORY.DAT");
  EXPECT_EQ(resolve_name(files, "data/sub/History.Dat").path, "Data/Sub/HISTORY.DAT");
  EXPECT_EQ(resolve_name(files, "./DATA/../data/SUB/x").path, "./Data/../Data/Sub/x");
  // A missing file in a directory that exists is told apart from a missing directory, the same
  // difference as between errors 2 and 3.
  EXPECT_TRUE(resolve_name(files, "DATA/SUB/missing").parent_found);
  EXPECT_FALSE(resolve_name(files, "nowhere/missing").parent_found);
  const std::string absolute = (bbs.root() / "DATA" / "sub").string();
  EXPECT_EQ(resolve_name(files, absolute).path, (bbs.root() / "Data" / "Sub").string());
  EXPECT_EQ(host_path("C:\\RG\\DATA\\"), "C:/RG/DATA/");
}

// Letters match across case up to the ends of the alphabet; the characters right beside the
// letters ("@" "[" "`" "{") have no case and match only themselves.
TEST(NameLookup, LetterCaseAtTheEdgesOfTheAlphabet) {
#ifdef _WIN32
  GTEST_SKIP() << case_sensitive_only;
#endif
  BbsDirectory bbs;
  for (const char* name : {"azAZ.DAT", "x@", "x["})
    BbsDirectory::write_file(bbs.root() / name, {1});
  PlatformFileSystem files;
  // A fold that merely sets bit 0x20 would turn the at sign (0x40) into the backquote (0x60) and
  // the square bracket (0x5B) into the brace (0x7B). Names with the backquote or the brace find no
  // file here and come back as asked.
  const std::pair<const char*, const char*> cases[] = {
      {"AZaz.dat", "azAZ.DAT"},
      {"azaz.DAT", "azAZ.DAT"},
      {"AZAZ.dat", "azAZ.DAT"},
      {"x`", "x`"},
      {"x{", "x{"},
      {"X@", "x@"},
      {"X[", "x["},
  };
  for (const auto& [asked, found] : cases)
    EXPECT_EQ(resolve_name(files, asked).path, found) << asked;
}

}  // namespace
}  // namespace tallix
