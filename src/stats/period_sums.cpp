/*
 * Keeps running totals, fed by single days or by sums already made, and works out both computed
 * columns from those totals, so a period's figures are not averages of daily ones.
 */
#include "stats/period_sums.hpp"

#include "table/computed_columns.hpp"

namespace tallix {

void PeriodSums::add(const DayRecord& day) {
  ++days;
  active_minutes += day.active_minutes;
  callers += day.callers;
  new_users += day.new_users;
  public_posts += day.public_posts;
  private_posts += day.private_posts;
  feedback += day.feedback;
  errors += day.errors;
  uploads += day.uploads;
  upload_kbytes += day.upload_kbytes;
  downloads += day.downloads;
  download_kbytes += day.download_kbytes;
}

// Adds the day count too, so that the percentage of merged sums is taken over the days of both.
void PeriodSums::add(const PeriodSums& other) {
  days += other.days;
  active_minutes += other.active_minutes;
  callers += other.callers;
  new_users += other.new_users;
  public_posts += other.public_posts;
  private_posts += other.private_posts;
  feedback += other.feedback;
  errors += other.errors;
  uploads += other.uploads;
  upload_kbytes += other.upload_kbytes;
  downloads += other.downloads;
  download_kbytes += other.download_kbytes;
}

std::string PeriodSums::active_percent() const {
  // An empty period never reaches the shared function; 720 minutes over 2 days are 720 of 2880,
  // 25.0.
  return days == 0 ? "0.0" : tallix::active_percent(active_minutes, days);
}

std::string PeriodSums::minutes_per_caller() const {
  return tallix::minutes_per_caller(active_minutes, callers);
}

}  // namespace tallix
