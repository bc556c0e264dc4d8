// Keys pressed on the real backend arrive as the codes the game compares
// against.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_system.h"

namespace {

namespace keys = platform::keys;

class SdlKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment; the 1 on the next call
    // forces windowed mode whatever was set before.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VARNHOLT_WINDOWED", "1", 1);
    sys_ = platform::CreateSdlSystem();
    ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
  }
  // The code of the key message a press of k gives; 0 when none arrives.
  uint32_t Press(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    // Zeroing leaves the scancode at SDL_SCANCODE_UNKNOWN, so the code that comes back can rest
    // only on the keycode and modifiers set here.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    // ASSERT_EQ cannot stand here: on failure it returns without a value, and this method has to
    // return one.
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    platform::Message m;
    // The window's thread turns the event into a message a moment later.
    const uint32_t start = sys_->Ticks();
    // waited is below 250 whenever the body runs, so 250 - waited cannot wrap round; with 240 ms
    // gone, the next wait asks for 10.
    for (uint32_t waited = 0; waited < 250; waited = sys_->Ticks() - start) {
      if (!sys_->PeekMessage(&m)) {
        sys_->WaitMessage(250 - waited);
        continue;
      }
      // Messages of other kinds, such as those about the window itself, are taken off the queue
      // and dropped.
      if (m.kind == platform::MessageKind::kKeyDown) return m.value;
    }
    return 0;
  }
  std::unique_ptr<platform::System> sys_;
};

TEST_F(SdlKeysTest, EachKeyArrivesAsItsCode) {
  const struct {
    SDL_Keycode sdl;
    uint32_t code;
  } cases[] = {
      {SDLK_RETURN, keys::kReturn},     {SDLK_KP_ENTER, keys::kReturn}, {SDLK_ESCAPE, keys::kEscape},
      {SDLK_SPACE, keys::kSpace},       {SDLK_LEFT, keys::kLeft},       {SDLK_UP, keys::kUp},
      {SDLK_RIGHT, keys::kRight},       {SDLK_DOWN, keys::kDown},       {SDLK_BACKSPACE, keys::kBackspace},
      {SDLK_TAB, keys::kTab},           {SDLK_LSHIFT, keys::kShift},    {SDLK_RCTRL, keys::kControl},
      {SDLK_PAGEUP, keys::kPageUp},     {SDLK_PAGEDOWN, keys::kPageDown}, {SDLK_HOME, keys::kHome},
      {SDLK_END, keys::kEnd},           {SDLK_INSERT, keys::kInsert},   {SDLK_DELETE, keys::kDelete},
      {SDLK_a, keys::kA},               {SDLK_z, keys::kA + 25},        {SDLK_0, keys::k0},
      {SDLK_9, keys::k0 + 9},           {SDLK_KP_0, keys::kNumpad0},    {SDLK_KP_1, keys::kNumpad0 + 1},
      {SDLK_KP_9, keys::kNumpad0 + 9},  {SDLK_F1, keys::kF1},           {SDLK_F5, keys::kF5},
      {SDLK_F12, keys::kF12},
  };
  for (const auto& c : cases) EXPECT_EQ(Press(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST_F(SdlKeysTest, KeysTheGameDoesNotKnowGiveNoMessage) {
  // A key without a code costs the full 250 ms, since Press has to run out of time before it gives
  // up with 0.
  EXPECT_EQ(Press(SDLK_CAPSLOCK), 0u);
  EXPECT_EQ(Press(SDLK_F13), 0u);
}

}  // namespace
