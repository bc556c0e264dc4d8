#pragma once

// The big picture over a run of black and coloured flashes of the
// battlefield, shaking harder, with a stun of its own that lasts to the end;
// the struck side's commander is restricted for some rounds. The tiers
// differ in their flashes.

#include "effects/big_picture/big_picture_effect.h"
#include "platform/surface.h"

namespace effects {

class FlashEffect : public BigPictureEffect {
 public:
  // The kinds of flash: a fade in from black, or a colour by channel flags
  // (4 red, 2 green, 1 blue).
  static constexpr int kDark = -1;
  static constexpr int kStageSteps = 17;

  explicit FlashEffect(int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  int shakeOffset() const { return shakeOffset_; }
  int stageStep() const { return stageStep_; }
  // The flash now running, 0 first; the number of flashes once all ran.
  int stage() const { return state_ - 2; }
  const EffectSound& flashSound() const { return flashSound_; }

 protected:
  // The tier's flashes in order.
  virtual int StageCount() const = 0;
  virtual int StageKind(int stage) const = 0;
  // What the tier does once its last flash ran.
  virtual void LastStageDone() {}
  // Fills r of the field copy with a colour through its drawing context;
  // false when the context cannot be had (a locked surface gives none).
  virtual bool FillFieldCopy(const platform::Rect& r, platform::ColorRef color);

 private:
  void StageStep(int kind, int step);

  int shakeOffset_ = 0;
  uint32_t stageTick_ = 0;
  uint32_t flashShakeTick_ = 0;
  uint32_t endTick_ = 0;
  int stageStep_ = 0;
  EffectSound flashSound_;
};

class FlashEffect1 : public FlashEffect {
 public:
  FlashEffect1() : FlashEffect(1) {}

 protected:
  int StageCount() const override { return 4; }
  int StageKind(int stage) const override;
};

class FlashEffect2 : public FlashEffect {
 public:
  FlashEffect2() : FlashEffect(2) {}

 protected:
  int StageCount() const override { return 4; }
  int StageKind(int stage) const override;
};

class FlashEffect3 : public FlashEffect {
 public:
  FlashEffect3() : FlashEffect(3) {}

 protected:
  int StageCount() const override { return 6; }
  int StageKind(int stage) const override;
  // The battle's own battlefield comes back with the last flash.
  void LastStageDone() override { GiveBackField(); }
};

battle::SpecialMoveEffect* MakeFlashEffect(const MoveBinding& binding);

}  // namespace effects
