/*
 * Picks single fields out of the raw bytes of record 0 and puts them back in place. The data path
 * is a length byte at offset 0 with its characters after it; the totals sit at fixed offsets
 * through the little-endian helpers.
 */
#include "data/config_record.hpp"

#include <algorithm>

#include "data/little_endian.hpp"

namespace tallix {

namespace {

// Stands apart from the other totals, which run without a gap from 6363: two bytes of days, then
// four for each of the rest.
constexpr std::size_t total_calls_at = 5902;
constexpr std::size_t totals_days_at = 6363;
constexpr std::size_t totals_callers_at = 6365;
constexpr std::size_t totals_active_minutes_at = 6369;
constexpr std::size_t totals_public_posts_at = 6373;
constexpr std::size_t totals_downloads_at = 6377;
constexpr std::size_t totals_uploads_at = 6381;

}  // namespace

std::string ConfigRecord::data_path() const {
  // The length byte can claim up to 255: a stored 60 yields 40 characters, a 0 an empty path.
  const std::size_t kept = std::min<std::size_t>(bytes[0], data_path_kept);
  return std::string(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(kept));
}

void ConfigRecord::store_data_path(std::string_view path) {
  // The length must fit one byte: 256 would be stored as 0. Bytes past a shorter new path keep
  // their old contents.
  const std::size_t kept = std::min<std::size_t>(path.size(), 255);
  bytes[0] = static_cast<std::uint8_t>(kept);
  std::copy_n(path.begin(), kept, bytes.begin() + 1);
}

Totals ConfigRecord::totals() const {
  Totals totals;
  totals.calls = get_i32(bytes, total_calls_at);
  // Stored bits are taken as signed, so FFFF hex reads as -1.
  totals.days = static_cast<std::int16_t>(get_u16(bytes, totals_days_at));
  totals.active_minutes = get_i32(bytes, totals_active_minutes_at);
  totals.public_posts = get_i32(bytes, totals_public_posts_at);
  totals.downloads = get_i32(bytes, totals_downloads_at);
  totals.uploads = get_i32(bytes, totals_uploads_at);
  return totals;
}

std::int32_t ConfigRecord::totals_callers() const {
  return get_i32(bytes, totals_callers_at);
}

void ConfigRecord::store_totals(const Totals& totals) {
  put_i32(bytes, total_calls_at, totals.calls);
  put_u16(bytes, totals_days_at, static_cast<std::uint16_t>(totals.days));
  // The callers field takes the same count as total_calls, which keeps the two equal.
  put_i32(bytes, totals_callers_at, totals.calls);
  put_i32(bytes, totals_active_minutes_at, totals.active_minutes);
  put_i32(bytes, totals_public_posts_at, totals.public_posts);
  put_i32(bytes, totals_downloads_at, totals.downloads);
  put_i32(bytes, totals_uploads_at, totals.uploads);
}

}  // namespace tallix
