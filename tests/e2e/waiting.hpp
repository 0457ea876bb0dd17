// Waiting by a deadline, for events the tests cannot be told of: a condition checked again and
// again, a process of the program under test that ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace tallix::test {

// How long a wait for the program or a terminal may take: far longer than any run needs on a
// machine whose every processor is busy.
inline constexpr std::chrono::seconds patience{60};

// The milliseconds left until `deadline` for poll(), at least 0.
int left_until(std::chrono::steady_clock::time_point deadline);

// Checks `ready` at once, then again and again at intervals growing from 1 to 20 ms, until it
// holds; false when the timeout passes first.
bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds timeout = patience);

// Sleeps until the process has ended (gone, or a zombie: its files and their locks are released
// either way); false at the deadline.
bool ended_by(pid_t pid, std::chrono::steady_clock::time_point deadline);

}  // namespace tallix::test
