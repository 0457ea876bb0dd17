// The running totals that RENEGADE.DAT keeps over the whole history.
#pragma once

#include <cstdint>

namespace tallix {

struct Totals {
  std::int32_t calls = 0;  // written to both total_calls and totals_callers
  std::int16_t days = 0;
  std::int32_t active_minutes = 0;
  std::int32_t public_posts = 0;
  std::int32_t downloads = 0;
  std::int32_t uploads = 0;

  friend bool operator==(const Totals&, const Totals&) = default;
};

}  // namespace tallix
