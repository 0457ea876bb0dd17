#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "cli_run.hpp"

namespace tallix::test {

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

CliRun run_binary(const std::vector<std::string>& args, bool close_output) {
  const auto scratch =
      std::filesystem::temp_directory_path() / ("tallix-run-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  const std::string out_path = (scratch / "out").string(), err_path = (scratch / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (close_output)
    posix_spawn_file_actions_addclose(&actions, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no controlling terminal

  std::vector<std::string> words{TALLIX_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, TALLIX_BINARY, &actions, &attributes, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " TALLIX_BINARY);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  int wait_status = 0;
  waitpid(child, &wait_status, 0);

  CliRun run;
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (!close_output) run.out = slurp(out_path);
  run.err = slurp(err_path);
  std::filesystem::remove_all(scratch);
  return run;
}

}  // namespace tallix::test
