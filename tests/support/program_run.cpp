/*
 * Spawns a program with its output sent to files in a scratch directory, polls until it ends or
 * the deadline passes, then kills its process group and reads the files back. Files, unlike pipes,
 * need no reader while the program runs, so it cannot block on a full one.
 */
#include "support/program_run.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tallix::test {

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ToolRun run_tool(const std::vector<std::string>& arguments, std::chrono::seconds timeout,
                 bool close_output) {
  // The process id keeps test processes running side by side apart, the clock reading successive
  // runs within one.
  const auto scratch =
      std::filesystem::temp_directory_path() /
      ("tallix-tool-" + std::to_string(getpid()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(scratch);
  const std::string out_path = (scratch / "out").string(), err_path = (scratch / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // With descriptor 1 closed no `out` file is made, which is why it is not read back at the end.
  if (close_output)
    posix_spawn_file_actions_addclose(&actions, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // A session of its own: no controlling terminal, and a process group that a browser's
  // helpers end with.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawnp returns its error number. The scratch directory goes before the throw, as nothing
  // else would remove it.
  if (spawned != 0) {
    std::filesystem::remove_all(scratch);
    throw std::runtime_error("cannot start " + arguments[0]);
  }

  ToolRun run;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int wait_status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs.
  while (waitpid(child, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      run.timed_out = true;
      // The child leads its own session, so its id is also its group's and the negative id reaches
      // the whole group. The waitpid after it reaps the child and fills in wait_status.
      kill(-child, SIGKILL);
      waitpid(child, &wait_status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-child, SIGKILL);  // whatever the program left running
  // A program ended by SIGKILL (9) gives 137.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (!close_output) run.out = slurp(out_path);
  run.err = slurp(err_path);
  std::filesystem::remove_all(scratch);
  return run;
}

}  // namespace tallix::test
