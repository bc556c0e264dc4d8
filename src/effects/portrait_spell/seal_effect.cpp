/*
 * Raises the guard of the affected army's standing soldiers once while a swarm of 16-cell sprites
 * plays. The tier sets the rise and the number of pieces; the flag, separately, picks the strip
 * and the frame period.
 */
#include "effects/portrait_spell/seal_effect.h"

#include "battle/field/battle_scene.h"

namespace effects {

namespace {
constexpr int kCells = 16;
constexpr int kStrongGuard = 200;

// Tier 4 shares tier 2's 32 pieces, where PiecesOfTier would give 48.
int SealPieces(int tier) { return tier == 1 ? 16 : tier == 2 || tier == 4 ? 32 : 48; }
}  // namespace

SealEffect::SealEffect(int tier, int flag) : SwarmPortraitEffect(3, tier, SealPieces(tier)), flag(flag) {}

int SealEffect::Init(battle::BattleScene* battle_) {
  if (!InitSwarm(battle_, flag == 1 ? "24" : "17b")) return 0;
  sound12.Open("12");
  sound17.Open("17");
  sound12.Play(true);
  sound17.Play(true);
  return 1;
}

std::unique_ptr<HomingPiece> SealEffect::NewPiece() {
  auto piece = std::make_unique<HomingPiece>(kCells);
  piece->SetFramePeriod(flag == 1 ? 35 : 60);
  return piece;
}

void SealEffect::Apply() {
  // Tier 3 adds 30; tier 4 adds 200 instead of 40.
  const int rise = tier == 4 ? kStrongGuard : 10 * tier;
  ForEachStanding(*battle, [rise](battle::Soldier& s) { s.guard += rise; });
}

int SealEffect::Release() {
  SwarmPortraitEffect::Release();
  sound12.Close();
  sound17.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeSealEffect(const MoveBinding& binding) {
  return new SealEffect(binding.tier, binding.arg);
}

}  // namespace effects
