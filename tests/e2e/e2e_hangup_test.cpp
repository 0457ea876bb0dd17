// The terminal vanishes under the built program while it waits for a key, and no hang-up
// signal comes: the program runs on a pseudo-terminal whose session leader is another process
// (which takes the kernel's SIGHUP and ignores it), and the test closes the master side. The
// run must end as a break, with its report in ERRORS.LOG and exit status 255, neither hanging
// nor spinning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "support/bbs_directory.hpp"

namespace tallix::test {
namespace {

using std::chrono::steady_clock;
constexpr auto patience = std::chrono::seconds(15);

// The session leader: takes the pseudo-terminal as its controlling terminal, ignores the
// hang-up, and runs the program as a child in the current directory.
[[noreturn]] void lead_session(int master, const char* terminal_name) {
  close(master);  // else the master side stays open here and never goes away
  setsid();
  signal(SIGHUP, SIG_IGN);
  const int terminal = open(terminal_name, O_RDWR);
  if (terminal < 0) _exit(120);
  const pid_t program = fork();
  if (program == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    const int output = open("standard.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(nothing, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    close(terminal);
    setenv("TERM", "xterm-256color", 1);
    execl(TALLIX_BINARY, TALLIX_BINARY, static_cast<char*>(nullptr));
    _exit(121);
  }
  close(terminal);
  int status = 0;
  if (program < 0 || waitpid(program, &status, 0) != program) _exit(122);
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 123);
}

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

// The exit status of `child`, or -1 when it has not ended within the patience (then killed
// with its whole process group).
int status_within_patience(pid_t child) {
  const auto deadline = steady_clock::now() + patience;
  while (steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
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

  const pid_t leader = fork();
  ASSERT_GE(leader, 0);
  if (leader == 0) lead_session(master, terminal_name.c_str());

  const bool prompted = wait_for_text(master, "days back");
  close(master);
  const int status = status_within_patience(leader);
  ASSERT_TRUE(prompted) << "the start prompt never came";
  ASSERT_EQ(status, 255) << "the run did not end as a break";
  const std::regex entry(
      "Date : [0-9]{1,2}/[0-9]{1,2}/[0-9]{4}\r\nProgram Termination\r\n255\r\n-{58}\r\n");
  EXPECT_TRUE(std::regex_match(bbs.log_text(), entry)) << bbs.log_text();
  EXPECT_EQ(BbsDirectory::read_text(bbs.root() / "standard.out"), "");
}

}  // namespace
}  // namespace tallix::test
