/*
 * Animates one sprite at a time, with all its state in the SpriteObject. StartSprite with state 2
 * sets the clocks that StepSprite then compares with the caller's millisecond tick, advancing
 * picture and position on separate timers. SpriteHitTest reads the position they leave.
 */
#include "engine/picture/sprite_sheet.h"

namespace engine {
namespace {

// Positions move as the game's 32-bit registers did: past the largest int
// they wrap round, never undefined.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

int StartSprite(SpriteObject* o, int state, uint32_t now) {
  if (!o) return 1;
  o->State = state;
  o->PatternIndex = 0;
  o->X = WrapAdd(o->StartX, o->OffsetX);
  o->Y = WrapAdd(o->StartY, o->OffsetY);
  if (state == 2) {
    o->FrameClock = o->MoveClock = static_cast<int>(now);
    // The fraction is dropped: 30 frames a second give 33 ms. A rate of 0 leaves the old interval,
    // which StepSprite then ignores.
    if (o->FramesPerSecond > 0) o->FrameInterval = static_cast<int>(1000.0 / o->FramesPerSecond);
    if (o->MovesPerSecond > 0) o->MoveInterval = static_cast<int>(1000.0 / o->MovesPerSecond);
    o->FrameStep = 1;
  }
  return 1;
}

int StepSprite(SpriteObject* o, uint32_t now) {
  if (!o || o->State != 2) return 0;
  int changed = 0;
  if (o->FramesPerSecond > 0 && now - static_cast<uint32_t>(o->FrameClock) >= static_cast<uint32_t>(o->FrameInterval)) {
    // One interval however late, so a slow frame never skips entries.
    o->FrameClock = static_cast<int>(static_cast<uint32_t>(o->FrameClock) + static_cast<uint32_t>(o->FrameInterval));
    o->PatternIndex += o->FrameStep;
    // With Loop and Bounce the end entries show twice: four entries run 0, 1, 2, 3, 3, 2, 1, 0, 0,
    // 1.
    if (o->PatternIndex >= o->PatternCount || o->PatternIndex < 0) {
      const int last = o->PatternCount - 1;
      if (o->Loop && o->Bounce) {
        o->PatternIndex = o->PatternIndex <= 0 ? 0 : last;
        o->FrameStep = -o->FrameStep;
      } else if (o->Loop) {
        o->PatternIndex = 0;
      } else if (o->Bounce && o->FrameStep > 0) {
        o->PatternIndex = last;
        o->FrameStep = -o->FrameStep;
      } else {
        // The index stays out of range, for which DrawSprite shows entry 0; state 1 is still drawn
        // but no longer stepped.
        o->State = 1;
      }
    }
    changed = 1;
  }
  if ((o->MoveX || o->MoveY) && o->MovesPerSecond > 0 &&
      now - static_cast<uint32_t>(o->MoveClock) >= static_cast<uint32_t>(o->MoveInterval)) {
    o->MoveClock = static_cast<int>(static_cast<uint32_t>(o->MoveClock) + static_cast<uint32_t>(o->MoveInterval));
    o->X = WrapAdd(o->X, o->MoveX);
    o->Y = WrapAdd(o->Y, o->MoveY);
    return 1;
  }
  return changed;
}

int SpriteHitTest(const SpriteObject* o, int x, int y) {
  if (!o) return 0;
  // The right and bottom edges are outside. The sums are 64-bit so a position near the largest int
  // cannot overflow, and State is not consulted.
  return x >= o->X && x < int64_t{o->X} + o->Width && y >= o->Y && y < int64_t{o->Y} + o->Height;
}

}  // namespace engine
