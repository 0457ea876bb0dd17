// What Q with Y writes into RENEGADE.DAT for a history: its days summed one by one, oldest
// first, for the editor over its open history and for the commands over the file they read.
#pragma once

#include <optional>

#include "data/totals.hpp"
#include "stats/day_source.hpp"

namespace tallix {

// Nullopt, without reading the days, for more than most_days.
std::optional<Totals> quit_totals(DaySource& days);

}  // namespace tallix
