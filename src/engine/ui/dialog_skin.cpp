/*
 * Keeps the one shared skin picture that controls draw their cells from; LoadDialogSkin must
 * succeed before DrawSkinCell has an effect, and pointers from DialogSkin end with the next load
 * or free.
 */
#include "engine/ui/dialog_skin.h"

#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"

namespace engine {
namespace {
SurfacePtr g_dialog_skin;
}

platform::Surface* DialogSkin() { return g_dialog_skin.get(); }

int LoadDialogSkin() {
  // The assignment drops any earlier skin, even when the new load fails.
  g_dialog_skin = LoadBitmapSurface(PathPrintf("%sMap\\Dialog\\d1.BMP", Media().Data1Bitmap.c_str()));
  if (!g_dialog_skin) return 0;
  SetSurfaceColorKey(g_dialog_skin.get(), kDialogKeyColor);
  return 1;
}

void FreeDialogSkin() { g_dialog_skin.reset(); }

int DrawSkinCell(platform::Surface& dst, const platform::Rect& cell, const platform::Rect& dst_rect) {
  if (!g_dialog_skin) return 0;
  platform::StretchBlit(dst, dst_rect, *g_dialog_skin, cell, platform::kBlitColorKey);
  return 1;
}

}  // namespace engine
