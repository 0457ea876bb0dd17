/*
 * Runs the command line for tests and gathers its status, standard output and standard error in a
 * CliRun. run_cli calls run_command_line inside the test process, with string streams for output
 * and a stub for the editor, so a test can hand in its own FileSystem. run_binary starts the
 * program at TALLIX_BINARY as a child instead, where descriptor 1 can really be closed, and reads
 * its output back from scratch files. fixture_days builds day records with ordinary, extreme and
 * malformed values.
 */
#include "cli_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cli/run_command_line.hpp"

namespace tallix::test {

CliRun run_cli(const std::vector<std::string>& args, FileSystem* files) {
  PlatformFileSystem real;
  std::ostringstream out, err;
  CliRun run;
  run.status = run_command_line(args, files ? *files : real, out, err, [&run] {
    run.editor_ran = true;
    return 0;
  });
  run.out = out.str();
  run.err = err.str();
  return run;
}

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

CliRun run_binary(const std::vector<std::string>& args, bool close_output) {
  // The process id keeps test processes apart; calls within one process share the path, so they
  // must not overlap.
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
  // The pointers lead into the strings of words, which must be complete by now and stay unchanged
  // until the spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, TALLIX_BINARY, &actions, &attributes, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " TALLIX_BINARY);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  int wait_status = 0;
  // The output files are whole only once the child has ended.
  waitpid(child, &wait_status, 0);

  CliRun run;
  // A child killed by signal 9 gives 137, as in a shell.
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (!close_output) run.out = slurp(out_path);
  run.err = slurp(err_path);
  std::filesystem::remove_all(scratch);
  return run;
}

std::vector<DayRecord> fixture_days() {
  auto day = [](std::string_view date, std::uint16_t minutes, std::uint16_t callers) {
    DayRecord record;
    record.date.assign(date);
    record.active_minutes = minutes;
    record.callers = callers;
    return record;
  };
  std::vector<DayRecord> days;
  DayRecord example = day("12/30/99", 1020, 37);  // the table's worked example
  example.new_users = 2;
  example.public_posts = 45;
  example.private_posts = 12;
  example.feedback = 1;
  example.uploads = 5;
  example.upload_kbytes = 2150;
  example.downloads = 48;
  example.download_kbytes = 18320;
  days.push_back(example);
  // 18 of 1440 minutes are 1.25 %, and 18 minutes over 4 callers are 4.5.
  days.push_back(day("12/31/99", 18, 4));  // halves: 1.25 % and 4.5 minutes round up
  // 65535 is the most that 16 unsigned bits hold, 2147483647 the most for 32 signed bits.
  DayRecord full = day("1/1/00", 65535, 65535);
  full.new_users = full.public_posts = full.private_posts = full.feedback = full.errors =
      full.uploads = full.downloads = 65535;
  full.upload_kbytes = 2147483647;
  full.download_kbytes = -5;
  days.push_back(full);
  // With no callers, minutes per caller has a zero divisor.
  DayRecord empty = day("", 100, 0);
  days.push_back(empty);
  DayRecord high = day("01/0\x84/00", 846, 2);  // 0x84 is a-umlaut on the PC
  days.push_back(high);
  // Commas and quotes in the date make its CSV field need quoting.
  days.push_back(day("01,\"2\",0", 0, 5));
  days.push_back(day("01/03/00", 378, 10));
  return days;
}

}  // namespace tallix::test
