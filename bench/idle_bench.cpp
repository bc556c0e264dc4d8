// What the game costs while it waits: the headless game on the real clock,
// an idle screen up for a few seconds, its process CPU time against the wall
// time. A loop that spins shows as 100% of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>

#include "campaign/front/new_game.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/yes_no_box.h"
#include "platform/headless/headless_system.h"
#include "ratios.h"

namespace {

constexpr uint32_t kIdleMs = 3000;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A title-like screen: a picture drawn once, then nothing until the player
// acts; optionally a question box over it, as the game asks one.
class IdleScreen : public engine::Scene {
 public:
  IdleScreen(bool says_when, bool with_box) : with_box_(with_box) {
    if (says_when) RequestFramesOnInput();
  }
  int Enter(int, void*) override {
    platform::Surface* back = engine::BackBuffer();
    for (int y = 0; y < back->Height(); ++y)
      for (int x = 0; x < back->Width(); ++x) back->SetPixel(x, y, static_cast<uint32_t>((x ^ y) & 0x1F) << 6);
    engine::Present();
    return 1;
  }
  int OnFrame() override {
    if (!with_box_ || asked_) return 0;
    asked_ = true;
    engine::YesNoBox box;
    box.SetText("게임을 끝내겠습니까?");
    if (box.Create(engine::YesNoBox::kCentre | engine::YesNoBox::kExact, 0, 0, this)) box.RunModal();
    return 0;
  }

 private:
  bool with_box_, asked_ = false;
};

// The share of a core, in percent, that the game took over kIdleMs of
// waiting; negative when the game did not start.
double MeasureIdle(const std::function<void()>& show_screen) {
  auto owned = std::make_unique<platform::HeadlessSystem>();
  platform::HeadlessSystem* sys = owned.get();
  platform::Install(std::move(owned));
  engine::SceneManager::Instance().ResetForTests();
  double percent = -1;
  if (engine::StartGame() == engine::kStarted) {
    engine::RunMainLoopPass();  // the first pass: no opening scene here
    show_screen();
    sys->UseRealClock();
    // The player closes the window after a while, from outside the loop.
    std::thread closer([sys] {
      usleep(kIdleMs * 1000);
      sys->PostMessage({platform::MessageKind::kClose, 0});
    });
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    engine::RunMainLoop();
    const double cpu = CpuSeconds() - cpu0, wall = WallSeconds() - wall0;
    closer.join();
    percent = 100.0 * cpu / wall;
  }
  engine::StopGame();
  engine::SceneManager::Instance().ResetForTests();
  engine::ReleaseDisplay();
  platform::Install(nullptr);
  return percent;
}

void Idle(benchmark::State& state, const std::function<void()>& show_screen) {
  for (auto _ : state) {
    const double percent = MeasureIdle(show_screen);
    if (percent < 0) {
      state.SkipWithError("the game did not start (no media beside the benchmark?)");
      return;
    }
    state.counters["cpu_percent"] = percent;
  }
}

std::function<void()> Screen(bool says_when, bool with_box) {
  return [=] { engine::ChangeScene(new IdleScreen(says_when, with_box), engine::kModeTitle, nullptr); };
}

void IdleTitleScreen(benchmark::State& state) { Idle(state, Screen(true, false)); }
void IdleQuestionBox(benchmark::State& state) { Idle(state, Screen(true, true)); }
void IdleSceneThatSaysNothing(benchmark::State& state) { Idle(state, Screen(false, false)); }
// A new game's map: the banner, the sea's pulse and the first turns.
void IdleMap(benchmark::State& state) {
  Idle(state, [] { campaign::BeginNewGameOnMap(campaign::TheWorld(), 0, 0); });
}

BENCHMARK(IdleTitleScreen)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleQuestionBox)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleSceneThatSaysNothing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleMap)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

const std::vector<IdleCost>& IdleCosts() {
  static const std::vector<IdleCost> costs = {
      {"idle title-like screen waiting for input", "IdleTitleScreen", 2.0},
      {"idle question box over it", "IdleQuestionBox", 2.0},
      {"idle scene that asks nothing (a frame every tick)", "IdleSceneThatSaysNothing", 0.0},
      {"the map of a new game, its month running", "IdleMap", 0.0},
  };
  return costs;
}
