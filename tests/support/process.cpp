#include "support/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace tallix::test {

namespace {

using Clock = std::chrono::steady_clock;

// The milliseconds left until `deadline`, between 0 and `most`.
int milliseconds_left(Process::Deadline deadline, int most) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long>(left, 0, most));
}

// The child's side of a standard stream: a pipe whose reading end is returned (-1 for none),
// /dev/null, or nothing. The writing ends go to `child_ends`, closed here once it has started.
int arrange(posix_spawn_file_actions_t& actions, Stream stream, int target,
            std::vector<int>& child_ends) {
  switch (stream) {
    case Stream::captured: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
      posix_spawn_file_actions_adddup2(&actions, ends[1], target);
      child_ends.push_back(ends[1]);
      return ends[0];
    }
    case Stream::discarded:
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
      return -1;
    case Stream::closed:
      posix_spawn_file_actions_addclose(&actions, target);
      return -1;
  }
  return -1;
}

std::vector<char*> environment_without(const std::vector<std::string>& unset) {
  std::vector<char*> kept;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const bool dropped = std::any_of(unset.begin(), unset.end(), [&](const std::string& name) {
      return std::strncmp(*variable, name.c_str(), name.size()) == 0 &&
             (*variable)[name.size()] == '=';
    });
    if (!dropped) kept.push_back(*variable);
  }
  kept.push_back(nullptr);
  return kept;
}

// Appends what `fd` has to `text`; false, with `fd` closed and -1, at its end.
bool take(int& fd, std::string& text) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  if (got < 0 && errno == EINTR) return true;
  close(fd);
  fd = -1;
  return false;
}

}  // namespace

Process::Process(const std::vector<std::string>& arguments, const ProcessSetup& setup) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (setup.input >= 0)
    posix_spawn_file_actions_adddup2(&actions, setup.input, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<int> child_ends;
  out_ = arrange(actions, setup.output, 1, child_ends);
  err_ = arrange(actions, setup.errors, 2, child_ends);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> environment = environment_without(setup.unset);
  const int spawned =
      posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  for (const int end : child_ends) close(end);
  if (spawned != 0) {
    for (const int end : {out_, err_})
      if (end >= 0) close(end);
    throw std::runtime_error("cannot start " + arguments.at(0) + ": " + std::strerror(spawned));
  }
}

Process::~Process() {
  if (!reaped_) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int end : {out_, err_})
    if (end >= 0) close(end);
}

// The program's end is seen without reaping it (WNOWAIT), so that its process group keeps its
// number while the processes left in it are killed. A captured stream may stay open after the
// end, held by such a process: the end is looked for at least every 10 ms meanwhile.
ProcessEnd Process::wait(Deadline deadline) {
  ProcessEnd end;
  auto ended = [this] {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
  };
  auto collect = [&](int timeout_ms) {
    pollfd streams[2];
    nfds_t count = 0;
    for (const int fd : {out_, err_})
      if (fd >= 0) streams[count++] = {fd, POLLIN, 0};
    if (poll(streams, count, timeout_ms) <= 0) return;
    for (nfds_t i = 0; i < count; ++i) {
      if (streams[i].revents == 0) continue;
      if (streams[i].fd == out_)
        take(out_, end.out);
      else
        take(err_, end.err);
    }
  };
  int pause_ms = 1;  // while no stream is open: the wait for the end, growing to 10 ms
  while (!ended()) {
    if (Clock::now() >= deadline) {
      end.timed_out = true;
      break;
    }
    const bool streaming = out_ >= 0 || err_ >= 0;
    collect(milliseconds_left(deadline, streaming ? 10 : pause_ms));
    if (!streaming) pause_ms = std::min(pause_ms * 2, 10);
  }
  kill(-pid_, SIGKILL);  // whatever it left running; the program itself at the deadline
  while (!end.timed_out && (out_ >= 0 || err_ >= 0)) {
    if (Clock::now() >= deadline) end.timed_out = true;
    collect(milliseconds_left(deadline, 10));
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  reaped_ = true;
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return end;
}

ProcessEnd run_process(const std::vector<std::string>& arguments, std::chrono::seconds timeout,
                       const ProcessSetup& setup) {
  Process process(arguments, setup);
  return process.wait(Clock::now() + timeout);
}

}  // namespace tallix::test
