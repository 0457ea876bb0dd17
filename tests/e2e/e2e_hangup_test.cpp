// The terminal vanishes under the built program while it waits for a key, and no hang-up
// signal comes: the program runs on a pseudo-terminal whose session leader is another process
// (which takes the kernel's SIGHUP and ignores it), and the test closes the master side. The
// run must end as a break, with its report in ERRORS.LOG and exit status 255, neither hanging
// nor spinning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "e2e/waiting.hpp"
#include "support/bbs_directory.hpp"
#include "support/process.hpp"

namespace tallix::test {
namespace {

using std::chrono::steady_clock;

// The session leader, in a session of its own: opening the pseudo-terminal makes it the
// session's controlling terminal, which stays when the leader closes it again. The leader
// ignores the hang-up and runs the program as its child in the current directory (the program
// inherits the ignored hang-up, as it would from such a leader).
const char* const lead_session =
    "trap '' HUP; exec 3<>\"$1\"; exec 3>&-; "
    "TERM=xterm-256color \"$2\" </dev/null >standard.out 2>&1; exit $?";

// Reads what the program sends until `text` has come; false after the patience runs out.
bool wait_for_text(int master, const std::string& text) {
  std::string seen;
  const auto deadline = steady_clock::now() + patience;
  while (seen.find(text) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{master, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    char bytes[4096];
    const ssize_t got = read(master, bytes, sizeof bytes);
    if (got < 0 && errno == EIO) {  // no slave side open yet
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    if (got <= 0) return false;
    seen.append(bytes, static_cast<std::size_t>(got));
  }
  return true;
}

TEST(VanishedTerminal, WhileWaitingForAKeyEndsAsABreakWithItsLogEntry) {
  BbsDirectory bbs;
  bbs.with_config().with_history(sample_days(30));
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal_name = ptsname(master);
  const winsize size{25, 80, 0, 0};
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);

  Process leader({"/bin/sh", "-c", lead_session, "session-leader", terminal_name, TALLIX_BINARY});
  const bool prompted = wait_for_text(master, "days back");
  close(master);
  const ProcessEnd end = leader.wait(steady_clock::now() + patience);
  ASSERT_TRUE(prompted) << "the start prompt never came";
  ASSERT_FALSE(end.timed_out) << "the run did not end";
  ASSERT_EQ(end.status, 255) << "the run did not end as a break: " << end.err;
  const std::regex entry(
      "Date : [0-9]{1,2}/[0-9]{1,2}/[0-9]{4}\r\nProgram Termination\r\n255\r\n-{58}\r\n");
  EXPECT_TRUE(std::regex_match(bbs.log_text(), entry)) << bbs.log_text();
  EXPECT_EQ(BbsDirectory::read_text(bbs.root() / "standard.out"), "");
}

}  // namespace
}  // namespace tallix::test
