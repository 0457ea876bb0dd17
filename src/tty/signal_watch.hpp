// The signals that reach a run from outside: the break (interrupt, terminate, hang-up, quit),
// a change of the terminal's size, the suspend character or SIGTSTP, and the continuation after
// a stop. The handlers only set a flag and wake the key wait through a pipe; the program acts
// on them at its own pace. One watch at a time.
#pragma once

#include <signal.h>

#include <csignal>
#include <iterator>

namespace tallix {

class SignalWatch {
 public:
  SignalWatch();  // throws std::system_error when the wake-up pipe cannot be made
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable after any of the signals; drain() empties it again.
  int wake_fd() const { return read_end_; }
  void drain() const;

  bool break_raised() const;
  bool take_break();
  bool take_resize();
  bool take_suspend();
  bool take_continued();

  // Stops the process as SIGTSTP would have; returns once it is continued.
  void stop_process();

 private:
  static constexpr int watched[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};

  struct sigaction ours_ = {};

  int read_end_ = -1;
  struct sigaction previous_[std::size(watched)] = {};
};

}  // namespace tallix
