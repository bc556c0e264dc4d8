#include <benchmark/benchmark.h>

#include <memory>

#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "headless_game.h"
#include "ratios.h"

namespace {

// A new game's map.
class MapBench : public HeadlessGame {
 public:
  MapBench() {
    // The spring story would stop the month for its page.
    world().GeneralTable[campaign::kStoryGeneral].kingdom = 4;
    scene_ = std::make_unique<campaign::MapScene>(world());
    scene_->Enter(3, nullptr);
  }
  ~MapBench() {
    scene_->Leave(0);
    scene_.reset();
  }
  bool Ready() const { return HeadlessGame::Ready() && scene_->SeaPicture.Loaded(); }
  campaign::MapScene& map() { return *scene_; }

 private:
  std::unique_ptr<campaign::MapScene> scene_;
};

// One frame of the map as every mode composes it: the sea's colours moved
// on (each frame here, as if 30 ms had passed), the sea, the land, the
// panel with its texts and face, and the calendar.
void MapFrame(benchmark::State& state) {
  MapBench bench;
  if (!bench.Ready()) {
    state.SkipWithError("no map media beside the benchmarks");
    return;
  }
  for (auto _ : state) {
    bench.sys().Advance(30);
    bench.map().UpdateMapScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MapFrame);

// The same frame between two steps of the sea's colours.
void MapFrameWithoutPulse(benchmark::State& state) {
  MapBench bench;
  if (!bench.Ready()) {
    state.SkipWithError("no map media beside the benchmarks");
    return;
  }
  for (auto _ : state) {
    bench.map().UpdateMapScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MapFrameWithoutPulse);

// A whole month without its waits: banner, forty turns that pass on, the
// month's end and the next banner. The player's kingdom counts as destroyed
// so that no turn waits for a click.
void MapMonth(benchmark::State& state) {
  MapBench bench;
  if (!bench.Ready()) {
    state.SkipWithError("no map media beside the benchmarks");
    return;
  }
  bench.world().KingdomTable[0].status = campaign::kStatusDestroyed;
  for (auto _ : state) {
    const int month = bench.world().CurrentMonth;
    while (bench.world().CurrentMonth == month) {
      if (bench.map().MapMode == campaign::kMapPages) {
        bench.map().NextMessage();
      } else {
        bench.map().AdvanceMonthPhase();
      }
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MapMonth)->Unit(benchmark::kMillisecond);

}  // namespace

// A map frame within 5 full-screen copies; a month (without waits) under 1 ms.
const AddRatios kMapRatios = {
    {"map frame with the sea's pulse vs memcpy", "MapFrame", "Memcpy", 0.2},
    {"map frame between pulse steps vs memcpy", "MapFrameWithoutPulse", "Memcpy", 0.2},
    {"a month of forty turns without waits", "MapMonth", nullptr, 1000},
};
