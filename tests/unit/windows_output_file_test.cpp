// Output files, file identity and the standard handles on real Windows files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sys/output_file.hpp"
#include "sys/system_error.hpp"
#include "windows_test_directory.hpp"

namespace tallix {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory, so entry counts and file names never mix between tests.
class WindowsOutput : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return temporary_.file(name); }

  // Reads in binary, so a CRLF pair comes back as two bytes. A file that cannot be opened reads as
  // an empty string, not as a failure.
  std::string contents(const std::string& name) const {
    std::ifstream in(directory_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Counts direct children only, which is enough to reveal a temporary file left next to the
  // target.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory_), {}));
  }

  PlatformFileSystem files_;
  test::WindowsTestDirectory temporary_;
  // Refers into temporary_, so it must stay declared after it: members are initialised in
  // declaration order.
  const fs::path& directory_ = temporary_.path;
};

TEST_F(WindowsOutput, TheFileAppearsWholeOnCommit) {
  // The unnamed stream is destroyed at the end of the statement, so the old file is closed before
  // the replacement begins.
  std::ofstream(directory_ / "REPORT.CSV", std::ios::binary) << "old";
  {
    ReplacementFile file(files_);
    ASSERT_EQ(file.create(path("REPORT.CSV")), 0);
    // The ten bytes include both CRLF pairs. A descriptor in text mode would expand each \n again
    // and fail the comparison after the commit.
    ASSERT_EQ(write_all(files_, file.fd(), "a,b\r\n1,2\r\n", 10), 0);
    EXPECT_EQ(contents("REPORT.CSV"), "old");
    EXPECT_EQ(entries(), 2u);  // the temporary file beside it
    ASSERT_EQ(file.commit(), 0);
  }
  EXPECT_EQ(contents("REPORT.CSV"), "a,b\r\n1,2\r\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsOutput, AnUncommittedFileLeavesNothing) {
  std::ofstream(directory_ / "REPORT.CSV", std::ios::binary) << "old";
  {
    // The inner scope ends without a commit, so the destructor has run before the directory is
    // examined.
    ReplacementFile file(files_);
    // The lower-case spelling names the same file on Windows, so the old bytes are looked for
    // under the upper-case name.
    ASSERT_EQ(file.create(path("report.csv")), 0);
    ASSERT_EQ(write_all(files_, file.fd(), "new", 3), 0);
  }
  EXPECT_EQ(contents("REPORT.CSV"), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsOutput, FailuresAndDevices) {
  fs::create_directory(directory_ / "DATA");
  // DATA exists but is a directory, while NONE is a missing parent. Both must come back as Windows
  // error codes from create itself.
  for (const auto& [name, error] :
       {std::pair{"DATA", ERROR_ACCESS_DENIED}, std::pair{"NONE\\OUT.CSV", ERROR_PATH_NOT_FOUND}}) {
    ReplacementFile file(files_);
    EXPECT_EQ(file.create(path(name)), static_cast<int>(error)) << name;
  }
  // A device is written as it is, never replaced.
  ReplacementFile null_device(files_);
  // The bare name is passed without path(), so it reaches the device and not an entry in the test
  // directory.
  ASSERT_EQ(null_device.create("NUL"), 0);
  EXPECT_EQ(write_all(files_, null_device.fd(), "gone", 4), 0);
  EXPECT_EQ(null_device.commit(), 0);
  // A bad descriptor is also reported as a Windows code, not as an errno value.
  EXPECT_EQ(write_all(files_, -1, "x", 1), ERROR_INVALID_HANDLE);
}

TEST_F(WindowsOutput, SameFileByIdentity) {
  fs::create_directory(directory_ / "DATA");
  std::ofstream(directory_ / "DATA" / "HISTORY.DAT") << "x";
  std::ofstream(directory_ / "OTHER.DAT") << "x";
  // path() joins with backslashes, so the loop below turns the separators of the whole absolute
  // path, not just those of the last part.
  std::string forward = path("DATA/HISTORY.DAT");
  for (char& c : forward)
    if (c == '\\') c = '/';
  EXPECT_TRUE(same_file(files_, path("DATA\\HISTORY.DAT"), forward));
  EXPECT_TRUE(same_file(files_, path("DATA\\HISTORY.DAT"), path("data\\history.dat")));
  EXPECT_TRUE(same_file(files_, path("DATA"), path("DATA\\.")));
  EXPECT_FALSE(same_file(files_, path("DATA\\HISTORY.DAT"), path("OTHER.DAT")));
  // Identity needs an existing file: two equal names of a missing one do not count as the same.
  EXPECT_FALSE(same_file(files_, path("NONE.DAT"), path("NONE.DAT")));
}

TEST_F(WindowsOutput, ChangeDirectory) {
  // The current directory belongs to the whole process. It is restored before the fixture goes,
  // since Windows will not remove a directory that is still current.
  const fs::path before = fs::current_path();
  fs::create_directory(directory_ / "BBS");
  EXPECT_EQ(files_.change_directory(path("NONE")), -1);
  EXPECT_EQ(last_system_error(), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(files_.change_directory(path("bbs")), 0);
  // A relative name shows where the process really is; the check below finds the file by its
  // absolute path.
  std::ofstream("RENEGADE.DAT") << "x";
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(directory_ / "BBS" / "RENEGADE.DAT"));
}

// A closed standard output gets NUL, opened for reading so that writes fail as they would on
// the closed one; and output goes out in binary mode.
TEST_F(WindowsOutput, StandardDescriptorsHeld) {
  // Buffered output must reach the real standard output before descriptor 1 is closed.
  std::fflush(stdout);
  const int saved = _dup(1);
  ASSERT_GE(saved, 0);
  _close(1);
  hold_standard_streams(files_);
  // Results are kept in variables and checked only after descriptor 1 is restored, because a
  // failure message printed earlier would go to NUL.
  const bool held = _get_osfhandle(1) != -1;
  const int write_error = write_all(files_, 1, "x", 1);
  // _setmode returns the previous mode, so setting text mode is the way to read which mode was in
  // force.
  const int mode = _setmode(1, _O_TEXT);
  _dup2(saved, 1);
  _close(saved);
  // Points the Win32 standard handle at what descriptor 1 now holds, so both layers agree again.
  SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(1)));
  EXPECT_TRUE(held);
  EXPECT_EQ(write_error, ERROR_ACCESS_DENIED);
  EXPECT_EQ(mode, _O_BINARY);
  EXPECT_EQ(_setmode(2, _O_TEXT), _O_BINARY);
}


// A file that any handle holds open is not replaced by a rename, as rename_replaces_open_file()
// says: import closes the history it holds before it renames the new one over it.
TEST_F(WindowsOutput, ARenameDoesNotReplaceAnOpenFile) {
  EXPECT_FALSE(rename_replaces_open_file());
  std::ofstream(directory_ / "HISTORY.DAT", std::ios::binary) << "old";
  const int held = files_.open(path("HISTORY.DAT"), OpenMode::read_write);
  ASSERT_GE(held, 0);
  ReplacementFile refused(files_);
  ASSERT_EQ(refused.create(path("HISTORY.DAT")), 0);
  ASSERT_EQ(write_all(files_, refused.fd(), "new", 3), 0);
  EXPECT_EQ(refused.commit(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(refused.renamed());
  EXPECT_EQ(contents("HISTORY.DAT"), "old");
  // The refused object is still alive here, so the failed commit itself has removed the temporary
  // file.
  EXPECT_EQ(entries(), 1u);
  // With the last handle closed, the same replacement now succeeds through a new object.
  ASSERT_EQ(files_.close(held), 0);
  ReplacementFile replacing(files_);
  ASSERT_EQ(replacing.create(path("HISTORY.DAT")), 0);
  ASSERT_EQ(write_all(files_, replacing.fd(), "new", 3), 0);
  EXPECT_EQ(replacing.commit(), 0);
  EXPECT_TRUE(replacing.renamed());
  EXPECT_EQ(contents("HISTORY.DAT"), "new");
}

}  // namespace
}  // namespace tallix
