// HISTORY.DAT-style record files on real files, the error table and name lookup.
#include <gtest/gtest.h>

#include <cerrno>

#include "data/history_file.hpp"
#include "runtime/program_end.hpp"
#include "support/bbs_directory.hpp"
#include "sys/name_lookup.hpp"
#include "sys/os_error.hpp"

namespace tallix {
namespace {

using test::BbsDirectory;
using test::sample_days;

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
  for (auto [size, count] : {std::pair{0, 0}, {44, 0}, {45, 1}, {90, 2}, {100, 2}, {135, 3}}) {
    BbsDirectory bbs;
    bbs.with_history_bytes(std::vector<std::uint8_t>(static_cast<std::size_t>(size), 1));
    PosixFileSystem files;
    HistoryFile history(files);
    history.open("DATA/HISTORY.DAT");
    EXPECT_EQ(history.count(), count) << size;
  }
}

TEST(HistoryFile, ReadWriteSeekAndTruncateInPlace) {
  BbsDirectory bbs;
  bbs.with_history(sample_days(3), "tail!");
  PosixFileSystem files;
  HistoryFile history(files);
  history.open("data/history.dat");
  DayRecord day;
  history.seek(1);
  history.read(day);
  EXPECT_EQ(day, test::sample_day(1));
  history.read(day);  // the position advanced
  EXPECT_EQ(day, test::sample_day(2));
  EXPECT_EQ(error_of([&] { history.read(day); }), 100);  // the partial record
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
  PosixFileSystem files;
  HistoryFile history(files);
  history.open("DATA/HISTORY.DAT");
  DayRecord day;
  history.seek(2);
  EXPECT_EQ(error_of([&] { history.read(day); }), 100);
  history.seek(7);
  EXPECT_EQ(error_of([&] { history.read(day); }), 100);
}

TEST(HistoryFile, OpenFailuresCarryTheirNumber) {
  BbsDirectory bbs;
  bbs.with_history(sample_days(1));
  std::filesystem::create_directory(bbs.root() / "ADIR");
  PosixFileSystem files;
  const std::pair<const char*, int> cases[] = {
      {"DATA/NOPE.DAT", 2}, {"NODIR/HISTORY.DAT", 3},  {"NO/DIR/HISTORY.DAT", 3},
      {"ADIR", 5},          {"DATA/HISTORY.DAT/x", 3},
  };
  for (const auto& [path, number] : cases) {
    HistoryFile history(files);
    EXPECT_EQ(error_of([&history, name = path] { history.open(name); }), number) << path;
  }
}

TEST(OsError, MapsToRunTimeErrorNumbers) {
  struct Case {
    int os_error;
    FileOperation operation;
    int number;
  };
  const Case cases[] = {
      {ENOENT, FileOperation::open, 2},       {ENOTDIR, FileOperation::open, 3},
      {ENAMETOOLONG, FileOperation::open, 3}, {EMFILE, FileOperation::open, 4},
      {ENFILE, FileOperation::open, 4},       {EACCES, FileOperation::open, 5},
      {EPERM, FileOperation::write, 5},       {EISDIR, FileOperation::open, 5},
      {EBADF, FileOperation::read, 6},        {EBADF, FileOperation::close, 6},
      {EROFS, FileOperation::open, 150},      {EROFS, FileOperation::write, 150},
      {ENOSPC, FileOperation::write, 101},    {EDQUOT, FileOperation::write, 101},
      {EFBIG, FileOperation::write, 101},     {EIO, FileOperation::read, 161},
      {EIO, FileOperation::write, 160},       {EIO, FileOperation::truncate, 160},
      {EIO, FileOperation::close, 162},       {EINVAL, FileOperation::open, 12},
      {ENXIO, FileOperation::open, 152},      {EOVERFLOW, FileOperation::read, 100},
      {EOVERFLOW, FileOperation::write, 101}, {EOVERFLOW, FileOperation::open, 162},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run_time_error_number(c.os_error, c.operation), c.number) << c.os_error;
}

TEST(NameLookup, ExactNameFirstThenAnyLetterCase) {
  BbsDirectory bbs;
  std::filesystem::create_directories(bbs.root() / "Data" / "Sub");
  BbsDirectory::write_file(bbs.root() / "Data" / "Sub" / "HISTORY.DAT", {1});
  BbsDirectory::write_file(bbs.root() / "Data" / "Sub" / "history.dat", {2});
  PosixFileSystem files;
  EXPECT_EQ(resolve_name(files, "data/sub/history.dat").path, "Data/Sub/history.dat");
  EXPECT_EQ(resolve_name(files, "DATA/SUB/HISTORY.DAT").path, "Data/Sub/HISTORY.DAT");
  EXPECT_EQ(resolve_name(files, "data/sub/History.Dat").path, "Data/Sub/HISTORY.DAT");
  EXPECT_EQ(resolve_name(files, "./DATA/../data/SUB/x").path, "./Data/../Data/Sub/x");
  EXPECT_TRUE(resolve_name(files, "DATA/SUB/missing").parent_found);
  EXPECT_FALSE(resolve_name(files, "nowhere/missing").parent_found);
  const std::string absolute = (bbs.root() / "DATA" / "sub").string();
  EXPECT_EQ(resolve_name(files, absolute).path, (bbs.root() / "Data" / "Sub").string());
  EXPECT_EQ(host_path("C:\\RG\\DATA\\"), "C:/RG/DATA/");
}

}  // namespace
}  // namespace tallix
