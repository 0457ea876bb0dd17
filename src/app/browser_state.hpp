// The counters that tie the screen to record positions in HISTORY.DAT.
#pragma once

#include <cstdint>

namespace tallix {

// Invariant after every step of the page browser: current_index + days_back_counter =
// record_count. The 16-bit fields wrap as 16-bit values do.
struct BrowserState {
  std::int16_t record_count = 0;
  std::int16_t current_index = 0;
  std::int16_t days_back_counter = 0;
  std::int16_t rows_on_page = 0;
  std::int16_t page_top = 0;
  bool edit_pending = false;
  std::uint8_t command_key = 0;
};

// The low 16 bits of a value, as a signed 16-bit number.
constexpr std::int16_t low16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace tallix
