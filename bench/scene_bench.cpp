#include <benchmark/benchmark.h>

#include <time.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/display/display.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/text/text_helpers.h"
#include "platform/headless/headless_system.h"
#include "platform/sdl/sdl_system.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "ratios.h"

namespace {

using platform::Surface;

// A 20-character Korean line with its shadow, as the dialogs draw it.
void ShadowedKoreanLine(benchmark::State& state) {
  auto font = platform::Font::Create("굴림", -12, false, platform::Codepage::kCp949);
  auto target = Surface::Create(640, 480);
  if (!font || !target) {
    state.SkipWithError("no Korean face");
    return;
  }
  platform::DrawContext dc(*target);
  dc.SetFont(font.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(224, 201, 133));
  const char* line = "장수들의 건강이 나빠지고 있습니다 병사들";
  for (auto _ : state) {
    engine::DrawShadowText(dc, line, -1, platform::Rect{10, 10, 630, 40}, platform::kTextLeft);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ShadowedKoreanLine);

// A full sheet: 200 sprites of 32x32 cells from one keyed strip, stepped and
// drawn over a 640x480 picture every frame; they walk right and come back in
// at the left, so every one is on the screen.
void FullSpriteSheet(benchmark::State& state) {
  auto sheet = std::make_unique<engine::SpriteSheet>();
  auto strip = Surface::Create(256, 32);
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 32; ++y) strip->SetPixel(x, y, ((x + y) & 7) ? 0x07E0 + x : 0x001F);
  sheet->Images[0].Surface = std::move(strip);
  sheet->Images[0].UnitWidth = sheet->Images[0].UnitHeight = 32;
  sheet->Images[0].PictureWidth = 256;
  sheet->Images[0].PictureHeight = 32;
  sheet->Images[0].CellCount = sheet->Images[0].Columns = 8;
  sheet->ImageCount = 1;
  sheet->ObjectCount = engine::kSheetObjectLimit;
  for (int i = 0; i < sheet->ObjectCount; ++i) {
    engine::SpriteObject& o = sheet->Objects[i];
    std::memset(&o, 0, sizeof o);
    o.Width = o.Height = 32;
    o.StartX = (i * 37) % 600;
    o.StartY = (i * 53) % 440;
    o.KeyFlag = 1;
    o.KeyColor = 0xFF0000;
    o.BlendMode = i % 10 == 0 ? 2 : 0;
    o.MirrorX = i & 1;
    o.Loop = 1;
    o.FramesPerSecond = 20;
    o.MovesPerSecond = 30;
    o.MoveX = 1;
    o.PatternCount = 8;
    for (int p = 0; p < 8; ++p) o.Pattern[p] = p;
    engine::StartSprite(&o, 2, 1000);
  }
  auto target = Surface::Create(640, 480);
  uint32_t now = 1000;
  for (auto _ : state) {
    now += 25;
    for (int i = 0; i < sheet->ObjectCount; ++i) {
      engine::SpriteObject& o = sheet->Objects[i];
      engine::StepSprite(&o, now);
      if (o.X > 640 - 32) o.X -= 600;
    }
    for (int i = 0; i < sheet->ObjectCount; ++i) engine::DrawSprite(target.get(), sheet.get(), &sheet->Objects[i]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FullSpriteSheet);

// The whole 32-step screen fade, each step presented (the headless screen
// copies it, as a real one would).
void ScreenFade32Steps(benchmark::State& state) {
  platform::Install(std::make_unique<platform::HeadlessSystem>());
  engine::InitDisplay();
  platform::Surface& back = *engine::BackBuffer();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) back.SetPixel(x, y, static_cast<uint32_t>(x * 31 + y * 17) & 0xFFFF);
  for (auto _ : state) {
    engine::FadeScreen(1);
    benchmark::ClobberMemory();
  }
  engine::ReleaseDisplay();
  platform::Install(nullptr);
}
BENCHMARK(ScreenFade32Steps);

// The monotonic clock, which the system reads without a call into the kernel.
double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Presenting through the real backend, on SDL's display-less driver when
// there is no desktop: the time the game's thread spends in Present.
struct SdlScreen {
  std::unique_ptr<platform::System> sys;
  std::unique_ptr<Surface> back;
  SdlScreen() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VARNHOLT_WINDOWED", "1", 0);
    sys = platform::CreateSdlSystem();
    if (!sys->OpenWindow("bench", 640, 480)) sys.reset();
    back = Surface::Create(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) back->SetPixel(x, y, static_cast<uint32_t>(x * 31 + y * 17) & 0xFFFF);
  }
};

// One backend for the process: SDL's video side is one for all.
SdlScreen& TheSdlScreen() {
  static SdlScreen screen;
  return screen;
}

void PresentRect(benchmark::State& state) {
  SdlScreen& screen = TheSdlScreen();
  if (!screen.sys) {
    state.SkipWithError("no SDL window");
    return;
  }
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  int i = 0;
  for (auto _ : state) {
    // A different rectangle each time, as a moving cursor or sprite gives.
    const int x = (i * 37) % (641 - w), y = (i * 23) % (481 - h);
    screen.sys->Present(*screen.back, platform::MakeRect(x, y, w, h));
    ++i;
  }
}
BENCHMARK(PresentRect)->Args({640, 480})->Args({32, 32});

// The same when the screen has shown everything before: the present also
// wakes the window's thread.
void PresentRectAlone(benchmark::State& state) {
  SdlScreen& screen = TheSdlScreen();
  if (!screen.sys) {
    state.SkipWithError("no SDL window");
    return;
  }
  auto shown = Surface::Create(640, 480);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  int i = 0;
  for (auto _ : state) {
    platform::ReadScreen(*screen.sys, shown.get());
    // As between two frames of the game: the window's thread has gone back
    // to its wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const int x = (i * 37) % (641 - w), y = (i * 23) % (481 - h);
    // Timed by hand: pausing the benchmark's clock costs more than a small
    // present (it reads the thread's processor time through the kernel).
    const double start = Seconds();
    screen.sys->Present(*screen.back, platform::MakeRect(x, y, w, h));
    state.SetIterationTime(Seconds() - start);
    ++i;
  }
}
// Reading the screen back is slow in software GL: a fixed count keeps the run short.
BENCHMARK(PresentRectAlone)->Args({640, 480})->Args({32, 32})->Iterations(300)->UseManualTime();

// For comparison: what waking a thread that sleeps on a condition variable
// costs the waker, the part of a present to a waiting screen that belongs
// to the system, not to the copy.
void WakeASleepingThread(benchmark::State& state) {
  std::mutex m;
  std::condition_variable wake, woke;
  bool go = false, stop = false;
  int woken = 0;
  std::thread sleeper([&] {
    std::unique_lock lock(m);
    for (;;) {
      wake.wait(lock, [&] { return go || stop; });
      if (stop) return;
      go = false;
      ++woken;
      woke.notify_one();
    }
  });
  int wakes = 0;
  for (auto _ : state) {
    {
      std::unique_lock lock(m);
      woke.wait(lock, [&] { return woken == wakes; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double start = Seconds();
    {
      std::lock_guard lock(m);
      go = true;
    }
    wake.notify_one();
    state.SetIterationTime(Seconds() - start);
    ++wakes;
  }
  {
    std::lock_guard lock(m);
    stop = true;
  }
  wake.notify_one();
  sleeper.join();
}
BENCHMARK(WakeASleepingThread)->Iterations(300)->UseManualTime();

const AddRatios kSceneRatios = {
    {"20-character Korean line with shadow vs memcpy", "ShadowedKoreanLine", "Memcpy", 1.0},
    {"200 sheet sprites stepped and drawn vs memcpy", "FullSpriteSheet", "Memcpy", 0.0},
    {"32-step screen fade, headless presents included", "ScreenFade32Steps", nullptr, 0},
    {"present a full frame", "PresentRect/640/480", nullptr, 500},
    {"present a 32x32 rectangle", "PresentRect/32/32", nullptr, 20},
    {"present a full frame to a screen that waits", "PresentRectAlone/640/480/iterations:300/manual_time", nullptr, 500},
    {"present a 32x32 rectangle to a screen that waits", "PresentRectAlone/32/32/iterations:300/manual_time", nullptr,
     20},
    {"wake a thread asleep for 2 ms (for comparison)", "WakeASleepingThread/iterations:300/manual_time", nullptr, 0},
};

}  // namespace
