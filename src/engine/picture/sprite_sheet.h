#pragma once

// Sprite sheets: up to 20 pictures and 200 animated objects described by an
// .apj record file. A scene loads a sheet in Enter, starts, steps, draws and
// hit-tests its objects, and frees it in Leave.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/picture/bitmap_surface.h"

namespace engine {

class DataFile;

inline constexpr int kSheetImageLimit = 20;
inline constexpr int kSheetObjectLimit = 200;
inline constexpr int kPatternLimit = 30;

// One animated object: 64 ints in this order, as the scenes address them.
struct SpriteObject {
  int State;          // 0 off, 1 stopped, 2 running
  int FrameClock;     // tick of the last frame step
  int FrameInterval;  // ms between frames
  int MoveClock;      // tick of the last move
  int MoveInterval;   // ms between moves
  int X, Y;           // position on the target
  int FrameStep;      // +1 or -1
  int PatternIndex;   // current pattern entry
  int Width, Height;  // cell size
  int Image;          // picture index in the sheet
  int KeyFlag;        // draw with the source colour key
  int BlendMode;      // 0 plain, 2 half blend, other nonzero OR
  int KeyColor;       // 0x00BBGGRR
  int Shadow;
  int Bounce;
  int Loop;
  int Option3;
  int MirrorX, MirrorY;
  int Static[4];     // kept for the scene's own use
  int PatternCount;  // entries read (0..30)
  int StartX, StartY;
  int OffsetX, OffsetY;
  int FramesPerSecond;  // 0 or less: the frame never advances
  int MoveX, MoveY;
  int MovesPerSecond;          // 0 or less: never moves
  int Pattern[kPatternLimit];  // cell numbers; a negative one is not drawn
};
static_assert(sizeof(SpriteObject) == 64 * sizeof(int));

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

// Reads records forward until one whose first token (blanks and "=" separate
// tokens) equals key ignoring case; value is the rest of that record after
// the character that ended the key, up to a newline. 0 at the end of the file,
// value unchanged.
int FindApjKey(DataFile* stream, std::string* value, std::string_view key);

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
