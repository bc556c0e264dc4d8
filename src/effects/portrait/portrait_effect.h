#pragma once

// One large picture in the middle of the field: it grows from half size to
// full size by 2 pixels a frame, then flips left-right every more than 30 ms
// for the hold, and ends. The base of the portrait families; never played by
// itself. Everything it draws belongs in front of the nearest row.

#include <cstdint>

#include "battle/move_effect.h"
#include "engine/picture/bitmap_surface.h"
#include "platform/geometry.h"

namespace battle {
class BattleScene;
}

namespace effects {

class PortraitEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kFrontRow = 29;

  // kind picks the picture (1, 2 "08d", 3 "08", others "08b"); tier 1 shows
  // it at half its size, 2 at three quarters, others whole.
  PortraitEffect(int kind, int tier) : tier(tier), kind(kind) {}

  int Init(battle::BattleScene* battle) override;
  // 0 for every row but the front one.
  int DrawRow(platform::Surface* surface, int row) override;
  // 0 once ended.
  int Tick() override;
  int ApplyRow(int, battle::BattleScene*) override { return 1; }
  int Release() override;

  int tier;
  int flipped = 0;
  int state = 0;  // 0 waiting, 1 zooming, 2 holding, 3 ended
  int fullWidth = 0, fullHeight = 0;
  int width = 0, height = 0;
  uint32_t lastFlip = 0;
  uint32_t holdStart = 0;
  int holdTime = 4000;
  engine::SurfacePtr picture;
  engine::SurfacePtr zoomSurface;
  int mirror = 0;
  battle::BattleScene* battle = nullptr;
  int kind;

 protected:
  // One growth step while below full size; false once at full size.
  bool Zoom();
  // Shows the picture the other way round.
  void Flip();
  // The shown picture over the surface, without looking at state.
  void DrawPicture(platform::Surface* surface);
  // Where the picture is shown now: width x height on the clip's centre.
  platform::Rect ShownRect() const;
  // Time left of the hold, as the game's unsigned difference.
  uint32_t HoldLeft() const;
};

// "08d", "08" or "08b".
const char* PortraitPictureName(int kind);

}  // namespace effects
