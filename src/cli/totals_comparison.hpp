// The totals in RENEGADE.DAT beside what Q with Y would write for the history.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/config_record.hpp"
#include "stats/day_source.hpp"

namespace tallix {

struct TotalField {
  std::string_view name;  // as the field is called in RENEGADE.DAT
  std::int64_t stored;
  std::int64_t history;
  bool differs() const { return stored != history; }
};

// The seven fields that Q with Y writes, in their order in the file.
std::array<TotalField, 7> compare_totals(const ConfigRecord& config, const Totals& history);

// Sums `days` exactly as Q with Y does; nullopt, without reading them, for more than most_days.
std::optional<Totals> quit_totals(DaySource& days);

}  // namespace tallix
