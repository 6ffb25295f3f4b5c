// run_measured RUNS OUT COMMAND [ARG...]
// Runs COMMAND RUNS times, its standard output into the file OUT (made anew
// for each run) and its standard error into /dev/null, and prints one line:
//   CPU_SECONDS WALL_SECONDS PEAK_KB EXIT_STATUS
// the least CPU time (user + system, from the kernel's accounting of the
// finished process), the least wall time, the largest peak resident memory,
// and the exit status of the last run. The benchmark scripts compare whole
// processes with it: ours and the peer measured the same way.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_measured RUNS OUT COMMAND [ARG...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* out = argv[2];
  double best_cpu = -1, best_wall = -1;
  long peak_kb = 0;
  int status = 0;
  for (int i = 0; i < (runs > 0 ? runs : 1); ++i) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
      const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null = open("/dev/null", O_WRONLY);
      if (fd < 0 || null < 0) _exit(127);
      dup2(fd, 1);
      dup2(null, 2);
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    int wait_status = 0;
    rusage usage{};
    if (wait4(child, &wait_status, 0, &usage) < 0) return 1;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (best_cpu < 0 || cpu < best_cpu) best_cpu = cpu;
    if (best_wall < 0 || wall < best_wall) best_wall = wall;
    if (usage.ru_maxrss > peak_kb) peak_kb = usage.ru_maxrss;
    status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  }
  std::printf("%.4f %.4f %ld %d\n", best_cpu, best_wall, peak_kb, status);
  return 0;
}
