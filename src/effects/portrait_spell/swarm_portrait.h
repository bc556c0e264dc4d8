#pragma once

// What the defence, curse and seal spells share: the portrait, a swarm of
// homing sprites and a change made once to the whole affected army.

#include <memory>
#include <string_view>

#include "effects/pieces/effect_art.h"
#include "effects/pieces/strike.h"
#include "effects/portrait/homing_piece.h"
#include "effects/portrait/portrait_effect.h"

namespace effects {

class SwarmPortraitEffect : public PortraitEffect {
 public:
  static constexpr int kPlaces = 128;

  // The number of places used by a tier: 16, 32, or 48.
  static int PiecesOfTier(int tier) { return tier == 1 ? 16 : tier == 2 ? 32 : 48; }

  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  // Makes the change on its first call (returning 1), nothing later (0).
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<HomingPiece> pieces[kPlaces];
  int pieceCount;
  int applied = 0;
  EffectArt art;

 protected:
  SwarmPortraitEffect(int kind, int tier, int pieceCount) : PortraitEffect(kind, tier), pieceCount(pieceCount) {}

  // The portrait, then the strip; a strip that cannot be read leaves the
  // pieces unseen and does not fail.
  int InitSwarm(battle::BattleScene* battle, std::string_view strip);
  // An empty place met by a Tick (created: the pieces this Tick made so
  // far); the default fills it with a piece that flies at the picture from a
  // random point of the field.
  virtual void FillPlace(int place, int* created);
  // A new piece for a place.
  virtual std::unique_ptr<HomingPiece> NewPiece() { return std::make_unique<HomingPiece>(4); }
  // The change to the army, once.
  virtual void Apply() = 0;

  // Whether a looping piece should stop after its next arrival.
  bool Ending() const { return state == 2 && HoldLeft() < 2000; }
};

// Each standing soldier of the affected army (rows with soldiers, all 66
// places) through fn.
template <typename Fn>
void ForEachStanding(battle::BattleScene& battle, Fn fn) {
  AffectedArmy army = AffectedArmyOf(battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r])
      if (s.state == battle::kSoldierStanding) fn(s);
  }
}

}  // namespace effects
