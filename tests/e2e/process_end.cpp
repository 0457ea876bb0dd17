/*
 * Waits on a pidfd, which poll() reports as readable once the process has terminated, so the
 * process need not be a child of the caller.
 */
#include "e2e/process_end.hpp"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tallix::test {

int left_until(std::chrono::steady_clock::time_point deadline) {
  // Rounded up: 0.4 ms left must not become 0, with which poll() would not wait at all.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long>(left.count(), 0));
}

// The system call itself: Debian 12's first <sys/pidfd.h> declares pidfd_open without C linkage.
bool ended_by(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  // ESRCH means that no such process exists any more; any other failure counts as not ended.
  if (process < 0) return errno == ESRCH;
  pollfd ready{process, POLLIN, 0};
  const bool ended = poll(&ready, 1, left_until(deadline)) == 1;
  close(process);
  return ended;
}

}  // namespace tallix::test
