/*
 * Sends a thin stream of sprites from the lower part of the clip area to a band at the top and
 * lowers the affected side's morale. The swarm base class drives both: its Tick calls FillPlace
 * for empty places and its ApplyRow calls Apply once.
 */
#include "effects/portrait_spell/curse_effect.h"

#include "battle/field/battle_scene.h"
#include "campaign/world/world.h"
#include "engine/random.h"

namespace effects {

namespace {
constexpr int kMostNewPerTick = 4;
constexpr int kBandHalfHeight = 50;   // the target band above the screen
constexpr int kSpawnMargin = 32;
}  // namespace

int CurseEffect::Init(battle::BattleScene* battle_) {
  if (!InitSwarm(battle_, "21e")) return 0;
  sound13.Open("13");
  sound16.Open("16");
  sound13.Play(true);
  sound16.Play(true);
  return 1;
}

void CurseEffect::FillPlace(int place, int* created) {
  // A refused place stays empty and is offered again on the next Tick, so the swarm fills up
  // gradually.
  if (*created >= kMostNewPerTick || engine::Random(7) != 0) return;
  const platform::Rect& c = battle->clipRect;
  const int x0 = (c.left + c.right) / 2 - width / 2;
  // Centred on the middle of the clip area, spanning y from -50 to 50.
  const platform::Rect band{x0, -kBandHalfHeight, x0 + width, kBandHalfHeight};
  const platform::Rect lower{c.left, (c.top + c.bottom) / 2, c.right - kSpawnMargin, c.bottom - kSpawnMargin};
  const int x = lower.left + (lower.Width() > 0 ? engine::Random(lower.Width()) : 0);
  const int y = lower.top + (lower.Height() > 0 ? engine::Random(lower.Height()) : 0);
  auto piece = std::make_unique<HomingPiece>(4);
  piece->Start(band, lower, x, y, 1, art.get(), battle);
  pieces[place] = std::move(piece);
  ++*created;
}

void CurseEffect::Apply() {
  const int a = 15 * tier;
  const int general = battle->affectedSide == battle->opponentKingdom ? battle->opponentGeneral : battle->playerGeneral;
  if (general >= 0 && general < campaign::kGeneralCount) {
    campaign::General& g = battle->world().GeneralTable[general];
    const int m = g.morale;
    // Morale ends at 1 or more: at tier 2 a morale of 70 becomes 40, but 30 or 25 becomes 1.
    const int lowered = a < m ? m - a : 1;
    g.morale = static_cast<int16_t>(lowered);
    // Passes the change really made, not the nominal 15 a tier: 25 lowered to 1 is entered as -24.
    battle->AddMoralePenalty(general, lowered - m);
  }
  ForEachStanding(*battle, [a](battle::Soldier& s) {
    s.morale -= a;
    if (s.morale <= 0) s.morale = 1;
  });
}

int CurseEffect::Release() {
  SwarmPortraitEffect::Release();
  sound13.Close();
  sound16.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeCurseEffect(const MoveBinding& binding) { return new CurseEffect(binding.tier); }

}  // namespace effects
