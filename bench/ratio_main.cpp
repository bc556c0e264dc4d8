// Runs the benchmarks and then prints each pair's ratio measured in this run,
// so that a figure never depends on the machine it ran on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "ratios.h"

namespace {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      // Looked up by the function's name, without the run's options.
      const std::string name = r.benchmark_name();
      if (auto c = r.counters.find("cpu_percent"); c != r.counters.end())
        cpu_[name.substr(0, name.find('/'))] = c->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& Times() const { return times_; }
  const std::map<std::string, double>& CpuPercent() const { return cpu_; }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratios (reference time / our time; above 1 means ours is faster)\n");
  for (const RatioPair& p : Ratios()) {
    auto a = reporter.Times().find(p.ours), b = reporter.Times().find(p.reference);
    if (a == reporter.Times().end() || b == reporter.Times().end()) continue;
    if (p.goal > 0)
      std::printf("  %-50s %6.2f  (goal %.2f)\n", p.label, b->second / a->second, p.goal);
    else
      std::printf("  %-50s %6.2f\n", p.label, b->second / a->second);
  }
  std::printf("\nidle cost (CPU time of the process / wall time while the game waits)\n");
  for (const IdleCost& c : IdleCosts()) {
    auto a = reporter.CpuPercent().find(c.name);
    if (a == reporter.CpuPercent().end()) continue;
    if (c.goal_percent > 0)
      std::printf("  %-50s %5.2f%% of a core  (goal below %.0f%%)\n", c.label, a->second, c.goal_percent);
    else
      std::printf("  %-50s %5.2f%% of a core\n", c.label, a->second);
  }
  benchmark::Shutdown();
  return 0;
}
