// The one way the tests start a program (POSIX): the built tallix, tmux and its watchdog, the
// validators, the browser, DOSBox, a session leader of a pseudo-terminal. Each runs in a session
// of its own (no controlling terminal, a process group of its own), is waited for by a deadline,
// and is ended with every process of its group when it ends or the deadline passes. Whether an
// outside program is there at all support/required_tool.hpp tells.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallix::test {

// What becomes of a standard stream of the program.
enum class Stream { captured, discarded, closed };

struct ProcessSetup {
  int input = -1;  // a descriptor for standard input; -1: /dev/null
  Stream output = Stream::captured;
  Stream errors = Stream::captured;
  std::vector<std::string> unset = {};  // environment variables the program does not get
};

struct ProcessEnd {
  int status = -1;  // 128 + the signal for a program a signal ended
  std::string out;
  std::string err;
  bool timed_out = false;
};

class Process {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // Starts `arguments[0]`, found on PATH; throws where it cannot be started.
  explicit Process(const std::vector<std::string>& arguments, const ProcessSetup& setup = {});
  // A program still running is killed with its group, and reaped.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }

  // Collects what the program prints until it has ended, then ends whatever it left running in
  // its group; at the deadline kills the group first. Once only.
  ProcessEnd wait(Deadline deadline);

 private:
  pid_t pid_ = -1;
  int out_ = -1;  // the reading ends of captured streams
  int err_ = -1;
  bool reaped_ = false;
};

// Starts the program and waits for it.
ProcessEnd run_process(const std::vector<std::string>& arguments, std::chrono::seconds timeout,
                       const ProcessSetup& setup = {});

}  // namespace tallix::test
