// Per-call cost of the day computations the browser does on every shown day:
// the moon phase and zodiac (two evaluations of a 13-term series) and the feast
// of the day. The peer is the bare floor of MoonDay's work — 26 sine calls —
// timed in the same run, so the ratio shows the overhead around the arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "core/moon.h"
#include "holidays/almanac.h"
#include "holidays/feasts.h"

namespace {

core::PackedDate DateFor(std::int64_t i) {
  return core::FromDayNumber(static_cast<core::DayNumber>(700000 + i % 100000));
}

void BM_MoonDay(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(core::MoonDay(DateFor(i++)));
}
BENCHMARK(BM_MoonDay);

void BM_TwentySixSines(benchmark::State& state) {
  double x = 0.1;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < 26; ++k) sum += std::sin(x + k * 0.37);
    benchmark::DoNotOptimize(sum);
    x += 1e-3;
  }
}
BENCHMARK(BM_TwentySixSines);

void BM_FeastOfTheDay(benchmark::State& state) {
  std::int64_t i = 0;
  holidays::YearAnchors anchors = holidays::YearAnchors::Of(1992);
  for (auto _ : state) {
    core::PackedDate date = core::FromDayNumber(static_cast<core::DayNumber>(727563 + i++ % 366));
    benchmark::DoNotOptimize(holidays::FeastOfTheDay(date, anchors, holidays::Country::kGermany,
                                                     holidays::Confession::kReformed));
  }
}
BENCHMARK(BM_FeastOfTheDay);

void BM_AlmanacWholeRange(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        holidays::AlmanacListing(holidays::kBrowserFirstDate, holidays::kBrowserLastDate,
                                 holidays::Country::kGermany, holidays::Confession::kReformed));
}
BENCHMARK(BM_AlmanacWholeRange)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) ns_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Nanoseconds(const std::string& name) const {
    auto it = ns_.find(name);
    return it == ns_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double moon = reporter.Nanoseconds("BM_MoonDay");
  double sines = reporter.Nanoseconds("BM_TwentySixSines");
  if (moon > 0 && sines > 0) std::printf("ratio MoonDay / 26 sines: %.2f\n", moon / sines);
  benchmark::Shutdown();
  return 0;
}
