// dayview_bench DIR MM DD [REPEATS]
// Composes the births view of one day from the chronicle in DIR, first once to
// bring the index pages into the cache, then REPEATS times, and prints the CPU
// time of one composition. bench/dayview/run.sh sets it beside the `calendar`
// program listing the same day from a file with the same entries.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "browser/chronicle_day_source.h"
#include "browser/compose_view.h"
#include "store/chronicle_sets.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: dayview_bench DIR MM DD [REPEATS]\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';
  const int month = std::atoi(argv[2]), day = std::atoi(argv[3]);
  const int repeats = argc > 4 ? std::atoi(argv[4]) : 2000;
  if (!store::ChronicleStart()) return 1;
  store::ChronicleFiles files;
  if (!files.OpenForBrowser(dir)) {
    std::fprintf(stderr, "dayview_bench: cannot open the chronicle in %s\n", dir.c_str());
    return 1;
  }
  browser::ChronicleDaySource source(files, dir);
  browser::ComposeSettings settings;
  settings.categories.fill(true);
  settings.colours = {0, 4};
  browser::LineList list;
  const core::PackedDate date = core::PackedDate::Of(2000, month, day);
  browser::ComposeView(list, browser::kBirthsView, date, settings, source);  // warm the cache
  const std::clock_t start = std::clock();
  for (int i = 0; i < repeats; ++i)
    browser::ComposeView(list, browser::kBirthsView, date, settings, source);
  const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / repeats;
  std::printf("compose_ms %.4f lines %d\n", cpu_ms, list.count());
  files.Close();
  store::ChronicleStop();
  return 0;
}
