// Waiting for a process of the program under test to end, by a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>

namespace tallix::test {

// The milliseconds left until `deadline` for poll(), at least 0.
int left_until(std::chrono::steady_clock::time_point deadline);

// Sleeps until the process has ended (gone, or a zombie: its files and their locks are released
// either way); false at the deadline.
bool ended_by(pid_t pid, std::chrono::steady_clock::time_point deadline);

}  // namespace tallix::test
