#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace engine {

// Per-pixel fades, glows, tints and blends. Each works on the channels in
// place through the surface's colour masks. Two-surface operations take the
// destination rectangle first and the source rectangle second; the size is the
// source's, cut down to what both surfaces hold. An empty rectangle, a
// palettised surface or surfaces of different depths give 0.

int BlendHalf(platform::Surface& dst, const platform::Surface& src, const platform::Rect& dst_rect,
              const platform::Rect& src_rect);
int BlendThreeQuarters(platform::Surface& dst, const platform::Surface& src, const platform::Rect& dst_rect,
                       const platform::Rect& src_rect);
int AddBlend(platform::Surface& dst, const platform::Surface& src, const platform::Rect& dst_rect,
             const platform::Rect& src_rect);
// level 0..256: every channel lowered by level/256 of its range.
int FadeBlend(platform::Surface& dst, const platform::Surface& src, const platform::Rect& dst_rect,
              const platform::Rect& src_rect, int level);
// flags: 4 red, 2 green, 1 blue raised to at least the level amount; the
// others lowered by it.
int AdjustChannels(platform::Surface& dst, const platform::Surface& src, const platform::Rect& dst_rect,
                   const platform::Rect& src_rect, int level, unsigned flags);
// All three over the same rectangle: the larger of second and first-dimmed.
int MixMaxDimmed(platform::Surface& dst, const platform::Rect& rect, const platform::Surface& first,
                 const platform::Surface& second, int level);

// In place; these return 0 as the game's callers expect.
int LightenHalf(platform::Surface& surface, const platform::Rect& rect);
int DarkenHalf(platform::Surface& surface, const platform::Rect& rect);
int BrightenRect(platform::Surface& surface, const platform::Rect& rect);
// flags: 1 red, 2 green, 4 blue taken from value (a pixel of the surface's
// format) on every non-black pixel.
int FilterChannels(platform::Surface& surface, const platform::Rect& rect, unsigned flags, uint32_t value);

}  // namespace engine
