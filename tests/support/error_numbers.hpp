// The run-time error number a system error must end a run with, by the operation it fails: the
// tests' own reading of the numbers, written apart from the program's table. The unit tests hold
// the program's table against it; the fault walks take their expectations from it.
#pragma once

#include <span>

#include "sys/os_error.hpp"

namespace tallix::test {

struct ErrorNumbers {
  int system_error;
  int open, read, write, truncate, close, lock, other;
};

// On POSIX errno's codes, and last a code of no row of its own (0); on Windows the codes the
// tests bring about (support/system_errors.hpp), whose own table has a test of its own.
std::span<const ErrorNumbers> error_number_table();

// The number of `system_error` failing `operation`; -1 where the table has no row for it.
int expected_error_number(int system_error, FileOperation operation);

}  // namespace tallix::test
