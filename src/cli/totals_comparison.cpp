/*
 * Pairs each stored total with the figure the history gives for it.
 */
#include "cli/totals_comparison.hpp"

namespace tallix {

std::array<TotalField, 7> compare_totals(const ConfigRecord& config, const Totals& history) {
  const Totals stored = config.totals();
  // The history's calls stand in two rows because two fields hold them; a record where only
  // totals_callers is off still counts as one that differs.
  return {{{"total_calls", stored.calls, history.calls},
           {"totals_days", stored.days, history.days},
           {"totals_callers", config.totals_callers(), history.calls},
           {"totals_active_minutes", stored.active_minutes, history.active_minutes},
           {"totals_public_posts", stored.public_posts, history.public_posts},
           {"totals_downloads", stored.downloads, history.downloads},
           {"totals_uploads", stored.uploads, history.uploads}}};
}

}  // namespace tallix
