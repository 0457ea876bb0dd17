// The one table from operating-system errors to run-time error numbers.
#pragma once

#include <cstdint>

#include "runtime/source_place.hpp"

namespace tallix {

// A sync counts as the write it makes durable; a lock as the sharing check of an open.
enum class FileOperation { open, read, write, truncate, close, lock, other };

// `system_error` in the numbering of last_system_error().
std::int16_t run_time_error_number(int system_error, FileOperation operation);

// Ends the run with the run-time error of the last system error for `operation`, raised at
// `where`.
[[noreturn]] void fail_file_operation(FileOperation operation, SourcePlace where);

// A lock that failed because another open file holds one.
bool refuses_sharing(int system_error);

}  // namespace tallix
