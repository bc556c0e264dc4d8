// Runs each pair of benchmarks several times, ours and its reference
// interleaved (in alternating order, so that drift of the machine's clock or
// caches falls on both), and prints the median ratio of each pair with the
// spread of the single runs, so that a figure never depends on the machine
// it ran on and one noisy run never decides a goal.
//
// Plain Google Benchmark flags (--benchmark_filter and so on) run the
// benchmarks once as usual instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ratios.h"

std::vector<RatioPair>& Ratios() {
  static std::vector<RatioPair> pairs;
  return pairs;
}

namespace {

class Recorder : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) {
        errors_[r.benchmark_name()] = r.error_message;
        continue;
      }
      // Real time per iteration in microseconds.
      last_[r.benchmark_name()] = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (auto c = r.counters.find("cpu_percent"); c != r.counters.end()) cpu_[r.benchmark_name()] = c->second.value;
    }
  }
  // Time of one run of the benchmark name, or a negative value if it failed.
  // A benchmark with a fixed number of iterations or timed by hand runs
  // under its name with "/iterations:N" or "/manual_time" added.
  double Measure(const std::string& name) {
    last_.clear();
    benchmark::RunSpecifiedBenchmarks(this, "^" + name + "(/iterations:[0-9]+)?(/manual_time)?$");
    return last_.empty() ? -1 : last_.begin()->second;
  }
  // The share of a core an idle benchmark reported; negative if it failed.
  double MeasureIdle(const std::string& name) {
    cpu_.clear();
    benchmark::RunSpecifiedBenchmarks(this, "^" + name + "/");
    return cpu_.empty() ? -1 : cpu_.begin()->second;
  }
  std::string Error(const std::string& name) const {
    for (const auto& [run, why] : errors_)
      if (run == name || run.rfind(name + "/", 0) == 0) return why;
    return "did not run";
  }

 private:
  std::map<std::string, double> last_;
  std::map<std::string, double> cpu_;
  std::map<std::string, std::string> errors_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

const char* Verdict(double goal, double lo, double median, double hi, bool higher_is_better) {
  if (goal <= 0) return "";
  const bool holds = higher_is_better ? median >= goal : median <= goal;
  const bool crosses = lo < goal && hi > goal;
  if (crosses) return holds ? "holds (spread crosses the goal)" : "FAILS (spread crosses the goal)";
  return holds ? "holds" : "FAILS";
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  int repetitions = 9;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
      repetitions = std::max(1, std::atoi(argv[i] + 14));
    else if (std::strncmp(argv[i], "--benchmark_", 12) == 0)
      plain = true;
  }
  // Short single runs, many of them: the median of several beats one long run.
  std::vector<char*> args(argv, argv + argc);
  std::string min_time = "--benchmark_min_time=0.05";
  bool has_min_time = false;
  for (char* a : args) has_min_time |= std::strncmp(a, "--benchmark_min_time", 20) == 0;
  if (!plain && !has_min_time) args.push_back(min_time.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (plain) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }

  Recorder rec;
  std::printf(
      "%d interleaved runs of each pair; ratio = reference time / our time (above 1: ours is faster); "
      "Nx: ours takes as long as N runs of its reference\n",
      repetitions);
  std::printf("%-58s %8s %17s  %-6s %s\n", "what", "median", "spread", "goal", "");
  int failed = 0;
  for (const RatioPair& p : Ratios()) {
    std::vector<double> values;
    bool ok = true;
    std::string why;
    for (int r = 0; r < repetitions && ok; ++r) {
      double ours = 0, ref = 1;
      // Alternate which of the two runs first.
      if (p.reference && r % 2) ref = rec.Measure(p.reference);
      ours = rec.Measure(p.ours);
      if (p.reference && !(r % 2)) ref = rec.Measure(p.reference);
      if (ours <= 0 || ref <= 0) {
        ok = false;
        why = rec.Error(ours <= 0 ? p.ours : p.reference);
        break;
      }
      values.push_back(!p.reference ? ours : p.in_references ? ours / ref : ref / ours);
    }
    if (!ok) {
      std::printf("%-58s skipped: %s\n", p.label, why.c_str());
      continue;
    }
    const double lo = *std::min_element(values.begin(), values.end());
    const double hi = *std::max_element(values.begin(), values.end());
    const double med = Median(values);
    const char* verdict = Verdict(p.goal, lo, med, hi, p.reference != nullptr && !p.in_references);
    if (std::strncmp(verdict, "FAILS", 5) == 0) ++failed;
    char goal[32] = "";
    if (p.goal > 0)
      std::snprintf(goal, sizeof goal, !p.reference ? "<=%.0fus" : p.in_references ? "<=%.0fx" : ">=%.2f", p.goal);
    if (p.in_references)
      std::printf("%-58s %7.0fx  [%5.0fx .. %5.0fx]  %-6s %s\n", p.label, med, lo, hi, goal, verdict);
    else if (p.reference)
      std::printf("%-58s %8.2f  [%6.2f .. %6.2f]  %-6s %s\n", p.label, med, lo, hi, goal, verdict);
    else if (hi < 10)
      std::printf("%-58s %6.1fus  [%5.1f .. %5.1fus]  %-6s %s\n", p.label, med, lo, hi, goal, verdict);
    else
      std::printf("%-58s %6.0fus  [%5.0f .. %5.0fus]  %-6s %s\n", p.label, med, lo, hi, goal, verdict);
    std::fflush(stdout);
  }
  std::printf("\nidle cost (CPU time of the process / wall time while the game waits)\n");
  for (const IdleCost& c : IdleCosts()) {
    const double percent = rec.MeasureIdle(c.name);
    if (percent < 0) {
      std::printf("%-58s skipped\n", c.label);
      continue;
    }
    const bool over = c.goal_percent > 0 && percent >= c.goal_percent;
    failed += over;
    if (c.goal_percent > 0)
      std::printf("%-58s %6.2f%% of a core  (goal below %.0f%%) %s\n", c.label, percent, c.goal_percent,
                  over ? "FAILS" : "holds");
    else
      std::printf("%-58s %6.2f%% of a core\n", c.label, percent);
    std::fflush(stdout);
  }
  std::printf("%d goal(s) not met\n", failed);
  benchmark::Shutdown();
  return failed ? 1 : 0;
}
