#pragma once

// Sprite-sheet descriptions (.apj): record files naming up to 20 pictures
// and describing up to 200 animated objects. The reader takes the text only;
// the game's loader opens the pictures and fits the cells to them.

#include <string>
#include <string_view>

#include "readers/data_record.h"

namespace readers {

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

// A picture line as written: a picture number, else a file name below the
// description's folder, and the cell size asked for (fitted to the picture
// once it is loaded).
struct ApjImage {
  int Number = 0;
  std::string File;
  bool HasUnitSize = false;
  int UnitWidth = 0, UnitHeight = 0;
};

struct ApjSheet {
  int ScreenWidth = 0, ScreenHeight = 0;
  int Options[3] = {};
  int Crossthatch[4] = {};
  int Background = 0;
  int ImageCount = 0;  // as declared, cut to the limit
  int ImagesRead = 0;  // picture lines found
  ApjImage Images[kSheetImageLimit];
  int ObjectCount = 0;
  SpriteObject Objects[kSheetObjectLimit] = {};
};

// Reads a description into sheet, which starts empty. 1 when the whole
// description was read; 0 keeps what was read before the first missing key.
// Counts above the limits are cut to them; missing keys of an object leave
// its fields 0.
int ReadApjSheet(DataFile* f, ApjSheet* sheet);

// Reads records forward until one whose first token (blanks and "=" separate
// tokens) equals key ignoring case; value is the rest of that record after
// the character that ended the key, up to a newline. 0 at the end of the file,
// value unchanged.
int FindApjKey(DataFile* stream, std::string* value, std::string_view key);

}  // namespace readers
