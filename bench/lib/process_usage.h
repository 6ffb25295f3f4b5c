// The CPU time and peak memory of the whole benchmark run, for the in-process
// benchmarks to print under their ratios.
#pragma once

#include <sys/resource.h>

#include <cstdio>

namespace bench {

inline void PrintProcessUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu_s = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("whole run: cpu %.3f s (user + system), peak %.1f MB\n", cpu_s,
              static_cast<double>(usage.ru_maxrss) / 1024);
}

}  // namespace bench
