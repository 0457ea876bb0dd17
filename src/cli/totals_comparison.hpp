// The totals in RENEGADE.DAT beside what Q with Y would write for the history.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/config_record.hpp"

namespace tallix {

struct TotalField {
  std::string_view name;  // as the field is called in RENEGADE.DAT
  std::int64_t stored;
  std::int64_t history;
  bool differs() const { return stored != history; }
};

// The seven fields that Q with Y writes, in their order in the file.
std::array<TotalField, 7> compare_totals(const ConfigRecord& config, const Totals& history);

}  // namespace tallix
