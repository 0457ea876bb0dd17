// One whole run of the program on the given platform, from start-up to the exit status.
#pragma once

#include <functional>
#include <string_view>

#include "console/terminal.hpp"
#include "dos/drive_map.hpp"
#include "sys/clock.hpp"
#include "sys/file_system.hpp"

namespace tallix {

// Returns the exit status. `standard_output` receives what the program prints on standard
// output (the default run-time error report), after the console's final screen is presented.
// `drives` maps the drives a data path may name.
int run_tallix(Terminal& terminal, FileSystem& files, Clock& clock,
               const std::function<void(std::string_view)>& standard_output,
               const DriveMap& drives = {});

}  // namespace tallix
