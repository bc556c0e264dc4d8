// Input on the real backend: each event keeps the time it was given, and
// mouse buttons map to the game's messages. Runs under SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "platform/sdl/sdl_system.h"

namespace {

using platform::MessageKind;

class Clicks : public engine::Scene {
 public:
  std::vector<std::string> log;
  int OnLButtonDown(int x, int y) override {
    log.push_back("ldown" + std::to_string(x) + "," + std::to_string(y));
    return 0;
  }
  int OnKeyDown(int k) override {
    log.push_back("key" + std::to_string(k));
    return 0;
  }
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VARNHOLT_WINDOWED", "1", 1);
    sys_ = platform::CreateSdlSystem();
    ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
    Drain();
  }
  void TearDown() override { engine::SceneManager::Instance().ResetForTests(); }

  void Drain() {
    platform::Message m;
    while (sys_->PeekMessage(&m)) {
    }
  }
  static void PushButton(bool down, Uint8 button, Uint8 clicks, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void PushKey(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The next mouse or key message, skipping what the window says of itself.
  // The window's thread turns events into messages a moment after they come.
  bool NextInput(platform::Message* m) {
    const uint32_t start = sys_->Ticks();
    for (uint32_t waited = 0; waited < 300; waited = sys_->Ticks() - start) {
      if (!sys_->PeekMessage(m)) {
        sys_->WaitMessage(300 - waited);
        continue;
      }
      if (m->kind != MessageKind::kPaint && m->kind != MessageKind::kActivate && m->kind != MessageKind::kMouseMove)
        return true;
    }
    return false;
  }

  std::unique_ptr<platform::System> sys_;
};

// A fade ends by setting the ignore time to its last tick; what the user gave
// while it ran is pumped only afterwards and must still count as given then.
TEST_F(SdlInputTest, InputGivenDuringAFadeIsDroppedWhenPumpedAfterIt) {
  auto* scene = new Clicks;
  engine::SceneManager& sm = engine::SceneManager::Instance();
  ASSERT_EQ(sm.ChangeScene(scene, 3, nullptr), 1);
  const uint32_t fade_start = sys_->Ticks();
  PushButton(true, SDL_BUTTON_LEFT, 1, 5, 6);
  PushKey(SDLK_RETURN);
  sys_->Sleep(40);  // the rest of the fade
  const uint32_t fade_end = sys_->Ticks();
  sm.SetInputIgnoreTime(fade_end);
  sys_->Sleep(5);  // SDL's clock and ours round apart by a tick or two
  PushButton(true, SDL_BUTTON_LEFT, 1, 7, 8);

  platform::Message m;
  std::vector<uint32_t> times;
  while (NextInput(&m)) {
    times.push_back(m.time);
    sm.Route(m);
  }
  ASSERT_EQ(times.size(), 3u);
  EXPECT_LT(static_cast<int32_t>(times[0] - fade_end), -20);
  EXPECT_GE(static_cast<int32_t>(times[0] - fade_start), -3);
  EXPECT_LT(static_cast<int32_t>(times[1] - fade_end), -20);
  EXPECT_GE(static_cast<int32_t>(times[2] - fade_end), 0);
  EXPECT_EQ(scene->log, (std::vector<std::string>{"ldown7,8"}));
}

TEST_F(SdlInputTest, EveryOtherClickOfAQuickRunIsADoubleClick) {
  struct Case {
    Uint8 button, clicks;
    bool down;
    MessageKind expect;
  };
  const Case cases[] = {
      {SDL_BUTTON_LEFT, 1, true, MessageKind::kLButtonDown},   {SDL_BUTTON_LEFT, 2, true, MessageKind::kLButtonDblClk},
      {SDL_BUTTON_LEFT, 3, true, MessageKind::kLButtonDown},   {SDL_BUTTON_LEFT, 2, false, MessageKind::kLButtonUp},
      {SDL_BUTTON_RIGHT, 1, true, MessageKind::kRButtonDown},  {SDL_BUTTON_RIGHT, 2, true, MessageKind::kRButtonDblClk},
      {SDL_BUTTON_RIGHT, 4, true, MessageKind::kRButtonDblClk}, {SDL_BUTTON_RIGHT, 2, false, MessageKind::kRButtonUp},
  };
  for (const Case& c : cases) {
    PushButton(c.down, c.button, c.clicks, 30, 40);
    platform::Message m;
    ASSERT_TRUE(NextInput(&m)) << int(c.button) << "/" << int(c.clicks);
    EXPECT_EQ(m.kind, c.expect) << int(c.button) << "/" << int(c.clicks);
    EXPECT_EQ(m.x, 30);
    EXPECT_EQ(m.y, 40);
  }
}

// Alt+F4 and the window's close button are one request to close, whichever
// program owns the window and whether the desktop or SDL saw the keys.
TEST_F(SdlInputTest, AltF4AndTheCloseButtonAskToClose) {
  struct Case {
    const char* what;
    SDL_Event event;
    MessageKind expect;
    uint32_t value;
  };
  auto key = [](SDL_Keycode sym, SDL_Scancode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
  };
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {
      {"left Alt+F4", key(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), MessageKind::kCloseCommand, 0},
      {"right Alt+F4", key(SDLK_F4, SDL_SCANCODE_F4, KMOD_RALT), MessageKind::kCloseCommand, 0},
      {"Alt and the key in F4's place", key(SDLK_UNKNOWN, SDL_SCANCODE_F4, KMOD_LALT), MessageKind::kCloseCommand, 0},
      {"F4 alone", key(SDLK_F4, SDL_SCANCODE_F4, KMOD_NONE), MessageKind::kKeyDown, 115},
      {"close button", close, MessageKind::kCloseCommand, 0},
      {"desktop's quit", quit, MessageKind::kCloseCommand, 0},
  };
  for (const Case& c : cases) {
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    platform::Message m;
    ASSERT_TRUE(NextInput(&m)) << c.what;
    EXPECT_EQ(m.kind, c.expect) << c.what;
    EXPECT_EQ(m.value, c.value) << c.what;
    Drain();
  }
}

}  // namespace
