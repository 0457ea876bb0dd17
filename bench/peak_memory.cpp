// peak_memory PROGRAM [ARGS...]: runs PROGRAM with its standard output on /dev/null and prints
// the most memory it held resident, in KiB, or -1 where it failed. A process of its own, small,
// between the benchmark and the program: the peak Linux counts for a program includes what the
// process held that started it, and the benchmark itself holds more than the program measured.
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
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::puts("-1");
    return 1;
  }
  std::printf("%ld\n", usage.ru_maxrss);
  return 0;
}
