#pragma once

// One large picture over the whole battlefield: the field darkens and comes
// back while the affected army vanishes, then the picture grows from a
// quarter to its full size and shakes; meanwhile soldiers of the affected
// army are stunned at random and shown in red. Drawn after the last row, in
// front of every soldier.

#include <array>
#include <cstdint>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "platform/geometry.h"

namespace effects {

class BigPictureEffect : public battle::SpecialMoveEffect {
 public:
  // tier 1 shows the picture at half size, 2 at three quarters, 3 whole.
  explicit BigPictureEffect(int tier);
  ~BigPictureEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  int tier() const { return tier_; }
  int state() const { return state_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int shownWidth() const { return shownWidth_; }
  int shownHeight() const { return shownHeight_; }
  int strikeCount() const { return strikeCount_; }
  int shake() const { return shake_; }
  // The battle's own battlefield while the copy stands in for it, else null.
  const platform::Surface* savedField() const { return savedField_.get(); }
  const EffectSound& sound() const { return sound_; }

 protected:
  // One step of the growth towards the full size, the zoom surface redrawn;
  // false when already full.
  bool Grow();
  // Whether row is the last the battle walks in a frame: the nearest row
  // holding soldiers of either army (29 when none does).
  bool IsFrontRow(int row) const;
  // The picture's place centred on the clip rectangle, moved by dx.
  int DrawPicture(platform::Surface* surface, int dx);
  // The copy stands in for the battlefield / the battle's own comes back.
  void StandInCopy();
  void GiveBackField();
  // The field copy, wherever it is held; the battle's own picture.
  platform::Surface* FieldCopy() const;
  platform::Surface* OwnField() const;

  int tier_;
  int shake_ = 0;
  int state_ = 0;
  int width_ = 0, height_ = 0;
  int shownWidth_ = 0, shownHeight_ = 0;
  uint32_t shakeTick_ = 0;
  uint32_t holdTick_ = 0;
  int strikeCount_ = 0;
  engine::SurfacePtr picture_;
  engine::SurfacePtr zoom_;
  engine::SurfacePtr fieldCopy_;   // held here while it does not stand in
  engine::SurfacePtr savedField_;  // the battle's own while the copy stands in
  std::array<engine::SurfacePtr, 5> savedSheets_;
  int sheetsSaved_ = 0;
  int mirror_ = 0;
  battle::BattleScene* battle_ = nullptr;
  EffectSound sound_;
  uint32_t strikeTick_ = 0;

 private:
  void HideSheets();
  void PutBackSheets();
};

battle::SpecialMoveEffect* MakeBigPictureEffect(const MoveBinding& binding);

}  // namespace effects
