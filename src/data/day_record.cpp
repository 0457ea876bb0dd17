/*
 * Turns a day into its 45 stored bytes and back, and reads and sets the date's text. encode and
 * decode_day mirror each other: the date and the extra counts are moved by hand, the other numbers
 * through the offsets in day_fields. Nothing is checked or corrected on the way, so decoding bytes
 * and encoding them again gives the same bytes.
 */
#include "data/day_record.hpp"

#include <algorithm>

#include "data/day_fields.hpp"
#include "data/little_endian.hpp"

namespace tallix {

std::string ShortDate::text() const {
  // A stored length of 200 gives 8 here, which keeps the read inside chars.
  const std::size_t shown = std::min<std::size_t>(length, chars.size());
  return std::string(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(shown));
}

void ShortDate::assign(std::string_view value) {
  const std::size_t kept = std::min(value.size(), chars.size());
  // A plain loop: copy_n here makes GCC 12 for aarch64 at -O3 warn falsely of an overflow.
  for (std::size_t i = 0; i < kept; ++i) chars[i] = static_cast<std::uint8_t>(value[i]);
  length = static_cast<std::uint8_t>(kept);
}

DayRecord::Bytes encode(const DayRecord& record) {
  DayRecord::Bytes bytes{};
  bytes[0] = record.date.length;
  std::copy(record.date.chars.begin(), record.date.chars.end(), bytes.begin() + 1);
  for (std::size_t i = 0; i < record.extra_counts.size(); ++i)
    put_u16(bytes, extra_counts_offset + 2 * i, record.extra_counts[i]);
  // The date's entry matches neither test, so the bytes already placed for it stay.
  for (const DayField& field : day_fields) {
    if (field.type == FieldType::counter) put_u16(bytes, field.offset, record.*field.counter);
    if (field.type == FieldType::kbytes) put_i32(bytes, field.offset, record.*field.kbytes);
  }
  return bytes;
}

DayRecord decode_day(const DayRecord::Bytes& bytes) {
  DayRecord record;
  record.date.length = bytes[0];
  std::copy_n(bytes.begin() + 1, record.date.chars.size(), record.date.chars.begin());
  for (std::size_t i = 0; i < record.extra_counts.size(); ++i)
    record.extra_counts[i] = get_u16(bytes, extra_counts_offset + 2 * i);
  for (const DayField& field : day_fields) {
    if (field.type == FieldType::counter) record.*field.counter = get_u16(bytes, field.offset);
    if (field.type == FieldType::kbytes) record.*field.kbytes = get_i32(bytes, field.offset);
  }
  return record;
}

DayRecord empty_day() {
  DayRecord day;
  day.date.assign("00/00/00");
  return day;
}

}  // namespace tallix
