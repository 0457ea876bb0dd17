#include "tty/signal_watch.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tallix {

namespace {

volatile std::sig_atomic_t break_flag = 0;
volatile std::sig_atomic_t resize_flag = 0;
volatile std::sig_atomic_t suspend_flag = 0;
volatile std::sig_atomic_t continued_flag = 0;
int wake_write_end = -1;

extern "C" void note_signal(int number) {
  const int saved_errno = errno;
  if (number == SIGWINCH)
    resize_flag = 1;
  else if (number == SIGTSTP)
    suspend_flag = 1;
  else if (number == SIGCONT)
    continued_flag = 1;
  else
    break_flag = 1;
  const char byte = 0;
  if (write(wake_write_end, &byte, 1) < 0) {
    // A full pipe already wakes the wait.
  }
  errno = saved_errno;
}

// One end of the signal pipe: closed across exec, never blocking. (pipe2 would set both at
// once, but macOS lacks it.)
bool set_pipe_flags(int fd) {
  const int status = fcntl(fd, F_GETFL);
  return status != -1 && fcntl(fd, F_SETFL, status | O_NONBLOCK) == 0 &&
         fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

bool take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

SignalWatch::SignalWatch() {
  int ends[2];
  if (pipe(ends) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make the signal pipe");
  if (!set_pipe_flags(ends[0]) || !set_pipe_flags(ends[1])) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    throw std::system_error(error, std::generic_category(), "cannot make the signal pipe");
  }
  read_end_ = ends[0];
  wake_write_end = ends[1];
  break_flag = 0;
  resize_flag = 0;
  suspend_flag = 0;
  continued_flag = 0;

  ours_.sa_handler = note_signal;
  sigemptyset(&ours_.sa_mask);
  // File operations elsewhere in the program go on after a signal instead of failing.
  ours_.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(watched); ++i) sigaction(watched[i], &ours_, &previous_[i]);
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < std::size(watched); ++i)
    sigaction(watched[i], &previous_[i], nullptr);
  close(wake_write_end);
  close(read_end_);
  wake_write_end = -1;
}

void SignalWatch::drain() const {
  char bytes[64];
  while (read(read_end_, bytes, sizeof bytes) > 0) {
  }
}

bool SignalWatch::break_raised() const {
  return break_flag != 0;
}
bool SignalWatch::take_break() {
  return take(break_flag);
}
bool SignalWatch::take_resize() {
  return take(resize_flag);
}
bool SignalWatch::take_suspend() {
  return take(suspend_flag);
}
bool SignalWatch::take_continued() {
  return take(continued_flag);
}

// In a process group that no shell controls the system discards the stop, and this returns at
// once.
void SignalWatch::stop_process() {
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours_, nullptr);
}

}  // namespace tallix
