/*
 * Bounds each wait by a steady-clock deadline, either sleeping between checks of a condition or
 * blocking in the kernel on a process.
 */
#include "e2e/waiting.hpp"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tallix::test {

// Rounds up, so 0.3 ms left gives 1 and poll() does not time out early; a negative result would
// make poll() wait forever.
int left_until(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long>(left.count(), 0));
}

bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (auto pause = 1ms;; pause = std::min(pause * 2, std::chrono::milliseconds(20))) {
    // Comes before the deadline check, so a condition met during the last sleep still counts.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

// The system call itself: Debian 12's first <sys/pidfd.h> declares pidfd_open without C linkage.
bool ended_by(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (process < 0) return errno == ESRCH;
  pollfd ready{process, POLLIN, 0};
  // A pidfd turns readable when its process ends; a timeout (0) or an error (-1) gives false.
  const bool ended = poll(&ready, 1, left_until(deadline)) == 1;
  close(process);
  return ended;
}

}  // namespace tallix::test
