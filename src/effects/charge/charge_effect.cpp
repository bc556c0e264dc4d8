/*
 * Sends a charging figure across the screen and flings soldiers it has passed. Init loads the art,
 * starts the sounds and puts the figure at the edge it enters from. Tick moves it, drops trail and
 * smoke pieces, turns state 1 into 3 once it has left, and returns 0 when the last piece has
 * finished. DrawRow and ApplyRow use the position Tick left in figureX and act only when called
 * for the front row, where ApplyRow goes through all the rows itself.
 */
#include "effects/charge/charge_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/charge/smoke_puff.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/effect_piece.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kStepPeriod = 30;  // a step once at least this has passed
constexpr int kStepX = 12;
constexpr int kStepY = 2;
constexpr int kFrames = 3;
constexpr int kCopyOverlap = 16;
constexpr int kFrontRow = battle::kDepthRows - 1;  // drawn in front of every soldier
constexpr int kSmokeRise = 8;
// The figure's strike line is taken back to the world with row 6's scale.
constexpr double kStrikeScale = 0.603448275862069;
}  // namespace

ChargeEffect::ChargeEffect(int variant_) : variant(variant_) {}

ChargeEffect::~ChargeEffect() { DeletePieces(); }

int ChargeEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!trailArt.Load("03", mirror, 64) || !smokeArt.Load("01", mirror, 64) ||
      !figureArt.Load(variant == 1 ? "19b" : "19", mirror, 80))
    return 0;
  figureWidth = figureArt.Width();
  figureHeight = figureArt.Height() / kFrames;
  rushSound.Open("18");
  stampSound.Open("08");
  rushSound.Play(true);
  stampSound.Play(true);
  state = 1;
  frame = 0;
  stepTick = platform::Ticks();
  const platform::Rect view = ViewRect(*battle);
  figureX = mirror ? view.left : view.right;
  figureY = (battle->clipRect.top + battle->clipRect.bottom) / 2 + 20;
  battle->MakeTintedSheets(mirror);
  return 1;
}

void ChargeEffect::StepPieces() {
  StepOrDeletePieces(trails);
  StepOrDeletePieces(smokes);
}

// Runs on every third step, when frame becomes 1, so drops are 36 px and at least 90 ms apart; the
// very first step already makes one.
void ChargeEffect::Spawn() {
  // With every place taken that kind skips this step.
  for (TrailPiece*& t : trails) {
    if (t) continue;
    t = new TrailPiece();
    t->Start(figureX - 32, figureY - 32, mirror, trailArt.get(), battle);
    break;
  }
  for (SmokePuff*& s : smokes) {
    if (s) continue;
    s = new SmokePuff();
    s->Start(figureX - 32, figureY - 64, kSmokeRise, smokeArt.get(), battle);
    break;
  }
}

int ChargeEffect::Tick() {
  StepPieces();
  if (state == 1) {
    const uint32_t now = platform::Ticks();
    // Unsigned subtraction keeps the interval right when the tick counter wraps. A late call still
    // makes a single step, because stepTick takes the current time.
    if (now - stepTick >= kStepPeriod) {
      stepTick = now;
      figureX += mirror ? kStepX : -kStepX;
      figureY += kStepY;
      frame = (frame + 1) % kFrames;
      if (frame == 1) Spawn();
      const platform::Rect view = ViewRect(*battle);
      if (mirror ? figureX > view.right + 10 : figureX < view.left - 10) state = 3;
    }
    return 1;
  }
  if (state == 3) {
    const bool trailing =
        std::any_of(std::begin(trails), std::end(trails), [](const TrailPiece* t) { return t && !t->IsFinished(); }) ||
        std::any_of(std::begin(smokes), std::end(smokes), [](const SmokePuff* s) { return s && !s->IsFinished(); });
    if (trailing) return 1;
    rushSound.Stop();
    stampSound.Stop();
    return 0;
  }
  return 1;
}

// Draws the column from the lowest copy upwards, each one set further back from the leading edge
// by the width less the overlap. With 80 x 96 frames, figureY 300 and a clip top of 0, the bottoms
// are 300, 204, 108 and 12, each copy 64 px behind the last.
void ChargeEffect::DrawFigure(platform::Surface& surface) const {
  if (!figureArt || figureWidth <= 0) return;
  const platform::Rect view = ViewRect(*battle);
  const platform::Rect cell = platform::MakeRect(0, frame * figureHeight, figureWidth, figureHeight);
  // Art under three pixels has no height: the column still climbs.
  const int rise = std::max(1, figureHeight);
  int left = mirror ? figureX - figureWidth : figureX;
  for (int bottom = figureY; bottom > battle->clipRect.top; bottom -= rise) {
    DrawClippedCell(surface, *figureArt.get(), cell, left, bottom - figureHeight, view, false);
    left += mirror ? -(figureWidth - kCopyOverlap) : figureWidth - kCopyOverlap;
  }
}

int ChargeEffect::DrawRow(platform::Surface* surface, int row) {
  if (!surface || !battle || row != kFrontRow) return 0;
  for (SmokePuff* s : smokes)
    if (s && !s->IsFinished()) s->Draw(surface);
  if (state == 1) DrawFigure(*surface);
  for (TrailPiece* t : trails)
    if (t && !t->IsFinished()) t->Draw(surface);
  return 1;
}

int ChargeEffect::ApplyRow(int row, battle::BattleScene* battle_) {
  if (!battle_ || !battle || (state != 1 && state != 3) || row != kFrontRow) return 0;
  // Screen x 320 corresponds to the camera's own x. With figureX 0 and cameraX 1000 the result is
  // about 1000 - 530.3, cut to 469.
  const int world_x = static_cast<int>((figureX - 320) / kStrikeScale + battle_->view.cameraX);
  // The band lies between the figure and world x 0. Before the figure crosses 0 the bounds are
  // reversed, such as 200..0 when unmirrored, and no soldier matches.
  const int left = mirror ? 0 : world_x, right = mirror ? world_x : 0;
  // Once the figure has gone the trail still flings, three times less often.
  const int bound_factor = state == 3 ? 3 : 1;
  AffectedArmy army = AffectedArmyOf(*battle_);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] == 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding || s.x < left || s.x > right) continue;
      // Morale 80 with guard 2 gives 80 / 20 + 2 = 6, so the draw's bound is 6 during the charge
      // and 18 afterwards. The floor of 1 keeps the bound positive.
      const int f = std::max(1, s.morale / 20 + s.guard);
      if (engine::Random(bound_factor * f) != 0) continue;
      battle_->SetSoldierState(&s, battle::kSoldierFlung);
      s.tinted = 1;
    }
  }
  return 1;
}

// Nulls every place, so the destructor can run this again after Release.
void ChargeEffect::DeletePieces() {
  for (TrailPiece*& t : trails) {
    delete t;
    t = nullptr;
  }
  for (SmokePuff*& s : smokes) {
    delete s;
    s = nullptr;
  }
}

int ChargeEffect::Release() {
  trailArt.Reset();
  smokeArt.Reset();
  figureArt.Reset();
  DeletePieces();
  if (battle) battle->FreeTintedSheets();
  rushSound.Close();
  stampSound.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeChargeEffect(const MoveBinding& binding) { return new ChargeEffect(binding.arg); }

}  // namespace effects
