/*
 * Owns the back buffer that scenes draw into and passes it, whole or in part, to the platform
 * layer to be shown. InitDisplay has to succeed first: until then, and again after ReleaseDisplay,
 * the presenting and fading calls do nothing and return 0. FadeScreen blends into a second
 * surface, which is kept between fades and dropped together with the back buffer.
 */
#include "engine/display/display.h"

#include <memory>

#include "engine/display/pixel_effects.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/screen.h"
#include "platform/system.h"

namespace engine {
namespace {
std::unique_ptr<platform::Surface> g_back_buffer;
// The fade's picture, made on the first fade and kept: 614 KB a fade otherwise.
std::unique_ptr<platform::Surface> g_fade_work;
}

platform::Surface* BackBuffer() { return g_back_buffer.get(); }
bool DisplayReady() { return g_back_buffer != nullptr && platform::Current() != nullptr; }

int InitDisplay() {
  if (!platform::Current()) return 0;
  g_back_buffer = platform::Surface::Create(ScreenWidth, ScreenHeight);
  // Creation is tried once more, as the game always did.
  if (!g_back_buffer) g_back_buffer = platform::Surface::Create(ScreenWidth, ScreenHeight);
  if (!g_back_buffer) {
    ReleaseDisplay();
    return 0;
  }
  return 1;
}

void ReleaseDisplay() {
  g_back_buffer.reset();
  g_fade_work.reset();
}

int Present() {
  if (!DisplayReady()) return 0;
  platform::Current()->Present(*g_back_buffer, g_back_buffer->Bounds());
  return 1;
}

int PresentRect(const platform::Rect& r) {
  if (!DisplayReady()) return 0;
  const platform::Rect c = platform::Intersect(r, g_back_buffer->Bounds());
  if (c.Empty()) return 0;
  platform::Current()->Present(*g_back_buffer, c);
  return 1;
}

int RestoreSurfaces() { return DisplayReady() ? 1 : 0; }

int FadeScreen(int from_black) {
  if (!DisplayReady()) return 0;
  // FadeBlend refuses surfaces of different depths, so the kept surface is remade whenever its
  // size or format no longer matches the back buffer.
  if (!g_fade_work || !(g_fade_work->Format() == g_back_buffer->Format()) ||
      g_fade_work->Width() != g_back_buffer->Width() || g_fade_work->Height() != g_back_buffer->Height())
    g_fade_work = platform::Surface::Create(g_back_buffer->Width(), g_back_buffer->Height(), g_back_buffer->Format());
  if (!g_fade_work) return 0;
  platform::Surface* work = g_fade_work.get();
  const platform::Rect all = g_back_buffer->Bounds();
  platform::System* sys = platform::Current();
  for (int i = 0; i < 32; ++i) {
    // From black the levels run 256, 248 down to 8; to black they run 8, 16 up to 256, which takes
    // each channel's full range and leaves black.
    const int level = from_black ? (32 - i) * 8 : (i + 1) * 8;
    FadeBlend(*work, *g_back_buffer, all, all, level);
    sys->Present(*work, all, /*fade_step=*/true);
  }
  SceneManager::Instance().SetInputIgnoreTime(sys->Ticks());
  return 1;
}

}  // namespace engine
