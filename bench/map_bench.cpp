#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "campaign/front/new_game.h"
#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"
#include "platform/headless/headless_system.h"
#include "ratios.h"

namespace {

// A new game's map over the media generated beside the benchmarks, on the
// headless backend, silent.
class MapBench {
 public:
  MapBench() {
    auto sys = std::make_unique<platform::HeadlessSystem>();
    sys_ = sys.get();
    platform::Install(std::move(sys));
    setenv("VARNHOLT_SETTINGS", (platform::ProgramFolder() + "bench-settings.ini").c_str(), 1);
    ready_ = engine::SetupMediaFoldersIn(platform::ProgramFolder()) && engine::InitDisplay();
    engine::StartSound(nullptr);
    campaign::InitNewGameState(world_);
    campaign::StartNewGame(world_, 0, 0);
    // The spring story would stop the month for its page.
    world_.GeneralTable[campaign::kStoryGeneral].kingdom = 4;
    scene_ = std::make_unique<campaign::MapScene>(world_);
    scene_->Enter(3, nullptr);
  }
  ~MapBench() {
    scene_->Leave(0);
    scene_.reset();
    engine::ShutdownSound();
    engine::ReleaseDisplay();
    platform::Install(nullptr);
  }
  bool Ready() const { return ready_ && scene_->SeaPicture.Loaded(); }
  campaign::MapScene& map() { return *scene_; }
  campaign::World& world() { return world_; }
  platform::HeadlessSystem& sys() { return *sys_; }

 private:
  platform::HeadlessSystem* sys_ = nullptr;
  bool ready_ = false;
  campaign::World world_ = campaign::StartWorld();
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
