// The handler that reports every end of the program but quit, on the console and in
// ERRORS.LOG.
#pragma once

#include "console/console.hpp"
#include "runtime/termination.hpp"
#include "sys/clock.hpp"
#include "sys/file_system.hpp"

namespace tallix {

ExitHandlerProc make_exit_handler(Console& console, FileSystem& files, Clock& clock);

}  // namespace tallix
