/*
 * Builds and checks the byte form of an intent record, and works out from it what the history
 * holds once the command is done. Decoding checks the size, magic and checksum before the fields,
 * then whether the fields agree with each other. The functions that compute the result rely on
 * that agreement.
 */
#include "data/history_intent.hpp"

#include <algorithm>
#include <array>

#include "data/little_endian.hpp"

namespace tallix {

namespace {

constexpr std::array<std::uint8_t, 8> magic{'T', 'L', 'X', 'I', 'N', 'T', 'N', '1'};

// The signed helper serves unsigned values too: the casts keep all 32 bits.
void put_u32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  put_i32(bytes, at, static_cast<std::int32_t>(value));
}

std::uint32_t get_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(get_i32(bytes, at));
}

// One entry for each byte value, computed at compile time for the reflected CRC-32 polynomial.
constexpr std::array<std::uint32_t, 256> crc_table = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// Takes and returns the running state without the final inversion, so that calls can be chained
// over separate spans.
std::uint32_t crc_update(std::uint32_t c, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) c = crc_table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c;
}

// CRC-32 of everything but the checksum field itself.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
  // Bytes 24 to 27 hold the checksum and are skipped, so the result is the same before and after
  // it is stored.
  const std::uint32_t c =
      crc_update(crc_update(0xFFFFFFFFu, bytes.first(24)), bytes.subspan(intent_header_size));
  return c ^ 0xFFFFFFFFu;
}

bool plausible(const HistoryIntent& intent) {
  // The index is tested before the subtraction below, which would wrap round if it exceeded the
  // count.
  if (intent.count > most_intent_records || intent.index > intent.count) return false;
  if (intent.tail.size() != std::size_t{intent.count - intent.index} * DayRecord::size)
    return false;
  // An insert may stand at index == count, after the last day, with an empty tail. A delete needs
  // a record there to remove.
  return intent.command == HistoryCommand::insert_day ||
         (intent.command == HistoryCommand::delete_day && intent.index < intent.count);
}

}  // namespace

std::vector<std::uint8_t> encode_intent(const HistoryIntent& intent) {
  // The vector starts zeroed, which leaves bytes 9 to 11 at the 0 that decode_intent demands.
  std::vector<std::uint8_t> bytes(intent_header_size + intent.tail.size());
  std::copy(magic.begin(), magic.end(), bytes.begin());
  bytes[8] = static_cast<std::uint8_t>(intent.command);
  put_u32(bytes, 12, intent.index);
  put_u32(bytes, 16, intent.count);
  put_u32(bytes, 20, static_cast<std::uint32_t>(intent.tail.size() / DayRecord::size));
  std::copy(intent.tail.begin(), intent.tail.end(), bytes.begin() + intent_header_size);
  // Comes last, since it covers the other header fields and the tail.
  put_u32(bytes, 24, checksum(bytes));
  return bytes;
}

std::optional<HistoryIntent> decode_intent(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < intent_header_size || !std::equal(magic.begin(), magic.end(), bytes.begin()))
    return std::nullopt;
  const std::uint32_t records = get_u32(bytes, 20);
  // The size must match exactly: two tail records need 28 + 90 = 118 bytes, and one byte more or
  // less is rejected.
  if (records > most_intent_records ||
      bytes.size() != intent_header_size + std::size_t{records} * DayRecord::size ||
      get_u32(bytes, 24) != checksum(bytes) || bytes[9] != 0 || bytes[10] != 0 || bytes[11] != 0)
    return std::nullopt;
  HistoryIntent intent;
  intent.command = static_cast<HistoryCommand>(bytes[8]);
  intent.index = get_u32(bytes, 12);
  intent.count = get_u32(bytes, 16);
  intent.tail.assign(bytes.begin() + intent_header_size, bytes.end());
  if (!plausible(intent)) return std::nullopt;
  return intent;
}

// With index 3 of 10 records the tail holds 7: a delete drops its first and returns 6, an insert
// puts an empty day in front and returns 8. A delete must have a non-empty tail, or the range
// would start past its end.
std::vector<std::uint8_t> tail_after(const HistoryIntent& intent) {
  if (intent.command == HistoryCommand::delete_day)
    return {intent.tail.begin() + DayRecord::size, intent.tail.end()};
  const DayRecord::Bytes empty = encode(empty_day());
  std::vector<std::uint8_t> tail(empty.begin(), empty.end());
  tail.insert(tail.end(), intent.tail.begin(), intent.tail.end());
  return tail;
}

// Matches tail_after: in that example 3 + 6 = 9 after a delete, 3 + 8 = 11 after an insert. A
// delete needs a count of at least 1, or the subtraction wraps.
std::uint32_t count_after(const HistoryIntent& intent) {
  return intent.command == HistoryCommand::delete_day ? intent.count - 1 : intent.count + 1;
}

}  // namespace tallix
