// The commands on a read-only mount: every one but totals --write works there, and the files
// stay byte for byte as they were.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <optional>

#include "private_mounts.hpp"
#include "support/bbs_directory.hpp"
#include "support/cli_run.hpp"

namespace tallix::test {
namespace {

// Builds the files in an ordinary folder, copies them onto a fresh tmpfs and only then makes it
// read-only. The test body runs with the mount as its working directory, so its relative paths
// lead there.
class ReadOnlyBbs : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string refused = enter_private_mounts();
    if (!refused.empty()) GTEST_SKIP() << "cannot mount a tmpfs for the test: " << refused;
    scratch_.emplace();
    root_ = scratch_->root() / "BBS";
    std::filesystem::create_directory(root_);
    if (mount("tallix-test", root_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs for the test: " << why_not("mount");
    // Set only once the mount exists: TearDown also runs after a skip in SetUp and must not
    // unmount what was never mounted.
    mounted_ = true;
    std::filesystem::current_path(root_);
    bbs_.emplace();  // its own folder; its files are copied onto the mount
    bbs_->with_config().with_history(fixture_days(), "partial");
    std::filesystem::copy(bbs_->root(), root_, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(root_);
    // Has to come after the copy, because from here on the mount refuses every write.
    ASSERT_EQ(mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << why_not("remount read-only");
  }

  void TearDown() override {
    if (!mounted_) return;
    // The working directory is process-wide, so it is moved off the mount before that goes away.
    // MNT_DETACH then takes the mount out of the tree even if something still uses it.
    std::filesystem::current_path(scratch_->root());
    umount2(root_.c_str(), MNT_DETACH);
  }

  // Members are destroyed in reverse order, so bbs_ goes before scratch_, whose folder holds the
  // mount point.
  std::optional<BbsDirectory> scratch_, bbs_;
  std::filesystem::path root_;
  bool mounted_ = false;
};

TEST_F(ReadOnlyBbs, EveryCommandButTotalsWriteWorksAndChangesNothing) {
  const auto config = BbsDirectory::read_file("RENEGADE.DAT");
  const auto history = BbsDirectory::read_file("DATA/HISTORY.DAT");
  // Each entry pairs the arguments with the exit status expected of them.
  const std::vector<std::pair<std::vector<std::string>, int>> commands = {
      {{"export"}, 0},
      {{"export", "--format", "json", "--by", "month"}, 0},
      {{"export", "--format", "jsonl", "--by", "year", "-o", "-"}, 0},
      {{"--history", "DATA/HISTORY.DAT", "export"}, 0},
      {{"check"}, 1},  // the partial record, the odd dates, the totals
      {{"totals"}, 0},
      {{"report"}, 0},
      {{"report", "--by", "year", "--top", "3"}, 0},
      {{"report", "--format", "html"}, 0},
      {{"report", "--format=html", "--by=year", "-o", "-"}, 0},
      {{"chart"}, 0},
      {{"chart", "--by", "week", "-o", "-"}, 0},
  };
  // The partial record is told of; check lists it among its findings instead.
  const std::string warning =
      "tallix: warning: DATA/HISTORY.DAT: ends in a cut record (7 bytes), which is left out; "
      "'tallix check' tells more\n";
  for (const auto& [args, status] : commands) {
    const CliRun run = run_binary(args);
    EXPECT_EQ(run.status, status) << args.front() << ": " << run.err;
    EXPECT_EQ(run.err, args.front() == "check" ? "" : warning) << args.front();
    EXPECT_FALSE(run.out.empty()) << args.front();
  }
  // Runs check from outside the mount, reaching it through -C. The working directory must be put
  // back afterwards, as the remaining checks use relative paths.
  const CliRun elsewhere = [&] {
    std::filesystem::current_path(scratch_->root());
    return run_binary({"-C", root_.string(), "check"});
  }();
  EXPECT_EQ(elsewhere.status, 1) << elsewhere.err;
  std::filesystem::current_path(root_);

  // A refused update of RENEGADE.DAT ends with 66, a refused -o file with 73; both messages name
  // the file and the system's reason.
  const CliRun write = run_binary({"totals", "--write"});
  EXPECT_EQ(write.status, 66);
  EXPECT_EQ(write.err, "tallix: RENEGADE.DAT: Read-only file system\n");
  EXPECT_EQ(write.out, "");
  for (const std::string command : {"export", "report"}) {
    const CliRun output = run_binary({command, "-o", "out.txt"});
    EXPECT_EQ(output.status, 73) << command;
    EXPECT_EQ(output.err, "tallix: out.txt: Read-only file system\n") << command;
  }

  EXPECT_EQ(BbsDirectory::read_file("RENEGADE.DAT"), config);
  EXPECT_EQ(BbsDirectory::read_file("DATA/HISTORY.DAT"), history);
  EXPECT_FALSE(std::filesystem::exists("ERRORS.LOG"));
  // The count covers the top level only: RENEGADE.DAT and DATA make 2, so a leftover out.txt or
  // temporary file beside them would make it 3.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

}  // namespace
}  // namespace tallix::test
