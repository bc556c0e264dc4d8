/*
 * Turns pictures into surfaces and sets a surface's transparent colour. Both loaders get a bitmap
 * from LoadImageFile and copy it whole into a new surface of the same size, converting pixels when
 * the formats differ. Colour keys are first translated into the surface's own pixel values.
 */
#include "engine/picture/bitmap_surface.h"

#include <string>

#include "engine/media/load_image.h"
#include "engine/shell/message_box.h"
#include "platform/pixel_lanes.h"

namespace engine {

SurfacePtr LoadBitmapSurface(std::string_view path, int width, int height) {
  SurfacePtr bitmap = LoadImageFile(path, width, height, kLoadFromFile | kCreateDibSection);
  if (!bitmap) return nullptr;
  SurfacePtr surface = platform::Surface::Create(bitmap->Width(), bitmap->Height());
  if (!surface) return nullptr;
  CopyBitmapToSurface(surface.get(), bitmap.get(), 0, 0, 0, 0);
  return surface;
}

SurfacePtr LoadBitmapSurface(int resource, int width, int height) {
  SurfacePtr bitmap = LoadImageFile(std::to_string(resource), width, height, kCreateDibSection);
  if (!bitmap) return nullptr;
  SurfacePtr surface = platform::Surface::Create(bitmap->Width(), bitmap->Height());
  if (!surface) return nullptr;
  CopyBitmapToSurface(surface.get(), bitmap.get(), 0, 0, 0, 0);
  return surface;
}

int CopyBitmapToSurface(platform::Surface* surface, const platform::Surface* bitmap, int x, int y, int w, int h) {
  if (!surface || !bitmap) return -1;
  // Zero means the bitmap's full width or height, which is how the loaders ask for the whole
  // picture.
  if (w == 0) w = bitmap->Width();
  if (h == 0) h = bitmap->Height();
  const platform::Rect src = platform::MakeRect(x, y, w, h);
  if (bitmap->Format() == surface->Format()) {
    // Equal formats need no colour conversion, only scaling to the surface's bounds.
    platform::StretchBlit(*surface, surface->Bounds(), *bitmap, src);
    return 0;
  }
  const int sw = surface->Width(), sh = surface->Height();
  const platform::PixelFormat& from = bitmap->Format();
  const platform::PixelFormat& to = surface->Format();
  // The common case of every picture load: a 32-bit bitmap copied whole into
  // a display surface of its size.
  if (from == platform::PixelFormat::Rgb888(32) && to == platform::PixelFormat::Rgb565() && x == 0 && y == 0 &&
      w == bitmap->Width() && h == bitmap->Height() && w == sw && h == sh) {
    for (int row = 0; row < sh; ++row)
      platform::Narrow888Row(reinterpret_cast<const uint32_t*>(bitmap->Row(row)), surface->Row16(row), sw);
    return 0;
  }
  // Nearest pixel, converted through its colour. Source pixels outside the
  // bitmap leave the surface as it was.
  for (int dy = 0; dy < sh; ++dy) {
    // Scales the row back to the source: with h = 2 and sh = 4, rows 0 to 3 read source rows 0, 0,
    // 1, 1. The product is taken in 64 bits so that it cannot overflow.
    const int by = y + static_cast<int>(static_cast<int64_t>(dy) * h / sh);
    if (by < 0 || by >= bitmap->Height()) continue;
    for (int dx = 0; dx < sw; ++dx) {
      const int bx = x + static_cast<int>(static_cast<int64_t>(dx) * w / sw);
      if (bx < 0 || bx >= bitmap->Width()) continue;
      surface->SetPixel(dx, dy, platform::PixelFromColor(to, platform::ColorFromPixel(from, bitmap->GetPixel(bx, by))));
    }
  }
  return 0;
}

int64_t MatchSurfaceColor(const platform::Surface* surface, int64_t color) {
  if (!surface) return -1;
  const int bits = surface->Format().bits;
  // Shifting a 32-bit value by 32 is undefined, so that depth gets its mask directly; 16 bits give
  // 0xFFFF.
  const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
  // -1 picks the colour of the top left pixel. The 64-bit parameter keeps it distinct from
  // 0xFFFFFFFF.
  if (color == -1) return surface->GetPixel(0, 0) & mask;
  return platform::PixelFromColor(surface->Format(), static_cast<platform::ColorRef>(color)) & mask;
}

void SetSurfaceColorKey(platform::Surface* surface, int64_t color) {
  if (!surface) return;
  const int64_t value = MatchSurfaceColor(surface, color);
  // The null surface has already returned, so the -1 that reports it never becomes a key.
  surface->SetColorKey(static_cast<uint32_t>(value));
}

}  // namespace engine
