/*
 * Gives the burst stream its rows for each tier and adds tinted soldier sheets around the base
 * class's life: Init has the battle make them, Release has it free them.
 */
#include "effects/blast_chain/rolling_blast_effect.h"

#include <new>

#include "battle/field/battle_scene.h"

namespace effects {

namespace {
// The second value is the number of rows listed, and the two must be changed together.
constexpr BurstStreamTier kTier1 = {{17}, 1};
constexpr BurstStreamTier kTier2 = {{6, 17, 27}, 3};
constexpr BurstStreamTier kTier3 = {{4, 9, 14, 19, 24, 29}, 6};
}  // namespace

RollingBlastEffect1::RollingBlastEffect1() : RollingBlastEffect(kTier1) {}
RollingBlastEffect2::RollingBlastEffect2() : RollingBlastEffect(kTier2) {}
RollingBlastEffect3::RollingBlastEffect3() : RollingBlastEffect(kTier3) {}

int RollingBlastEffect::Init(battle::BattleScene* battle_) {
  // The base comes first because battle and mirror are used next. When it fails, tinted_ stays
  // false and Release leaves the battle's sheets alone.
  if (!BurstStreamEffect::Init(battle_)) return 0;
  battle->MakeTintedSheets(mirror);
  tinted_ = true;
  return 1;
}

int RollingBlastEffect::Release() {
  BurstStreamEffect::Release();
  // Once: the sheets belong to the battle, and a second release must not
  // undo a later effect's.
  if (tinted_ && battle) battle->FreeTintedSheets();
  tinted_ = false;
  return 1;
}

battle::SpecialMoveEffect* MakeRollingBlastEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new (std::nothrow) RollingBlastEffect1();
    case 2:
      return new (std::nothrow) RollingBlastEffect2();
    case 3:
      return new (std::nothrow) RollingBlastEffect3();
  }
  return nullptr;
}

}  // namespace effects
