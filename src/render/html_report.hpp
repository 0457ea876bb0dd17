// The report as one HTML5 page that needs nothing beside it: its styles inline, the chart as
// inline SVG, no script, and a Content-Security-Policy that lets it fetch nothing.
#pragma once

#include <ostream>

#include "render/report.hpp"
#include "render/report_data.hpp"

namespace tallix {

// `report` must hold its two charts.
void write_html_report(std::ostream& out, const ReportData& report, const PageOrigin& origin);

}  // namespace tallix
