/*
 * Runs a battle effect that fades the field, grows a picture over it, then holds and shakes that
 * picture while soldiers of the affected army may be stunned. Init prepares the surfaces, Tick
 * moves state_ from 1 to 4, and DrawRow and ApplyRow do their work on the front row. During the
 * fade the battle's field and the army's sheets are swapped out, and they must return to the
 * battle before the effect goes away.
 */
#include "effects/big_picture/big_picture_effect.h"

#include <algorithm>
#include <new>

#include "battle/field/battle_scene.h"
#include "effects/pieces/army_tint.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/system.h"

namespace effects {
namespace {

constexpr int kFadeSteps = 8;
constexpr uint32_t kHoldTime = 3500;    // more than this, then the end
constexpr uint32_t kShakePeriod = 21;   // at least this between shakes
constexpr uint32_t kStrikePeriod = 24;  // more than this between stun passes
// strikeCount_ starts here and goes up by one with each shake; stun passes stop once it reaches
// kStrikeEnd, 32 shakes later.
constexpr int kStrikeStart = 18;
constexpr int kStrikeEnd = 50;

}  // namespace

BigPictureEffect::BigPictureEffect(int tier) : tier_(tier) {}

// After Release both calls find nothing saved and return; without it, the battle must still exist
// here.
BigPictureEffect::~BigPictureEffect() {
  // Released effects hold nothing of the battle's; this is for one whose
  // Release never came.
  GiveBackField();
  PutBackSheets();
}

int BigPictureEffect::Init(battle::BattleScene* battle) {
  battle_ = battle;
  if (!battle_) return 0;
  mirror_ = IsMirrored(*battle_) ? 1 : 0;
  picture_ = ScaledForTier(engine::LoadBitmapSurface(MagicArtPath("08c")), tier_);
  if (!picture_) return 0;
  engine::SetSurfaceColorKey(picture_.get(), 0);
  width_ = picture_->Width();
  height_ = picture_->Height();
  // The picture starts at a quarter of its size: 400 by 300 begins as 100 by 75.
  shownWidth_ = width_ / 4;
  shownHeight_ = height_ / 4;
  zoom_ = platform::Surface::Create(width_, height_);
  if (!zoom_ || !battle_->battlefield) return 0;
  platform::Blit(*zoom_, 0, 0, *picture_, picture_->Bounds());
  engine::SetSurfaceColorKey(zoom_.get(), 0);
  fieldCopy_ = platform::Surface::Create(battle_->battlefield->Width(), battle_->battlefield->Height());
  if (!fieldCopy_) return 0;
  platform::Blit(*fieldCopy_, 0, 0, *battle_->battlefield, battle_->battlefield->Bounds());
  platform::StretchBlit(*zoom_, {0, 0, shownWidth_, shownHeight_}, *picture_, picture_->Bounds());
  MakeArmyTint(*battle_, SheetTint::kRed);
  MarkStanding(*battle_, 0);
  sound_.Open("13");
  sound_.Play(true);
  state_ = 1;
  shake_ = 0;
  return 1;
}

void BigPictureEffect::StandInCopy() {
  // A filled savedField_ marks that the copy is standing in, so repeated calls from the fade do
  // nothing.
  if (savedField_ || !fieldCopy_ || !battle_) return;
  savedField_ = std::move(battle_->battlefield);
  battle_->battlefield = std::move(fieldCopy_);
}

void BigPictureEffect::GiveBackField() {
  if (!savedField_ || !battle_) return;
  fieldCopy_ = std::move(battle_->battlefield);
  battle_->battlefield = std::move(savedField_);
}

platform::Surface* BigPictureEffect::FieldCopy() const {
  if (savedField_) return battle_->battlefield.get();
  return fieldCopy_.get();
}

platform::Surface* BigPictureEffect::OwnField() const {
  if (savedField_) return savedField_.get();
  return battle_ ? battle_->battlefield.get() : nullptr;
}

void BigPictureEffect::HideSheets() {
  // A second pass would move the emptied slots over the saved sheets and lose them.
  if (sheetsSaved_) return;
  engine::SurfacePtr* sheets = AffectedArmyOf(*battle_).armyA ? battle_->sheetsA : battle_->sheetsB;
  for (int i = 0; i < 5; ++i) savedSheets_[i] = std::move(sheets[i]);
  sheetsSaved_ = 1;
}

void BigPictureEffect::PutBackSheets() {
  if (!sheetsSaved_ || !battle_) return;
  engine::SurfacePtr* sheets = AffectedArmyOf(*battle_).armyA ? battle_->sheetsA : battle_->sheetsB;
  // A slot that has gained a sheet meanwhile keeps it, and the saved one is dropped below.
  for (int i = 0; i < 5; ++i)
    if (savedSheets_[i] && !sheets[i]) sheets[i] = std::move(savedSheets_[i]);
  for (auto& s : savedSheets_) s.reset();
  sheetsSaved_ = 0;
}

bool BigPictureEffect::Grow() {
  if (shownWidth_ >= width_ && shownHeight_ >= height_) return false;
  // Compares shownWidth_ / width_ with shownHeight_ / height_ without dividing; the side that lags
  // grows. For 400 by 300, 100 by 75 ties and becomes 102 by 77; then 30600 < 30800, so the width
  // alone goes to 104.
  const long a = static_cast<long>(shownWidth_) * height_, b = static_cast<long>(width_) * shownHeight_;
  if (a < b) {
    shownWidth_ += 2;
  } else if (a > b) {
    shownHeight_ += 2;
  } else {
    shownWidth_ += 2;
    shownHeight_ += 2;
  }
  shownWidth_ = std::min(shownWidth_, width_);
  shownHeight_ = std::min(shownHeight_, height_);
  platform::StretchBlit(*zoom_, {0, 0, shownWidth_, shownHeight_}, *picture_, picture_->Bounds());
  return true;
}

int BigPictureEffect::Tick() {
  if (!battle_) return 0;
  const uint32_t now = platform::Ticks();
  switch (state_) {
    case 1: {
      strikeCount_ = kStrikeStart;
      // In this state shake_ counts fade steps, not the shaking side.
      if (shake_ < kFadeSteps) {
        const platform::Rect r = battle_->GetViewRect();
        StandInCopy();
        // The level falls from 256 at step 0 to 32 at step 7, always blending from the untouched
        // field, so the steps don't add up.
        if (FieldCopy() && OwnField()) engine::FadeBlend(*FieldCopy(), *OwnField(), r, r, (kFadeSteps - shake_) * 32);
        HideSheets();
        ++shake_;
        return 1;
      }
      GiveBackField();
      PutBackSheets();
      state_ = 2;
      shake_ = 0;
      return 1;
    }
    case 2:
      if (Grow()) return 1;
      state_ = 3;
      shake_ = 0;
      holdTick_ = now;
      // Zero lets the first shake come without waiting a full period, unless the clock itself is
      // still below it.
      shakeTick_ = 0;
      platform::Blit(*zoom_, 0, 0, *picture_, picture_->Bounds());
      return 1;
    case 3:
      // Unsigned subtraction keeps the elapsed time right when the tick counter wraps.
      if (now - holdTick_ > kHoldTime) {
        state_ = 4;
        return 0;
      }
      if (now - shakeTick_ >= kShakePeriod) {
        shakeTick_ = now;
        ++strikeCount_;
        shake_ ^= 1;
      }
      return 1;
    default:
      return 0;
  }
}

bool BigPictureEffect::IsFrontRow(int row) const {
  return battle_ && row == battle::kDepthRows - 1;
}

int BigPictureEffect::DrawPicture(platform::Surface* surface, int dx) {
  if (!surface || !zoom_ || !battle_) return 0;
  const platform::Rect& clip = battle_->clipRect;
  const int cx = (clip.left + clip.right) / 2, cy = (clip.top + clip.bottom) / 2;
  const int x = cx - shownWidth_ / 2 + dx, y = cy - shownHeight_ / 2;
  const platform::Rect shown = platform::Intersect({x, y, x + shownWidth_, y + shownHeight_}, ViewRect(*battle_));
  if (shown.Empty()) return 0;
  // Shifts the source by whatever the view cuts off: with x at -10 and the view starting at 0,
  // reading starts at column 10.
  const platform::Rect src{shown.left - x, shown.top - y, shown.right - x, shown.bottom - y};
  engine::BlendHalf(*surface, *zoom_, shown, src);
  return 1;
}

int BigPictureEffect::DrawRow(platform::Surface* surface, int row) {
  if (!IsFrontRow(row)) return 0;
  if (state_ == 1 || state_ >= 4) return 0;
  return DrawPicture(surface, state_ == 3 ? (shake_ ? -2 : 2) : 0);
}

int BigPictureEffect::ApplyRow(int row, battle::BattleScene*) {
  if (!battle_ || !IsFrontRow(row)) return 0;
  const uint32_t now = platform::Ticks();
  if (now - strikeTick_ <= kStrikePeriod) return 1;
  strikeTick_ = now;
  // state_ isn't checked, so passes also run during the fade and the growth, with the count still
  // at 18.
  if (strikeCount_ <= 0 || strikeCount_ >= kStrikeEnd) return 1;
  AffectedArmy army = AffectedArmyOf(*battle_);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding) continue;
      // Morale 80 and guard 2 give (4 + 2) * 18 = 108 at first and 294 at count 49. Morale below
      // 20 with no guard gives 0, which is raised to 1. A draw below tier_ stuns.
      const int bound = std::max(1, (s.morale / 20 + s.guard) * strikeCount_);
      if (engine::Random(bound) >= tier_) continue;
      battle_->SetSoldierState(&s, battle::kSoldierStunned);
      s.tinted = 1;
    }
  }
  return 1;
}

int BigPictureEffect::Release() {
  // Comes first so that the copy is back in fieldCopy_ when that is freed.
  GiveBackField();
  picture_.reset();
  zoom_.reset();
  fieldCopy_.reset();
  if (battle_) battle_->FreeTintedSheets();
  PutBackSheets();
  sound_.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeBigPictureEffect(const MoveBinding& binding) {
  // Gives null when memory runs out, instead of throwing.
  return new (std::nothrow) BigPictureEffect(binding.tier);
}

}  // namespace effects
