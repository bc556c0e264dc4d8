#include <benchmark/benchmark.h>

#include <cstring>

#include "headless_game.h"
#include "ratios.h"

namespace {

// Both armies at full strength, every place filled, marching into each
// other so that every row pairs and fights.
void FillBothArmies(battle::BattleScene& b) {
  for (int r = 0; r < battle::kDepthRows; ++r) {
    for (int c = 0; c < battle::kRowPlaces; ++c) {
      battle::Soldier& a = b.soldiersA[r][c];
      battle::Soldier& s = b.soldiersB[r][c];
      a = {};
      s = {};
      a.direction = -1;
      s.direction = 1;
      a.x = -300 + 30 * c;
      s.x = 300 - 30 * c;
      a.y = s.y = b.rowY[r];
      a.state = s.state = battle::kSoldierAdvancing;
      a.stepX = -9;
      s.stepX = 9;
      a.attack = s.attack = a.guard = s.guard = 60;
      a.morale = s.morale = 50;
      a.row = s.row = r;
      a.partner = s.partner = -1;
      a.frame = c % 8;
      s.frame = (c + 3) % 8;
    }
    b.rowCountA[r] = b.rowCountB[r] = battle::kRowPlaces;
  }
}

// One melee frame of two full armies (30 rows of 66): stepping, pairing and
// fighting, drawing every soldier, the rain and the panel's counts, and the
// present. The armies are set back every 16 frames, outside the timing.
void FieldMeleeFrame(benchmark::State& state) {
  FieldBench bench(1);  // rain, so the weather is drawn too
  if (!bench.Ready()) {
    state.SkipWithError("no field battle media beside the benchmarks");
    return;
  }
  battle::BattleScene& b = bench.Enter(1980, 1980, 5, 5);
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 16 == 0) {
      state.PauseTiming();
      FillBothArmies(b);
      state.ResumeTiming();
    }
    bench.sys().Advance(25);
    b.MeleeFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FieldMeleeFrame)->Unit(benchmark::kMicrosecond);

// A whole battle on the headless clock, from entry to the result: frames
// per second of game frames, the entry's scroll included.
void FieldWholeBattle(benchmark::State& state) {
  FieldBench bench(1);  // rain, so the weather is drawn too
  if (!bench.Ready()) {
    state.SkipWithError("no field battle media beside the benchmarks");
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    battle::BattleScene& b = bench.Enter(900, 700, 0, 6);
    for (int k = 0; k < 20000 && b.phase != 4; ++k) {
      bench.sys().Advance(25);
      b.OnFrame();
      ++frames;
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(FieldWholeBattle)->Unit(benchmark::kMillisecond);

// A melee frame must take less than 1/20 of the 25 ms frame: 1250 us, about
// 72 full-screen memcpys on the machine the goal was set on (17 us each), so
// the ratio carries the goal to any machine.
const AddRatios kFieldRatios = {
    {"melee frame of two full armies vs memcpy", "FieldMeleeFrame", "Memcpy", 0.014},
    {"melee frame of two full armies", "FieldMeleeFrame", nullptr, 1250},
};

}  // namespace
