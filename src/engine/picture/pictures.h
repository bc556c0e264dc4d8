#pragma once

// Pictures that several parts of the game share: general faces, the framed
// event and command pictures, battle event pictures, battlefield paths and
// mirrored animation strips.

#include <string>

#include "engine/picture/bitmap_surface.h"

namespace engine {

// Face of general g (0..219) at a face size (the folder under "face": 40,
// 75, 100); null for any other g, without looking for a file.
SurfacePtr LoadFace(int general, int size);

// The event frame with event picture i inside (17 for i of 23 or more), or
// command picture n; colour key pure blue. Null without the frame; without
// the inner picture the frame stays empty.
SurfacePtr LoadEventPicture(int index);
SurfacePtr LoadCommandPicture(int number);

// Full-screen picture of the battle talk and event pages.
SurfacePtr LoadBattleEventPicture(int number);

// Path of the battlefield picture of a terrain in a weather: rain and
// cloudy "b", hot wind "c", cold "d", 8 "a", other weathers none.
std::string MakeBattlefieldPath(int terrain, int weather);

// A copy of a strip of cells (cell width cell_width) with each whole cell
// mirrored left to right; columns past the last whole cell stay black. Null
// without a surface or for a cell width below 1. No colour key.
SurfacePtr MirrorFrames(const platform::Surface* strip, int cell_width);

}  // namespace engine
