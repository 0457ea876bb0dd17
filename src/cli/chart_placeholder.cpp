// Stands in for the chart renderer until it lands.
#include "cli/chart.hpp"
#include "cli/exit_status.hpp"

namespace tallix {

void write_chart(std::ostream&, DaySource&, const ChartOptions&) {
  throw CommandFailure(70, "chart: not yet built");
}

}  // namespace tallix
