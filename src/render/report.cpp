/*
 * Gathers the report in one pass over the days and hands the data straight to the text or page
 * writer; the page alone asks for the charts, which its writer requires.
 */
#include "render/report.hpp"

#include "render/html_report.hpp"
#include "render/report_data.hpp"
#include "render/text_report.hpp"

namespace tallix {

void write_report(std::ostream& out, DaySource& days, const ReportOptions& options) {
  write_text_report(out, gather_report(days, options.by, options.top, false));
}

void write_report_page(std::ostream& out, DaySource& days, const ReportOptions& options,
                       const PageOrigin& origin) {
  write_html_report(out, gather_report(days, options.by, options.top, true), origin);
}

}  // namespace tallix
