// Record 0 of RENEGADE.DAT: 9471 bytes, kept whole; only the data path is read and only the
// totals are written, so every other byte goes back exactly as read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/totals.hpp"

namespace tallix {

struct ConfigRecord {
  static constexpr std::size_t size = 9471;
  static constexpr std::size_t data_path_kept = 40;
  using Bytes = std::array<std::uint8_t, size>;

  Bytes bytes{};

  // The data directory as stored, at most its first 40 characters.
  std::string data_path() const;
  // Stores a data path as the BBS's set-up writes it (at most 255 characters).
  void store_data_path(std::string_view path);
  // The totals as stored; `calls` is read from total_calls.
  Totals totals() const;
  // totals_callers as stored, which store_totals sets to the same value as total_calls.
  std::int32_t totals_callers() const;
  void store_totals(const Totals& totals);
};

}  // namespace tallix
