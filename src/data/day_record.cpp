/*
 * Converts a DayRecord to its 45 stored bytes and back, field by field, so that padding in the
 * struct never reaches the file. The date fills bytes 0 to 8, and both directions share the
 * offsets and the counter table below, which keeps them inverse to each other.
 */
#include "data/day_record.hpp"

#include <algorithm>

#include "data/little_endian.hpp"

namespace tallix {

namespace {

// Offsets of the fields after the date.
constexpr std::size_t extra_counts_at = 9;
// Nine counters of two bytes fill 19 to 36, so the kilobyte fields start at 37.
constexpr std::size_t counters_at = 19;
constexpr std::size_t upload_kbytes_at = 37;
constexpr std::size_t download_kbytes_at = 41;

// The nine 16-bit counters in their stored order.
constexpr std::array<std::uint16_t DayRecord::*, 9> counter_fields{
    &DayRecord::active_minutes, &DayRecord::callers,       &DayRecord::new_users,
    &DayRecord::public_posts,   &DayRecord::private_posts, &DayRecord::feedback,
    &DayRecord::errors,         &DayRecord::uploads,       &DayRecord::downloads};

}  // namespace

std::string ShortDate::text() const {
  // The stored length may exceed 8; without this limit the copy would run past the array.
  const std::size_t shown = std::min<std::size_t>(length, chars.size());
  return std::string(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(shown));
}

void ShortDate::assign(std::string_view value) {
  const std::size_t kept = std::min(value.size(), chars.size());
  // A plain loop: copy_n here makes GCC 12 for aarch64 at -O3 warn falsely of an overflow.
  for (std::size_t i = 0; i < kept; ++i) chars[i] = static_cast<std::uint8_t>(value[i]);
  // Set from the characters kept, so a longer value gives 8, never more.
  length = static_cast<std::uint8_t>(kept);
}

DayRecord::Bytes encode(const DayRecord& record) {
  DayRecord::Bytes bytes{};
  bytes[0] = record.date.length;
  // All eight characters go out, whatever the length says, since those past it are part of the
  // stored bytes.
  std::copy(record.date.chars.begin(), record.date.chars.end(), bytes.begin() + 1);
  for (std::size_t i = 0; i < record.extra_counts.size(); ++i)
    put_u16(bytes, extra_counts_at + 2 * i, record.extra_counts[i]);
  // The table sets the place of each counter: public_posts, at index 3, lands at 19 + 6 = 25.
  // Reordering it would change the file format.
  for (std::size_t i = 0; i < counter_fields.size(); ++i)
    put_u16(bytes, counters_at + 2 * i, record.*counter_fields[i]);
  put_i32(bytes, upload_kbytes_at, record.upload_kbytes);
  put_i32(bytes, download_kbytes_at, record.download_kbytes);
  return bytes;
}

// Accepts any 45 bytes without checking them; encoding the result gives the same bytes again.
DayRecord decode_day(const DayRecord::Bytes& bytes) {
  DayRecord record;
  record.date.length = bytes[0];
  std::copy_n(bytes.begin() + 1, record.date.chars.size(), record.date.chars.begin());
  for (std::size_t i = 0; i < record.extra_counts.size(); ++i)
    record.extra_counts[i] = get_u16(bytes, extra_counts_at + 2 * i);
  for (std::size_t i = 0; i < counter_fields.size(); ++i)
    record.*counter_fields[i] = get_u16(bytes, counters_at + 2 * i);
  record.upload_kbytes = get_i32(bytes, upload_kbytes_at);
  record.download_kbytes = get_i32(bytes, download_kbytes_at);
  return record;
}

DayRecord empty_day() {
  DayRecord day;
  // Eight characters fill the whole date field, leaving none at its initial zero.
  day.date.assign("00/00/00");
  return day;
}

}  // namespace tallix
