// The report as plain text for an 80-column terminal.
#pragma once

#include <ostream>

#include "render/report_data.hpp"

namespace tallix {

void write_text_report(std::ostream& out, const ReportData& report);

}  // namespace tallix
