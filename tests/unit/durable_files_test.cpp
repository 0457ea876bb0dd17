// The pieces of durability and sharing: the intent record of D and I, torn or whole, the
// result it stands for, the lock between two opens, and the lock's error number.
#include <gtest/gtest.h>

#include <cerrno>

#include "data/day_record.hpp"
#include "data/history_intent.hpp"
#include "exitlog/report_text.hpp"
#include "support/bbs_directory.hpp"
#include "sys/file_system.hpp"
#include "sys/os_error.hpp"
#include "sys/system_error.hpp"

namespace tallix {
namespace {

using test::encode_days;
using test::sample_days;

// Both ranges in a comparison should come from one history: records(2, 4) and records(3, 3) each
// encode six days and then drop the leading ones. A record is 45 bytes, so records(2, 4) skips 90
// bytes and returns the remaining 180.
std::vector<std::uint8_t> records(int first, int count) {
  const std::vector<std::uint8_t> all = encode_days(sample_days(first + count));
  return {all.begin() + first * 45, all.end()};
}

TEST(HistoryIntent, AWholeRecordReadsBackAndATornOrAlteredOneNever) {
  // The intents cover a deletion with a tail, an insertion at the end with none, and an insertion
  // at day 0 that carries the whole history. The tail runs from the chosen day to the old count,
  // so day 2 of 6 brings four records.
  for (const HistoryIntent& intent :
       {HistoryIntent{HistoryCommand::delete_day, 2, 6, records(2, 4)},
        HistoryIntent{HistoryCommand::insert_day, 6, 6, {}},
        HistoryIntent{HistoryCommand::insert_day, 0, 3, records(0, 3)}}) {
    const std::vector<std::uint8_t> bytes = encode_intent(intent);
    // An intent without a tail still takes 28 bytes; the four-record deletion takes 28 + 180 =
    // 208.
    ASSERT_EQ(bytes.size(), 28 + intent.tail.size());
    EXPECT_EQ(decode_intent(bytes), intent);
    // The cuts start at zero bytes and stop one short of the whole, so an empty record is refused
    // too.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
      EXPECT_FALSE(decode_intent(std::span(bytes).first(cut))) << "torn at " << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      std::vector<std::uint8_t> altered = bytes;
      // One flipped bit in any byte, tail included, must be enough to refuse the record.
      altered[at] ^= 0x10;
      EXPECT_FALSE(decode_intent(altered)) << "byte " << at;
    }
    // The length must match exactly: an intact record followed by one extra byte is refused.
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decode_intent(longer));
  }
}

TEST(HistoryIntent, StandsForTheRecordsTheCommandLeaves) {
  const HistoryIntent deletion{HistoryCommand::delete_day, 2, 6, records(2, 4)};
  EXPECT_EQ(tail_after(deletion), records(3, 3));
  EXPECT_EQ(count_after(deletion), 5u);
  const HistoryIntent insertion{HistoryCommand::insert_day, 4, 6, records(4, 2)};
  const DayRecord::Bytes empty = encode(empty_day());
  std::vector<std::uint8_t> expected(empty.begin(), empty.end());
  const std::vector<std::uint8_t> moved = records(4, 2);
  expected.insert(expected.end(), moved.begin(), moved.end());
  EXPECT_EQ(tail_after(insertion), expected);
  EXPECT_EQ(count_after(insertion), 7u);
}

#ifndef _WIN32  // the POSIX codes; the Windows table has a test of its own
TEST(OsError, ALockHeldElsewhereIsASharingViolation) {
  EXPECT_TRUE(refuses_sharing(EAGAIN));
  EXPECT_TRUE(refuses_sharing(EACCES));
  EXPECT_FALSE(refuses_sharing(ENOLCK));
  EXPECT_FALSE(refuses_sharing(EINVAL));
  EXPECT_EQ(ErrorText(32), "DOS ERROR :32");
}
#endif

// Even within one process, as two runs in one test process are: the lock is the open file's.
TEST(PlatformFileSystem, ASecondOpenOfALockedFileIsRefusedUntilTheFirstCloses) {
  test::BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(3));
  PlatformFileSystem files;
  const int first = files.open("DATA/HISTORY.DAT", OpenMode::read_write);
  // The detour through the parent directory reaches the same file by another spelling, so the lock
  // cannot depend on the path text.
  const int second = files.open("DATA/../DATA/HISTORY.DAT", OpenMode::read_write);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_EQ(files.lock(first), 0);
  EXPECT_EQ(files.lock(second), -1);
  EXPECT_TRUE(refuses_sharing(last_system_error())) << last_system_error();
  EXPECT_EQ(files.fsync(first), 0);
  EXPECT_EQ(files.sync_directory_entry("DATA/HISTORY.DAT"), 0);
  EXPECT_EQ(files.close(first), 0);
  // The second descriptor, refused before, gets the lock without being reopened once the first is
  // closed.
  EXPECT_EQ(files.lock(second), 0);
  EXPECT_EQ(files.close(second), 0);
}

}  // namespace
}  // namespace tallix
