// The file seam on real Windows files: the errors the program reports, the lock, and names as
// Windows gives them.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "sys/file_system.hpp"
#include "sys/os_error.hpp"
#include "sys/system_error.hpp"
#include "windows_test_directory.hpp"

namespace tallix {
namespace {

namespace fs = std::filesystem;

// Gives each test its own fixture object with a directory and a file system. The listing test for
// names compares the whole directory, so it relies on starting with an empty one.
class WindowsFiles : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return temporary_.file(name); }

  void make_file(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps the bytes as given, with no line end translation. The stream is a
    // temporary, so the file is flushed and closed before the test opens it.
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }

  // The run-time error number of a failed open of `name`.
  int open_error(const std::string& name, OpenMode mode = OpenMode::read_write) {
    if (files_.open(name, mode) >= 0) return 0;
    // The error is read straight after the failed open, before another system call can replace it.
    return run_time_error_number(last_system_error(), FileOperation::open);
  }

  test::WindowsTestDirectory temporary_;
  // Refers into temporary_, so it must be declared after it and is valid only as long as it.
  const fs::path& directory_ = temporary_.path;
  PlatformFileSystem files_;
};

TEST_F(WindowsFiles, FailedOpensGiveTheDosErrors) {
  fs::create_directory(directory_ / "DATA");
  // A missing file is 2, but a missing directory on the way to it is 3. A directory opened as a
  // file is 5, even for reading only.
  EXPECT_EQ(open_error(path("HISTORY.DAT")), 2);
  EXPECT_EQ(open_error(path("MISSING\\HISTORY.DAT")), 3);
  EXPECT_EQ(open_error(path("DATA")), 5);
  EXPECT_EQ(open_error(path("DATA"), OpenMode::read_only), 5);
  make_file("RENEGADE.DAT", "x");
  // An existing file has no DOS number of its own in the mapping, so it ends up as the general
  // failure 162.
  EXPECT_EQ(open_error(path("RENEGADE.DAT"), OpenMode::create_new), 162);
}

TEST_F(WindowsFiles, ReadWriteTruncateAndStatus) {
  const int fd = files_.open(path("HISTORY.DAT"), OpenMode::create);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(files_.pwrite(fd, "0123456789", 10, 0), 10);
  EXPECT_EQ(files_.pwrite(fd, "AB", 2, 20), 2);  // past the end: the gap reads as zeros
  char buffer[30] = {};
  // The buffer holds 30 bytes but the file ends at 20 + 2 = 22, so a short count is returned and
  // not an error.
  EXPECT_EQ(files_.pread(fd, buffer, sizeof buffer, 0), 22);
  EXPECT_EQ(std::string(buffer, 22), std::string("0123456789") + std::string(10, '\0') + "AB");
  EXPECT_EQ(files_.pread(fd, buffer, 5, 8), 5);
  EXPECT_EQ(std::string(buffer, 5), std::string("89") + std::string(3, '\0'));
  // At and past the end a read moves nothing and is no error.
  EXPECT_EQ(files_.pread(fd, buffer, 5, 22), 0);
  EXPECT_EQ(files_.pread(fd, buffer, 5, 1000), 0);

  FileStatus status;
  ASSERT_EQ(files_.fstat(fd, status), 0);
  EXPECT_EQ(status.kind, FileKind::regular);
  EXPECT_EQ(status.size, 22);
  ASSERT_EQ(files_.ftruncate(fd, 4), 0);
  ASSERT_EQ(files_.fstat(fd, status), 0);
  EXPECT_EQ(status.size, 4);
  // Ten bytes are asked for and four are left after the truncation.
  EXPECT_EQ(files_.pread(fd, buffer, 10, 0), 4);
  EXPECT_EQ(files_.fsync(fd), 0);
  EXPECT_EQ(files_.close(fd), 0);

  ASSERT_EQ(files_.lstat(path("HISTORY.DAT"), status), 0);
  EXPECT_EQ(status.kind, FileKind::regular);
  EXPECT_EQ(status.size, 4);
  // The empty name gives the test directory itself.
  ASSERT_EQ(files_.lstat(path(""), status), 0);
  EXPECT_EQ(status.kind, FileKind::directory);
  EXPECT_EQ(files_.lstat(path("NONE.DAT"), status), -1);
  EXPECT_EQ(last_system_error(), system_error_code(SystemError::not_found));
}

TEST_F(WindowsFiles, ClosedNumbersAreBadHandles) {
  const int fd = files_.open(path("A.DAT"), OpenMode::create);
  ASSERT_EQ(files_.close(fd), 0);
  char byte = 0;
  // Nothing is opened between the close and this read, since a new file could be given the same
  // number and make the read succeed.
  EXPECT_EQ(files_.pread(fd, &byte, 1, 0), -1);
  EXPECT_EQ(run_time_error_number(last_system_error(), FileOperation::read), 6);
  EXPECT_EQ(files_.close(fd), -1);
  EXPECT_EQ(files_.close(-1), -1);
}

TEST_F(WindowsFiles, OneWriterOrManyReaders) {
  make_file("HISTORY.DAT", std::string(45, 'x'));
  const std::string history = path("HISTORY.DAT");
  const int editor = files_.open(history, OpenMode::read_write);
  // The open mode decides the kind of lock: a read_write handle asks to be alone, a read_only one
  // shares with other readers.
  ASSERT_EQ(files_.lock(editor), 0);
  const int second = files_.open(history, OpenMode::read_write);
  const int reader = files_.open(history, OpenMode::read_only);
  // All handles belong to this one process, so the lock has to be held by the handle; one held by
  // the process would let these calls through.
  EXPECT_EQ(files_.lock(second), -1);
  EXPECT_EQ(run_time_error_number(last_system_error(), FileOperation::lock), 32);
  EXPECT_EQ(files_.lock(reader), -1);
  EXPECT_TRUE(refuses_sharing(last_system_error()));
  // The lock stands beside the data: every handle still reads and writes it.
  char record[45];
  EXPECT_EQ(files_.pread(reader, record, sizeof record, 0), 45);
  EXPECT_EQ(files_.pwrite(second, "y", 1, 0), 1);

  // Closing the handle is what gives up its lock; there is no separate unlock here.
  ASSERT_EQ(files_.close(editor), 0);
  EXPECT_EQ(files_.lock(reader), 0);
  const int other_reader = files_.open(history, OpenMode::read_only);
  EXPECT_EQ(files_.lock(other_reader), 0);
  // Two readers now hold the lock together, and the writer is refused until both are gone.
  EXPECT_EQ(files_.lock(second), -1);
  EXPECT_TRUE(refuses_sharing(last_system_error()));
}

TEST_F(WindowsFiles, NamesAsWindowsGivesThem) {
  make_file("HISTORY.DAT", "day");
  const std::string with_slashes = [&] {
    std::string written = path("HISTORY.DAT");
    for (char& c : written)
      if (c == '\\') c = '/';
    return written;
  }();
  ASSERT_EQ(with_slashes[1], ':') << with_slashes;  // the temporary directory's drive letter
  for (const std::string& name : {path("history.dat"), path("History.Dat"), with_slashes}) {
    const int fd = files_.open(name, OpenMode::read_only);
    EXPECT_GE(fd, 0) << name;
    files_.close(fd);
  }
  // A name from the code page of RENEGADE.DAT and the same name in UTF-8 are one file.
  const int fd = files_.open(path("\x8E"
                                  "RGER.DAT"),
                             OpenMode::create);
  ASSERT_GE(fd, 0);
  files_.close(fd);
  // Byte 0x8E is U+00C4 in code page 437, and the same letter is C3 84 in UTF-8. Opening with
  // read_only does not create a file, so success shows that both spellings reach the one made
  // above.
  EXPECT_GE(files_.open(path("\xC3\x84RGER.DAT"), OpenMode::read_only), 0);
  const auto names = files_.list_directory(path(""));
  ASSERT_TRUE(names);
  // A set is compared because the order of a listing is not fixed. The name comes back in UTF-8
  // although it was created from the code page byte.
  EXPECT_EQ(std::set<std::string>(names->begin(), names->end()),
            (std::set<std::string>{"HISTORY.DAT", "\xC3\x84RGER.DAT"}));
}

// Under Wine the drive Z: is the Unix root: the same file by another drive letter.
TEST_F(WindowsFiles, AnotherDriveLetterUnderWine) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Wine's kernel32 exports this function and that of Windows does not, so it is looked up at run
  // time; linking to it would keep the test from starting on Windows.
  const auto unix_name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unix_name == nullptr) GTEST_SKIP() << "not under Wine";
  make_file("HISTORY.DAT", "day");
  char* unix_path = unix_name(directory_.c_str());
  ASSERT_NE(unix_path, nullptr);
  // The Unix path brings forward slashes and the file name a backslash, so the name also mixes
  // both separators, as in Z:/tmp/x\HISTORY.DAT.
  std::string on_z = std::string("Z:") + unix_path + "\\HISTORY.DAT";
  // The string was allocated on the process heap and is the caller's to free, which must wait
  // until on_z has copied it.
  HeapFree(GetProcessHeap(), 0, unix_path);
  const int fd = files_.open(on_z, OpenMode::read_write);
  ASSERT_GE(fd, 0) << on_z;
  char bytes[3];
  EXPECT_EQ(files_.pread(fd, bytes, 3, 0), 3);
  EXPECT_EQ(std::string(bytes, 3), "day");
}

TEST_F(WindowsFiles, ListingsAndRemovals) {
  fs::create_directory(directory_ / "EMPTY");
  // An empty directory gives an empty list, without the entries . and .., while a missing one
  // gives nullopt, so callers can tell the two apart.
  EXPECT_EQ(files_.list_directory(path("EMPTY")), std::vector<std::string>{});
  EXPECT_EQ(files_.list_directory(path("EMPTY\\")), std::vector<std::string>{});
  EXPECT_EQ(files_.list_directory(path("NONE")), std::nullopt);
  EXPECT_EQ(run_time_error_number(last_system_error(), FileOperation::other), 3);

  make_file("HISTORY.JNL", "intent");
  EXPECT_EQ(files_.sync_directory_entry(path("HISTORY.JNL")), 0);
  EXPECT_EQ(files_.unlink(path("history.jnl")), 0);
  // The file is already gone, yet this succeeds: what is synced is the directory that held the
  // name, so a removal can be made durable too. It fails below only where the directory itself is
  // missing.
  EXPECT_EQ(files_.sync_directory_entry(path("HISTORY.JNL")), 0);
  EXPECT_EQ(files_.unlink(path("HISTORY.JNL")), -1);
  EXPECT_EQ(run_time_error_number(last_system_error(), FileOperation::other), 2);
  EXPECT_EQ(files_.sync_directory_entry(path("NONE\\HISTORY.JNL")), -1);
}

}  // namespace
}  // namespace tallix
