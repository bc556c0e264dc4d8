/*
 * Sets off one BlastChain for each depth row of the tier and passes the battle's row calls on to
 * the chain of that row. Init restricts the commander and loads the four pictures, which the
 * chains borrow. The first Tick creates and starts the chains, later ones step them until none is
 * running. Release drops pictures and chains together.
 */
#include "effects/blast_chain/blast_chain_effect.h"

#include <new>

#include "battle/field/battle_scene.h"
#include "campaign/world/moves.h"
#include "effects/pieces/strike.h"

namespace effects {

namespace {
// The count must match the rows given: unused places are zero, and a larger count would make row 0
// one of the tier's rows.
constexpr BlastChainTier kTier1 = {{13}, 1, 79};
constexpr BlastChainTier kTier2 = {{8, 20}, 2, 80};
constexpr BlastChainTier kTier3 = {{5, 15, 25}, 3, 81};
}  // namespace

BlastChainEffect1::BlastChainEffect1() : BlastChainEffect(kTier1) {}
BlastChainEffect2::BlastChainEffect2() : BlastChainEffect(kTier2) {}
BlastChainEffect3::BlastChainEffect3() : BlastChainEffect(kTier3) {}

int BlastChainEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  // Added before the pictures are read: a move whose art is missing still
  // restricts the commander.
  battle->AddRestrictedRounds(mirror, campaign::MoveRestrictedRounds(tier_.roundsMove));
  if (!columnArt.Load("12b")) return 0;
  if (!flashArt.Load("14")) return 0;
  if (!burstArt.Load("03")) return 0;
  // The chain cuts the same cell from both burst sheets, so the mirrored sheet must keep its cells
  // in the plain sheet's order; hence the cell width.
  if (!mirroredBurstArt.Load("03", true, kBurstCell)) return 0;
  return 1;
}

int BlastChainEffect::PlaceOf(int row) const {
  for (int place = 0; place < tier_.rowCount; ++place)
    if (tier_.rows[place] == row) return place;
  return -1;
}

int BlastChainEffect::DrawRow(platform::Surface* surface, int row) {
  const int place = PlaceOf(row);
  if (place >= 0 && Running(chains[place])) chains[place]->Draw(surface);
  return 1;
}

int BlastChainEffect::ApplyRow(int row, battle::BattleScene*) {
  const int place = PlaceOf(row);
  if (place >= 0 && Running(chains[place])) chains[place]->Strike();
  return 1;
}

int BlastChainEffect::Tick() {
  bool busy = false;
  // Starting here and not in Init makes the chains' clocks run from the first Tick. started_ is
  // not cleared, so a Tick after Release finds no chain and answers 0.
  if (!started_) {
    started_ = true;
    const int startX = mirror ? kMirroredStartX : kStartX;
    for (int place = 0; place < tier_.rowCount; ++place) {
      chains[place].reset(new (std::nothrow) BlastChain());
      // A chain that cannot be created or started is left out and the others go on; if none
      // starts, the effect ends at once.
      if (chains[place] && chains[place]->Start(mirror, 0, startX, tier_.rows[place], columnArt.get(), flashArt.get(),
                                                burstArt.get(), mirroredBurstArt.get(), battle))
        busy = true;
    }
    return busy ? 1 : 0;
  }
  for (auto& c : chains)
    if (Running(c)) {
      c->Tick();
      // Set even when this very step finished the chain, so the 0 comes one call later.
      busy = true;
    }
  return busy ? 1 : 0;
}

int BlastChainEffect::Release() {
  // The chains hold plain pointers to these pictures, so neither may be used once the other is
  // released.
  columnArt.Reset();
  flashArt.Reset();
  burstArt.Reset();
  mirroredBurstArt.Reset();
  for (auto& c : chains) c.reset();
  return 1;
}

battle::SpecialMoveEffect* MakeBlastChainEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new (std::nothrow) BlastChainEffect1();
    case 2:
      return new (std::nothrow) BlastChainEffect2();
    case 3:
      return new (std::nothrow) BlastChainEffect3();
  }
  return nullptr;
}

}  // namespace effects
