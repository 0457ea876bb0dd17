/*
 * Checks the conversion between raw record bytes and their fields, and the sums taken over a
 * history. Byte patterns that count upwards are decoded, changed and encoded again, so a wrong
 * offset, a swapped byte order or a lost byte shows up in the comparison. The history totals are
 * tested with the largest counters on the largest number of days, where their 32-bit fields come
 * closest to overflow.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "data/config_record.hpp"
#include "data/day_record.hpp"
#include "data/history_totals.hpp"
#include "data/little_endian.hpp"
#include "files/bbs_files.hpp"
#include "support/expected_files.hpp"

namespace tallix {
namespace {

// The values count up from start and wrap from 255 to 0.
DayRecord::Bytes counting_bytes(std::uint8_t start) {
  DayRecord::Bytes bytes;
  std::iota(bytes.begin(), bytes.end(), start);
  return bytes;
}

TEST(DayRecord, DecodesEveryFieldLittleEndianAtItsOffset) {
  // Starting at 0, a byte's value is its offset, so callers, read as 0x1615, comes from bytes 0x15
  // and 0x16 with the low byte first.
  const DayRecord day = decode_day(counting_bytes(0));
  EXPECT_EQ(day.date.length, 0);
  EXPECT_EQ(day.date.chars[0], 1);
  EXPECT_EQ(day.date.chars[7], 8);
  EXPECT_EQ(day.extra_counts[0], 0x0A09);
  EXPECT_EQ(day.extra_counts[4], 0x1211);
  EXPECT_EQ(day.active_minutes, 0x1413);
  EXPECT_EQ(day.callers, 0x1615);
  EXPECT_EQ(day.new_users, 0x1817);
  EXPECT_EQ(day.public_posts, 0x1A19);
  EXPECT_EQ(day.private_posts, 0x1C1B);
  EXPECT_EQ(day.feedback, 0x1E1D);
  EXPECT_EQ(day.errors, 0x201F);
  EXPECT_EQ(day.uploads, 0x2221);
  EXPECT_EQ(day.downloads, 0x2423);
  EXPECT_EQ(day.upload_kbytes, 0x28272625);
  EXPECT_EQ(day.download_kbytes, 0x2C2B2A29);
}

TEST(DayRecord, RoundTripKeepsEveryByte) {
  for (std::uint8_t start : {0, 100, 211, 255}) {
    const DayRecord::Bytes bytes = counting_bytes(start);
    EXPECT_EQ(encode(decode_day(bytes)), bytes) << int{start};
  }
  DayRecord::Bytes high{};
  high.fill(0xFF);
  const DayRecord day = decode_day(high);
  EXPECT_EQ(day.callers, 65535);
  // The K-byte fields are signed while the counters are not, so the same 0xFF bytes read as -1
  // here and as 65535 above.
  EXPECT_EQ(day.upload_kbytes, -1);
  EXPECT_EQ(encode(day), high);
}

TEST(ShortDate, ShowsAtMostEightCharactersAndKeepsTheRest) {
  DayRecord::Bytes bytes = counting_bytes('A');
  bytes[0] = 200;  // a length byte beyond the field
  DayRecord day = decode_day(bytes);
  EXPECT_EQ(day.date.text(), "BCDEFGHI");
  EXPECT_EQ(encode(day), bytes);

  bytes[0] = 3;
  day = decode_day(bytes);
  EXPECT_EQ(day.date.text(), "BCD");
  // Only the length and the first six characters are written; chars[6] still holds byte 7 of the
  // record, 'A' + 7 = 'H'.
  day.date.assign("1/2/96");
  EXPECT_EQ(day.date.text(), "1/2/96");
  EXPECT_EQ(day.date.chars[6], 'H');  // past the new length, as it was
  day.date.assign("123456789");
  EXPECT_EQ(day.date.text(), "12345678");
}

TEST(DayRecord, EmptyDayIsFullyDefined) {
  DayRecord::Bytes expected{};
  const std::string date = "00/00/00";
  expected[0] = 8;
  std::copy(date.begin(), date.end(), expected.begin() + 1);
  EXPECT_EQ(encode(empty_day()), expected);
}

TEST(ConfigRecord, DataPathKeepsFortyCharacters) {
  ConfigRecord config;
  config.store_data_path("C:\\RG\\DATA\\");
  EXPECT_EQ(config.data_path(), "C:\\RG\\DATA\\");
  config.store_data_path(std::string(50, 'p'));
  EXPECT_EQ(config.data_path(), std::string(40, 'p'));
  config.store_data_path("");
  EXPECT_EQ(config.data_path(), "");
}

TEST(ConfigRecord, TotalsTouchOnlyTheirBytes) {
  ConfigRecord config;
  std::iota(config.bytes.begin(), config.bytes.end(), std::uint8_t{0});
  const ConfigRecord before = config;
  config.store_totals({131070, 2, 70000, -5, 400, 0x01020304});
  // The first total, the callers, is stored twice, here and at 6365. It is 2 x 65535, too large
  // for 16 bits, so a field of that width would lose its top.
  EXPECT_EQ(get_i32(config.bytes, 5902), 131070);
  EXPECT_EQ(get_u16(config.bytes, 6363), 2);
  EXPECT_EQ(get_i32(config.bytes, 6365), 131070);
  EXPECT_EQ(get_i32(config.bytes, 6369), 70000);
  EXPECT_EQ(get_i32(config.bytes, 6373), -5);
  EXPECT_EQ(get_i32(config.bytes, 6377), 400);
  EXPECT_EQ(get_i32(config.bytes, 6381), 0x01020304);
  for (std::size_t i = 0; i < ConfigRecord::size; ++i) {
    if (!test::is_total_byte(i)) {
      ASSERT_EQ(config.bytes[i], before.bytes[i]) << i;
    }
  }
}

// Each counter that Q with Y totals at its largest on every day of a full history: every sum
// still fits its 32-bit field. A day more and the history has no totals, however many follow.
TEST(HistoryTotals, AFullHistoryOfTheLargestCountersFitsAndADayMoreHasNone) {
  DayRecord day;
  // Five different values, so two counters exchanged in the sums would be noticed.
  day.active_minutes = 65535;
  day.callers = 65534;
  day.public_posts = 65533;
  day.downloads = 65532;
  day.uploads = 65531;
  day.new_users = day.private_posts = day.feedback = day.errors = 65535;  // not totalled
  HistoryTotals sum;
  EXPECT_EQ(sum.totals(), Totals{});
  for (int i = 0; i < most_days; ++i) sum.add(day);
  const std::int32_t days = most_days;
  EXPECT_EQ(sum.totals(), (Totals{65534 * days, most_days, 65535 * days, 65533 * days, 65532 * days,
                                  65531 * days}));
  // The first of these days already goes past the limit; the rest show that the totals do not come
  // back.
  for (int i = 0; i <= most_days; ++i) sum.add(day);
  EXPECT_EQ(sum.totals(), std::nullopt);
}

}  // namespace
}  // namespace tallix
