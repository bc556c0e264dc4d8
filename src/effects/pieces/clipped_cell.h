#pragma once

// One cell of an effect's picture put on the screen with its left top at
// (x, y), cut to the clip rectangle with the source cut alike.

#include "platform/geometry.h"

namespace platform {
class Surface;
}

namespace effects {

// blended: mixed at three quarters; else copied with the source colour key.
// 0 when nothing of the cell lies inside clip.
int DrawClippedCell(platform::Surface& dst, const platform::Surface& art, const platform::Rect& cell, int x, int y,
                    const platform::Rect& clip, bool blended = false);
// The same where the screen or the picture may be missing: 0 then.
int DrawClippedCell(platform::Surface* dst, const platform::Surface* art, const platform::Rect& cell, int x, int y,
                    const platform::Rect& clip, bool blended = false);

}  // namespace effects
