/*
 * Adds a day's figures to its period's map entry, which starts at zero when new.
 */
#include "cli/chart_table.hpp"

namespace tallix {

void ChartTable::add(const DayRecord& day, const CalendarDate& date) {
  ChartFigures& figures = periods_[day_number(period_start(date, kind_))];
  figures.callers += day.callers;
  figures.active_minutes += day.active_minutes;
}

}  // namespace tallix
