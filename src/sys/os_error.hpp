// The one table from operating-system errors to run-time error numbers.
#pragma once

#include <cstdint>

namespace tallix {

enum class FileOperation { open, read, write, truncate, close, other };

std::int16_t run_time_error_number(int os_error, FileOperation operation);

}  // namespace tallix
