/*
 * Ends the run with the number for the last system error, so call it before anything overwrites
 * that error.
 */
#include "sys/os_error.hpp"

#include "runtime/program_end.hpp"
#include "sys/system_error.hpp"

namespace tallix {

void fail_file_operation(FileOperation operation, SourcePlace where) {
  run_time_error(run_time_error_number(last_system_error(), operation), where);
}

}  // namespace tallix
