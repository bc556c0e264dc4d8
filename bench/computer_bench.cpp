#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "campaign/computer/computer_month.h"
#include "campaign/world/world.h"
#include "engine/random.h"
#include "ratios.h"

namespace {

// The start tables with nobody's kingdom played, and kingdom 33 the vassal
// its bytes make it.
campaign::World ComputerWorld() {
  campaign::World w = campaign::StartWorld();
  w.PlayerKingdom = -1;
  w.KingdomTable[33].status = campaign::kStatusVassal;
  return w;
}

// One month of the forty computer turns with January's income and the
// month's end, on a world that starts again every ten years so that it
// stays as busy as the start.
void ComputerMonth(benchmark::State& state) {
  engine::SetRandomStateForTests(1997);
  campaign::World world = ComputerWorld();
  campaign::QuietTurnMap map;
  int months = 0;
  for (auto _ : state) {
    if (++months % 120 == 0) world = ComputerWorld();
    campaign::RunComputerMonth(world, map);
    benchmark::DoNotOptimize(world.ProvinceOwners[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ComputerMonth);

class CheckingMap final : public campaign::QuietTurnMap {
 public:
  explicit CheckingMap(const campaign::World& world) : world_(world) {}
  void AfterTurn(int) override {
    if (broken.empty()) broken = campaign::CheckWorldInvariants(world_);
  }
  std::string broken;

 private:
  const campaign::World& world_;
};

// The long soak: 10,000 months from the start tables, every invariant
// checked after every turn; the history is printed once.
void ComputerSoak(benchmark::State& state) {
  static bool told = false;
  for (auto _ : state) {
    engine::SetRandomStateForTests(20261219);
    campaign::World world = ComputerWorld();
    CheckingMap map(world);
    int month = 0;
    for (; month < 10000 && map.broken.empty(); ++month) campaign::RunComputerMonth(world, map);
    if (!map.broken.empty()) {
      state.SkipWithError(("month " + std::to_string(month) + ": " + map.broken).c_str());
      return;
    }
    if (!told) {
      std::fputs(campaign::DescribeHistory(world, map, month).c_str(), stdout);
      told = true;
    }
  }
}
BENCHMARK(ComputerSoak)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A computer month under 1 ms, shown against one full-screen copy too.
const AddRatios kComputerRatios = {
    {"a computer month of forty turns vs memcpy", "ComputerMonth", "Memcpy", 0},
    {"a computer month of forty turns", "ComputerMonth", nullptr, 1000},
    {"10,000 computer months, every invariant checked", "ComputerSoak", nullptr, 0},
};
