// The report as one HTML5 page that needs nothing beside it: its styles inline, the chart as
// inline SVG, no script, and a Content-Security-Policy that lets it fetch nothing.
#pragma once

#include <ostream>

#include "cli/report.hpp"
#include "cli/report_data.hpp"

namespace tallix {

// `report` must hold its two charts. The page names the history by its file name alone: a
// published page shows no folder of the machine it was made on.
void write_html_report(std::ostream& out, const ReportData& report, const PageOrigin& origin);

}  // namespace tallix
