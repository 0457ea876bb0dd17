// The one table from operating-system errors to run-time error numbers.
#pragma once

#include <cstdint>

namespace tallix {

// A sync counts as the write it makes durable; a lock as the sharing check of an open.
enum class FileOperation { open, read, write, truncate, close, lock, other };

std::int16_t run_time_error_number(int os_error, FileOperation operation);

// A lock that failed because another open file holds one.
bool refuses_sharing(int os_error);

}  // namespace tallix
