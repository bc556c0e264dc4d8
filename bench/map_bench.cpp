#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "campaign/map/map_media.h"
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
  // The sea's 21 pictures are made the first time each shows, once in the
  // map's life: the frames measured are the ones after.
  for (int i = 0; i < 2 * 21; ++i) {
    bench.sys().Advance(30);
    bench.map().UpdateMapScreen();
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

// The reference for a frame with a step of the pulse: the same bytes as its
// sea, 582 x 480 pixels copied into the screen from another of 21 pictures
// each time, as the pulse's pictures come (they do not all stay in the
// cache).
void MemcpyFromOneOf21(benchmark::State& state) {
  constexpr int kPictures = 21, kWidth = campaign::map_media::kSeaWidth;
  std::vector<std::unique_ptr<platform::Surface>> pictures;
  for (int i = 0; i < kPictures; ++i) {
    pictures.push_back(platform::Surface::Create(kWidth, 480));
    std::memset(pictures.back()->Bits(), i, static_cast<size_t>(pictures.back()->Pitch()) * 480);
  }
  auto screen = platform::Surface::Create(640, 480);
  int i = 0;
  for (auto _ : state) {
    const platform::Surface& from = *pictures[i];
    for (int y = 0; y < 480; ++y)
      std::memcpy(screen->Row16(y) + campaign::map_media::kMapOffsetX, from.Row16(y), kWidth * 2);
    i = (i + 1) % kPictures;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(MemcpyFromOneOf21);

// A whole month without its waits: banner, forty turns that pass on, the
// month's end and the next banner. The player's kingdom counts as destroyed
// and owns nothing, so that no turn waits for a click and no war is handed
// to a battle that the benchmark does not run; the world starts again every
// ten years, so that it stays as busy as the start and never ends.
void MapMonth(benchmark::State& state) {
  MapBench bench;
  if (!bench.Ready()) {
    state.SkipWithError("no map media beside the benchmarks");
    return;
  }
  const campaign::World start = bench.world();
  auto give_the_player_nothing = [&bench] {
    campaign::World& w = bench.world();
    w.KingdomTable[0].status = campaign::kStatusDestroyed;
    for (auto& owner : w.ProvinceOwners)
      if (owner == 0) owner = 1;
  };
  give_the_player_nothing();
  int months = 0;
  for (auto _ : state) {
    if (++months % 120 == 0) {
      bench.world() = start;
      give_the_player_nothing();
    }
    const int month = bench.world().CurrentMonth;
    for (int steps = 0; bench.world().CurrentMonth == month; ++steps) {
      if (steps > 100000) {
        state.SkipWithError("the month did not end");
        return;
      }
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

// A map frame within 5 full-screen copies (of the same bytes as its sea when
// the pulse moves on). A month without its waits within 150: its pages'
// pictures slide in and out 10 pixels a step, each step drawn, shown and
// taken away again (about 100 steps a month, some 37 screens' worth of
// pixels), besides its ten map frames and the seven pictures it reads.
const AddRatios kMapRatios = {
    {"map frame with the sea's pulse vs memcpy of its sea", "MapFrame", "MemcpyFromOneOf21", 0.2},
    {"map frame between pulse steps vs memcpy", "MapFrameWithoutPulse", "Memcpy", 0.2},
    {"a month of forty turns without waits, in memcpys", "MapMonth", "Memcpy", 150, true},
};
