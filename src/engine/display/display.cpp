#include "engine/display/display.h"

#include <memory>

#include "engine/display/pixel_effects.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/screen.h"
#include "platform/system.h"

namespace engine {
namespace {
std::unique_ptr<platform::Surface> g_back_buffer;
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

void ReleaseDisplay() { g_back_buffer.reset(); }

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
  auto work = platform::Surface::Create(ScreenWidth, ScreenHeight, g_back_buffer->Format());
  if (!work) return 0;
  const platform::Rect all = g_back_buffer->Bounds();
  platform::System* sys = platform::Current();
  for (int i = 0; i < 32; ++i) {
    const int level = from_black ? (32 - i) * 8 : (i + 1) * 8;
    FadeBlend(*work, *g_back_buffer, all, all, level);
    sys->Present(*work, all, /*fade_step=*/true);
  }
  SceneManager::Instance().SetInputIgnoreTime(sys->Ticks());
  return 1;
}

}  // namespace engine
