#pragma once

// Sprite sheets: up to 20 pictures and 200 animated objects described by an
// .apj record file. A scene loads a sheet in Enter, starts, steps, draws and
// hit-tests its objects, and frees it in Leave.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/picture/bitmap_surface.h"
#include "readers/apj_sheet.h"

namespace engine {

using readers::kPatternLimit;
using readers::kSheetImageLimit;
using readers::kSheetObjectLimit;
using readers::SpriteObject;

struct SheetImage {
  SurfacePtr Surface;  // null when the picture did not load
  int UnitWidth = 0, UnitHeight = 0;
  int PictureWidth = 0, PictureHeight = 0;
  int CellCount = 0, Columns = 0;
  int64_t LastKey = 0;  // colour last set as the surface's key
};

struct SpriteSheet {
  int ScreenWidth = 0, ScreenHeight = 0;
  int Options[3] = {};
  int Crossthatch[4] = {};
  int Background = 0;
  int ImageCount = 0;
  SheetImage Images[kSheetImageLimit];
  int ObjectCount = 0;
  SpriteObject Objects[kSheetObjectLimit] = {};

  // Back to the empty sheet, pictures released.
  void Clear();
};

// Reads the description at path; picture paths in it are relative to its
// folder. 1 when the whole description was read. Counts above the limits are
// cut to them. A missing file leaves the sheet untouched; any other failure
// keeps what was loaded so far for FreeSpriteSheet.
int LoadSpriteSheet(std::string_view path, SpriteSheet* sheet);
int FreeSpriteSheet(SpriteSheet* sheet);

using readers::FindApjKey;

int StartSprite(SpriteObject* object, int state, uint32_t now);
// Nonzero when the frame or the position changed.
int StepSprite(SpriteObject* object, uint32_t now);
// 1 when something was drawn or tried, 0 when the object is off or shows
// nothing.
int DrawSprite(platform::Surface* target, SpriteSheet* sheet, SpriteObject* object);
int SpriteHitTest(const SpriteObject* object, int x, int y);

// Copies a w x h cell at (sx, sy) of picture to (x, y) of target; a negative
// w mirrors left to right, a negative h up to down. Clipped to both surfaces
// so that only the cell's own pixels are read and only the target's written.
// With key_flag, key_changed first sets the picture's key to key_color.
int BlitSpriteFrame(platform::Surface* target, int x, int y, int w, int h, platform::Surface* picture, int sx, int sy,
                    int key_flag, int key_color, int key_changed);

}  // namespace engine
