#include "engine/picture/sprite_sheet.h"

#include <algorithm>
#include <cstdint>

#include "engine/display/pixel_effects.h"

namespace engine {
namespace {

// The offsets 0..n-1 along one axis of a copy of n pixels from src (source
// start s, source size limit) to dst (start d, size limit) that land inside
// both; with mirror, destination offset i reads source offset n - 1 - i.
// Gives the surviving destination offsets [lo, hi). In 64 bits, so that any
// int position, cell size or source start clips without overflow.
bool ClipAxis(int64_t d, int64_t dst_limit, int64_t s, int64_t src_limit, int64_t n, bool mirror, int64_t* lo,
              int64_t* hi) {
  int64_t a = d < 0 ? -d : 0;
  int64_t b = n < dst_limit - d ? n : dst_limit - d;
  int64_t sa = s < 0 ? -s : 0;
  int64_t sb = n < src_limit - s ? n : src_limit - s;
  if (mirror) {
    const int64_t ma = n - sb, mb = n - sa;
    sa = ma;
    sb = mb;
  }
  if (sa > a) a = sa;
  if (sb < b) b = sb;
  *lo = a;
  *hi = b;
  return a < b;
}

// Destination and source rectangles of one cell copy, clipped by magnitude.
// What survives lies on both surfaces, so it fits an int.
bool ClipCell(const platform::Surface& target, int64_t x, int64_t y, int64_t w, int64_t h,
              const platform::Surface& picture, int64_t sx, int64_t sy, bool mirror_x, bool mirror_y,
              platform::Rect* dst, platform::Rect* src) {
  int64_t x0, x1, y0, y1;
  if (!ClipAxis(x, target.Width(), sx, picture.Width(), w, mirror_x, &x0, &x1)) return false;
  if (!ClipAxis(y, target.Height(), sy, picture.Height(), h, mirror_y, &y0, &y1)) return false;
  *dst = {static_cast<int>(x + x0), static_cast<int>(y + y0), static_cast<int>(x + x1), static_cast<int>(y + y1)};
  const int64_t sl = mirror_x ? sx + (w - x1) : sx + x0;
  const int64_t st = mirror_y ? sy + (h - y1) : sy + y0;
  *src = {static_cast<int>(sl), static_cast<int>(st), static_cast<int>(sl + (x1 - x0)), static_cast<int>(st + (y1 - y0))};
  return true;
}

void OrBlit(platform::Surface& target, const platform::Rect& d, const platform::Surface& picture,
            const platform::Rect& s) {
  if (!(target.Format() == picture.Format())) return;
  for (int row = 0; row < d.Height(); ++row)
    for (int col = 0; col < d.Width(); ++col)
      target.SetPixel(d.left + col, d.top + row,
                      target.GetPixel(d.left + col, d.top + row) | picture.GetPixel(s.left + col, s.top + row));
}

}  // namespace

int BlitSpriteFrame(platform::Surface* target, int x, int y, int w, int h, platform::Surface* picture, int sx, int sy,
                    int key_flag, int key_color, int key_changed) {
  if (!target || !picture) return 0;
  const bool mirror_x = w < 0, mirror_y = h < 0;
  const int64_t cw = mirror_x ? -int64_t{w} : w, ch = mirror_y ? -int64_t{h} : h;
  platform::Rect dst, src;
  const bool any = ClipCell(*target, x, y, cw, ch, *picture, sx, sy, mirror_x, mirror_y, &dst, &src);
  if (key_flag && key_changed) SetSurfaceColorKey(picture, key_color);
  if (!any) return 0;
  unsigned flags = key_flag ? platform::kBlitColorKey : platform::kBlitNone;
  if (mirror_x) flags |= platform::kBlitMirrorLR;
  if (!mirror_y) {
    platform::Blit(*target, dst.left, dst.top, *picture, src, flags);
    return 0;
  }
  // Up-down: each source row goes to the mirrored destination row.
  for (int r = 0; r < src.Height(); ++r)
    platform::Blit(*target, dst.left, dst.bottom - 1 - r, *picture, {src.left, src.top + r, src.right, src.top + r + 1},
                   flags);
  return 0;
}

int DrawSprite(platform::Surface* target, SpriteSheet* sheet, SpriteObject* o) {
  if (!target || !sheet || !o || o->State == 0) return 0;
  if (o->Image < 0 || o->Image >= sheet->ImageCount || o->Image >= kSheetImageLimit) return 0;
  SheetImage& image = sheet->Images[o->Image];
  if (!image.Surface) return 0;
  const int entry = (o->PatternIndex < 0 || o->PatternIndex >= o->PatternCount) ? 0 : o->PatternIndex;
  const int cell = o->Pattern[entry];
  if (cell < 0 || o->Width <= 0 || o->Height <= 0) return 0;
  const int64_t pw = image.Surface->Width();
  const int64_t along = static_cast<int64_t>(cell) * o->Width;
  int sx = static_cast<int>(along % pw);
  // Rows of cells, checked before they are multiplied by the cell height.
  const int64_t rows = along / pw;
  if (rows >= image.Surface->Height()) return 0;
  const int64_t sy64 = rows * o->Height;
  if (sy64 >= image.Surface->Height()) return 0;
  const int sy = static_cast<int>(sy64);

  if (o->BlendMode != 0) {
    platform::Rect dst, src;
    if (!ClipCell(*target, o->X, o->Y, o->Width, o->Height, *image.Surface, sx, sy, false, false, &dst, &src)) return 1;
    if (o->BlendMode == 2) {
      BlendHalf(*target, *image.Surface, dst, src);
    } else {
      OrBlit(*target, dst, *image.Surface, src);
    }
    return 1;
  }

  int w = o->Width, h = o->Height;
  int64_t sx64 = sx;
  if (o->X < 0) {
    // The columns left of the target come off the cell's left, or for a
    // mirrored cell off its right, never from the neighbouring cell.
    const int64_t cut = -int64_t{o->X};
    if (cut >= w) {
      o->X = 0;
      return 1;
    }
    w -= static_cast<int>(cut);
    if (!o->MirrorX) sx64 += cut;
    o->X = 0;
  }
  if (o->MirrorX) w = -w;
  if (o->MirrorY) h = -h;
  // A start past every picture's width reads nothing, however far past.
  sx = static_cast<int>(std::min<int64_t>(sx64, INT32_MAX));
  BlitSpriteFrame(target, o->X, o->Y, w, h, image.Surface.get(), sx, sy, o->KeyFlag, o->KeyColor,
                  o->KeyColor != image.LastKey);
  if (o->KeyFlag) image.LastKey = o->KeyColor;
  return 1;
}

}  // namespace engine
