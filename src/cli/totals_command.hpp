// totals: RENEGADE.DAT's totals beside the history's, and with --write the record Q with Y
// writes.
#pragma once

#include <ostream>

#include "cli/config_access.hpp"
#include "cli/history_reader.hpp"

namespace tallix {

// `config` is open for writing when `write` is set; only then, and only when a total differs,
// is record 0 rewritten.
void run_totals(std::ostream& out, ConfigAccess& config, HistoryReader& days, bool write);

}  // namespace tallix
