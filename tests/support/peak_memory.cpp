// peak_memory PROGRAM [ARGS...]: runs PROGRAM with its standard output on /dev/null, prints the
// most memory it held resident, in KiB, and ends with its status (128 + the signal that ended
// it), or prints -1 and ends with 127 where it could not be run. A process of its own, small,
// between the caller and the program: the peak Linux counts for a program includes what the
// process held that started it, and a benchmark or a test holds more than the program measured.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child ||
      (WIFEXITED(status) && WEXITSTATUS(status) == 127)) {
    std::puts("-1");
    return 127;
  }
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
