// One day of statistics as HISTORY.DAT stores it: 45 bytes, little-endian, no gaps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallix {

// A length byte and 8 character bytes. The length byte is kept as stored, even above 8, and
// characters past the length are kept too, so an untouched date goes back byte for byte.
struct ShortDate {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 8> chars{};

  bool empty() const { return length == 0; }
  // The stored text, at most its first 8 characters.
  std::string text() const;
  // Stores up to the first 8 characters of `value`; characters past them are left as they were.
  void assign(std::string_view value);
  friend bool operator==(const ShortDate&, const ShortDate&) = default;
};

// The most days a history holds: RENEGADE.DAT counts them in 16 bits, as the editor does. It also
// keeps every total of a history inside its 32-bit field.
inline constexpr std::int16_t most_days = 32767;

struct DayRecord {
  static constexpr std::size_t size = 45;
  using Bytes = std::array<std::uint8_t, size>;

  ShortDate date;
  std::array<std::uint16_t, 5> extra_counts{};
  std::uint16_t active_minutes = 0;
  std::uint16_t callers = 0;
  std::uint16_t new_users = 0;
  std::uint16_t public_posts = 0;
  std::uint16_t private_posts = 0;
  std::uint16_t feedback = 0;
  std::uint16_t errors = 0;
  std::uint16_t uploads = 0;
  std::uint16_t downloads = 0;
  std::int32_t upload_kbytes = 0;
  std::int32_t download_kbytes = 0;

  friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

DayRecord::Bytes encode(const DayRecord& record);
DayRecord decode_day(const DayRecord::Bytes& bytes);

// The day that insert writes: date "00/00/00", every counter 0, all 45 bytes defined.
DayRecord empty_day();

}  // namespace tallix
