/*
 * Adds a swarm of small flying pieces and a stun roll to the growing and flipping portrait. The
 * base Tick runs first and settles the state; the pieces are then created or moved, and late in
 * the hold they lose their loop flag so that the swarm thins out. Tick also sets strikeFactor,
 * which ApplyRow uses to make stuns rarer. The pieces borrow both strips from the effect, so the
 * strips must stay loaded while pieces are drawn.
 */
#include "effects/portrait/scatter_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "effects/portrait/army_tint.h"
#include "engine/picture/pictures.h"
#include "engine/random.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kCells = 4;
constexpr int kCellWidth = 32;
constexpr uint32_t kLastRounds = 2000;  // the pieces stop looping when less of the hold is left
constexpr uint32_t kStrikePeriod = 24;
constexpr int kStartFactor = 18, kLastFactor = 50;
constexpr unsigned kTintKeepBlue = 3;  // red and green taken out

int PiecesOfTier(int tier) { return tier == 1 ? 16 : tier == 2 ? 32 : 48; }
}  // namespace

ScatterEffect::ScatterEffect(int tier) : PortraitEffect(4, tier), pieceCount(PiecesOfTier(tier)) {}

int ScatterEffect::Init(battle::BattleScene* battle_) {
  if (!PortraitEffect::Init(battle_)) return 0;
  if (!art.Load("18b")) return 0;
  mirroredArt = engine::MirrorFrames(art.get(), kCellWidth);
  if (!mirroredArt) return 0;
  engine::SetSurfaceColorKey(mirroredArt.get(), 0);
  TintArmy(*battle, mirror == 1, kTintKeepBlue);
  sound.Open("10");
  sound.Play(true);
  return 1;
}

void ScatterEffect::SpawnPiece(int place) {
  const platform::Rect& c = battle->clipRect;
  // The rectangle is half the size the picture has now, on the same centre: at 200 x 100 it is 100
  // x 50. A piece keeps the one it was created with, even as the picture grows.
  const int left = (c.left + c.right) / 2 - width / 4;
  const int top = (c.top + c.bottom) / 2 - height / 4;
  const platform::Rect middle{left, top, left + width / 2, top + height / 2};
  const int x = left + (width / 2 > 0 ? engine::Random(width / 2) : 0);
  const int y = top + (height / 2 > 0 ? engine::Random(height / 2) : 0);
  auto piece = std::make_unique<ScatterPiece>(kCells);
  piece->StartScatter(middle, middle, x, y, 1, art.get(), mirroredArt.get(), battle);
  pieces[place] = std::move(piece);
}

int ScatterEffect::Tick() {
  if (!PortraitEffect::Tick()) return 0;
  if (state == 1) strikeFactor = kStartFactor;
  // The factor stays at 18 during the zoom and rises by one per tick of the hold, so it reaches
  // 50, where ApplyRow stops striking, on the 32nd such tick.
  if (state == 2) ++strikeFactor;
  const bool ending = state == 2 && HoldLeft() < kLastRounds;
  int created = 0;
  for (int k = 0; k < pieceCount && k < kPlaces; ++k) {
    if (pieces[k]) {
      // The piece still completes its current flight. Once finished it keeps its place and draws
      // nothing.
      if (ending && pieces[k]->GetLoop()) pieces[k]->SetLoop(0);
      pieces[k]->Tick();
      continue;
    }
    if (ending) continue;
    // The first empty place found in a tick is filled at once; each further one needs a lucky
    // draw, so the swarm builds up gradually.
    if (created == 0 || engine::Random(7) == 0) {
      SpawnPiece(k);
      ++created;
    }
  }
  return 1;
}

int ScatterEffect::DrawRow(platform::Surface* surface, int row) {
  const int result = PortraitEffect::DrawRow(surface, row);
  if (row == kFrontRow && (state == 1 || state == 2))
    for (int k = 0; k < kPlaces; ++k)
      if (pieces[k]) pieces[k]->Draw(surface);
  return result;
}

int ScatterEffect::ApplyRow(int row, battle::BattleScene*) {
  if (row != kFrontRow || !battle) return 1;
  if (state >= 3) return 0;
  const uint32_t now = platform::Ticks();
  // Limits the rolls by time, however often the row is applied: at least 25 ms lie between two of
  // them.
  if (now - lastStrike <= kStrikePeriod) return 1;
  lastStrike = now;
  if (strikeFactor <= 0 || strikeFactor >= kLastFactor) return 1;
  AffectedArmy army = AffectedArmyOf(*battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding) continue;
      // With morale 100 and guard 2 the bound is 7 * 18 = 126 at first and 7 * 49 = 343 at the
      // last factor that strikes; a higher tier accepts more of the draws.
      const int bound = (s.morale / 20 + s.guard) * strikeFactor;
      if (engine::Random(std::max(1, bound)) < tier) {
        battle->SetSoldierState(&s, battle::kSoldierStunned);
        s.tinted = 1;
      }
    }
  }
  return 1;
}

int ScatterEffect::Release() {
  PortraitEffect::Release();
  // The pieces go before the strips they point to.
  for (auto& p : pieces) p.reset();
  art.Reset();
  mirroredArt.reset();
  if (battle) ClearTints(*battle);
  sound.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeScatterEffect(const MoveBinding& binding) { return new ScatterEffect(binding.tier); }

}  // namespace effects
