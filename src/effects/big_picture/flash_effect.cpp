/*
 * Runs a timed series of flashes over the battlefield while the base class's picture grows and
 * then shakes. Tick drives it: state 1 paints the field copy red and puts it in the battlefield's
 * place, each later state is one flash of 17 steps painted by StageStep, and a last wait ends the
 * effect. The tiers supply the order of flashes through StageCount and StageKind. ApplyRow stuns
 * soldiers on a clock of its own for as long as strikeCount_ is above zero.
 */
#include "effects/big_picture/flash_effect.h"

#include <new>

#include "battle/field/battle_scene.h"
#include "campaign/world/moves.h"
#include "effects/pieces/strike.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/system.h"
#include "platform/text.h"

namespace effects {
namespace {

constexpr uint32_t kStagePeriod = 30;   // at least this between flash steps
constexpr uint32_t kShakePeriod = 30;   // more than this between shakes
constexpr uint32_t kEndTime = 500;      // after the last flash
constexpr uint32_t kStrikePeriod = 24;  // more than this between stun passes
constexpr int kStrikeStart = 18;
constexpr int kShakeSize = 4;
constexpr int kFullLevel = 256;
// Indexed by the tier itself, so entry 0 only fills the place before tier 1.
constexpr int kStunBelow[] = {0, 2, 4, 5};  // by tier
constexpr int kStunScale = 870;
constexpr int kFirstFlashMove = 72;  // the tiers are moves 73, 74, 75

}  // namespace

FlashEffect::FlashEffect(int tier) : BigPictureEffect(tier) {}

int FlashEffect::Init(battle::BattleScene* battle) {
  // The base goes first: battle_ and mirror_ are needed below and are not set here.
  if (!BigPictureEffect::Init(battle)) return 0;
  flashSound_.Open("09");
  flashSound_.Play(true);
  battle_->AddRestrictedRounds(mirror_, campaign::MoveRestrictedRounds(kFirstFlashMove + tier_));
  return 1;
}

bool FlashEffect::FillFieldCopy(const platform::Rect& r, platform::ColorRef color) {
  platform::Surface* copy = FieldCopy();
  if (!copy || copy->Locked()) return false;
  platform::DrawContext dc(*copy);
  dc.FillRect(r, color);
  return true;
}

void FlashEffect::StageStep(int kind, int step) {
  platform::Surface* copy = FieldCopy();
  platform::Surface* own = OwnField();
  if (!copy || !own) return;
  const platform::Rect r = battle_->GetViewRect();
  // Falls from 256 at step 0 to 0 at step 16; step 4 gives 192. Each step starts again from the
  // battle's own picture, so the changes do not pile up in the copy.
  const int level = (kStageSteps - 1 - step) * 16;
  if (kind == kDark) {
    // Without a context the full lowering gives the same black.
    if (step == 0) {
      if (!FillFieldCopy(r, platform::Rgb(0, 0, 0))) engine::AdjustChannels(*copy, *own, r, r, kFullLevel, 0);
      return;
    }
    engine::AdjustChannels(*copy, *own, r, r, level, 0);
    return;
  }
  engine::AdjustChannels(*copy, *own, r, r, level, static_cast<unsigned>(kind));
}

int FlashEffect::Tick() {
  if (!battle_) return 0;
  const uint32_t now = platform::Ticks();
  if (Grow()) {
    // Growth holds the shake at zero and restarts its clock, so the first jolt, to -4, comes more
    // than 30 ms after the last growth step; from then on the sign alternates.
    flashShakeTick_ = now;
    shakeOffset_ = 0;
  } else if (now - flashShakeTick_ > kShakePeriod) {
    flashShakeTick_ = now;
    shakeOffset_ = shakeOffset_ < 0 ? kShakeSize : -kShakeSize;
  }
  if (state_ == 1) {
    const platform::Rect r = battle_->GetViewRect();
    // Filled before the copy stands in, so red is what shows until the first flash step at least
    // 30 ms later. If the fill fails, the sequence still goes on.
    FillFieldCopy(r, platform::Rgb(255, 0, 0));
    StandInCopy();
    stageTick_ = now;
    state_ = 2;
    stageStep_ = 0;
    strikeCount_ = kStrikeStart;
    return 1;
  }
  const int stage = state_ - 2;
  if (stage >= StageCount()) return now - endTick_ >= kEndTime ? 0 : 1;
  if (now - stageTick_ < kStagePeriod) return 1;
  stageTick_ = now;
  StageStep(StageKind(stage), stageStep_);
  // At 30 ms or more a step, a flash takes about half a second; four flashes are 68 steps.
  if (++stageStep_ < kStageSteps) return 1;
  stageStep_ = 0;
  ++state_;
  if (state_ - 2 >= StageCount()) {
    endTick_ = now;
    LastStageDone();
  }
  return 1;
}

int FlashEffect::DrawRow(platform::Surface* surface, int row) {
  if (!IsFrontRow(row)) return 0;
  return DrawPicture(surface, shakeOffset_);
}

int FlashEffect::ApplyRow(int row, battle::BattleScene*) {
  // Passing the front row alone gives one walk over the whole army a frame instead of one for each
  // row.
  if (!battle_ || !IsFrontRow(row)) return 0;
  const uint32_t now = platform::Ticks();
  if (now - strikeTick_ <= kStrikePeriod) return 1;
  strikeTick_ = now;
  if (strikeCount_ <= 0) return 1;
  AffectedArmy army = AffectedArmyOf(*battle_);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding) continue;
      // High guard and morale make a stun rarer: 50 and 90 give 10 + 3, halved to 6, so tier 2
      // needs Random(5220) below 4. The floor of 1 keeps the argument above zero.
      int e = s.guard / 5 + s.morale / 30;
      e = e / 2;
      if (e < 1) e = 1;
      if (engine::Random(e * kStunScale) >= kStunBelow[tier_]) continue;
      battle_->SetSoldierState(&s, battle::kSoldierStunned);
      s.tinted = 1;
    }
  }
  return 1;
}

int FlashEffect::Release() {
  BigPictureEffect::Release();
  flashSound_.Close();
  return 1;
}

int FlashEffect1::StageKind(int stage) const {
  static constexpr int kKinds[] = {kDark, 4, kDark, 4};
  return kKinds[stage];
}

int FlashEffect2::StageKind(int stage) const {
  static constexpr int kKinds[] = {kDark, 4, 2, 1};
  return kKinds[stage];
}

int FlashEffect3::StageKind(int stage) const {
  // Flags add up: 6 is red with green, 7 all three. The length must match StageCount, the only
  // upper bound Tick puts on the index.
  static constexpr int kKinds[] = {kDark, 4, 2, 1, 6, 7};
  return kKinds[stage];
}

battle::SpecialMoveEffect* MakeFlashEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new (std::nothrow) FlashEffect1();
    case 2:
      return new (std::nothrow) FlashEffect2();
    case 3:
      return new (std::nothrow) FlashEffect3();
    default:
      return nullptr;
  }
}

}  // namespace effects
