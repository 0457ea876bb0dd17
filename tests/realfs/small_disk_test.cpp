// The data directory on a real, small file system: a tmpfs mounted for the test in a mount
// namespace of its own, filled up or made read-only, so the faults come from the kernel and
// not from a stand-in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "private_mounts.hpp"
#include "support/bbs_directory.hpp"
#include "support/editor_run.hpp"

namespace tallix::test {
namespace {

constexpr std::size_t page = 4096;
constexpr std::size_t disk_size = 16 * page;

// A BBS directory whose DATA folder is a tmpfs of 16 pages.
class SmallDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string refused = enter_private_mounts();
    if (!refused.empty()) GTEST_SKIP() << "cannot mount a tmpfs for the test: " << refused;
    bbs_.emplace();
    bbs_->with_config();
    data_ = bbs_->root() / "DATA";
    std::filesystem::create_directory(data_);
    const std::string options = "size=" + std::to_string(disk_size) + ",mode=0755";
    if (mount("tallix-test", data_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
      GTEST_SKIP() << "cannot mount a tmpfs for the test: " << why_not("mount");
    mounted_ = true;
  }

  void TearDown() override {
    if (mounted_) umount2(data_.c_str(), MNT_DETACH);
    bbs_.reset();
  }

  // Takes every free block with a filler file.
  void fill_disk() const {
    const int fd = ::open((data_ / "FILLER").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(page, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
    struct statvfs info {};
    ASSERT_EQ(statvfs(data_.c_str(), &info), 0);
    ASSERT_EQ(info.f_bavail, 0u) << "the disk is not full";
  }

  void make_read_only() const {
    ASSERT_EQ(mount(nullptr, data_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << why_not("remount read-only");
  }

  BbsDirectory& bbs() { return *bbs_; }

 private:
  std::optional<BbsDirectory> bbs_;
  std::filesystem::path data_;
  bool mounted_ = false;
};

// 91 days are 4095 bytes: the last page of HISTORY.DAT has one byte free, so the record that I
// adds at the end needs a new page, and a full disk has none. Only the first write of I grows
// the file; every later one is in place. So the failure comes before any record has moved,
// and all that the failed write leaves is the one byte that still fitted in the last page.
TEST_F(SmallDisk, InsertFailsWith101WhenTheNewRecordNeedsAPage) {
  const std::vector<DayRecord> days = sample_days(91);
  bbs().with_history(days);
  fill_disk();
  const RunResult run = run_editor(KeyScript().enter().key('i').line("90").text("qn"));
  EXPECT_EQ(run.status, 101);
  std::vector<std::uint8_t> expected = encode_days(days);
  expected.push_back(expected[90 * DayRecord::size]);  // the newest day's first byte, copied
  EXPECT_EQ(bbs().history_bytes(), expected);
  EXPECT_NE(bbs().log_text().find("Run-Time ERROR 101 Has Occurred"), std::string::npos);
  EXPECT_NE(bbs().log_text().find("Disk Write Error"), std::string::npos);
}

// 80 days leave 496 bytes free in the last page: the new record fits there without a block of
// its own, so I succeeds on a full disk.
TEST_F(SmallDisk, InsertSucceedsOnAFullDiskWhenTheLastPageHasRoom) {
  std::vector<DayRecord> days = sample_days(80);
  bbs().with_history(days);
  fill_disk();
  const RunResult run = run_editor(KeyScript().enter().key('i').line("79").text("qn"));
  EXPECT_EQ(run.status, 0);
  days.insert(days.begin(), empty_day());
  EXPECT_EQ(bbs().history(), days);
  EXPECT_EQ(bbs().history_bytes().size(), 81 * DayRecord::size);
}

// E writes its day back in place, into blocks the file already has: a full disk does not
// stop it.
TEST_F(SmallDisk, EditWritesBackOnAFullDisk) {
  std::vector<DayRecord> days = sample_days(91);
  bbs().with_history(days);
  fill_disk();
  KeyScript keys;
  keys.enter().key('e').line("45").line("01/02/03").line("1440");
  for (int field = 3; field <= 12; ++field) keys.enter();
  const RunResult run = run_editor(keys.text("qn"));
  EXPECT_EQ(run.status, 0);
  days[45].date.assign("01/02/03");
  days[45].active_minutes = 1440;
  EXPECT_EQ(bbs().history(), days);
  EXPECT_EQ(bbs().history_bytes().size(), 91 * DayRecord::size);
}

// Start-up opens HISTORY.DAT for reading and writing, which a read-only file system refuses:
// error 150 before anything is shown of the history, and nothing written but the log.
TEST_F(SmallDisk, ReadOnlyDataDirectoryEndsStartUpWith150) {
  bbs().with_history(sample_days(20));
  make_read_only();
  const std::vector<std::uint8_t> history = bbs().history_bytes();
  const std::vector<std::uint8_t> config = bbs().config_bytes();
  const RunResult run = run_editor(KeyScript().enter().text("qy"));
  EXPECT_EQ(run.status, 150);
  EXPECT_EQ(run.terminal->keys_left(), 3u) << "start-up should end before the start prompt";
  EXPECT_EQ(bbs().history_bytes(), history);
  EXPECT_EQ(bbs().config_bytes(), config);
  const std::string log = bbs().log_text();
  EXPECT_NE(log.find("Run-Time ERROR 150 Has Occurred"), std::string::npos);
  EXPECT_NE(log.find("Disk Is Write-Protected"), std::string::npos);
}

}  // namespace
}  // namespace tallix::test
