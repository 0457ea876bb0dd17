// export: the history as rows for a spreadsheet or a script, one a day or one a period.
#pragma once

#include <ostream>

#include "render/row_writer.hpp"
#include "stats/day_source.hpp"
#include "stats/period_table.hpp"

namespace tallix {

struct ExportOptions {
  ExportFormat format = ExportFormat::csv;
  PeriodKind by = PeriodKind::day;  // day, month or year
};

void write_export(std::ostream& out, DaySource& days, const ExportOptions& options);

}  // namespace tallix
