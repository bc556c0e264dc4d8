#pragma once

// Which effect each special move plays: one row a move number 1..126, the
// family with its tier and fixed arguments. The factory reads it; a family
// that has no maker yet creates nothing.

#include "battle/move_effect.h"

namespace effects {

enum class Family : int {
  kStream,
  kBurstStream,
  kCharge,
  kPillar,
  kBurst,
  kBlastChain,
  kRollingBlast,
  kMagicCircle,
  kRevive,
  kBigPicture,
  kFlash,
  kPortraitStrike,
  kScatter,
  kDefenceSpell,
  kMuster,
  kCurse,
  kSeal,
  kMeteor,
  kVolley,
  kFlameWave,
  kWaterWave,
  kDragonWave,
  kPrayerShower,
  kStrengthShower,
  kReaperShower,
  kEarthParticle,
  kFireParticle,
  kIceParticle,
  kInsectParticle,
  kBeastParticle,
  kLightningParticle,
  kWindParticle,
  kWeather,
  kCount
};

inline constexpr int kFirstMove = 1, kLastMove = 126;

// One move's effect. tier: the tier class (1..4; 1 for a family of one
// class). variant: the letter of a variant class ('A'..'D'), 0 for none.
// arg, arg2: the class's constructor arguments where it has them:
//   Charge        arg variant (0, 1)
//   MagicCircle   arg level (3, 5, 8)
//   Revive        arg level (3, 5, 8)
//   Seal          arg flag (1 for tier 4)
//   Meteor        arg variant (0, 1), arg2 count (1, 3)
//   StrengthShower arg pieces (32, 64, 128), arg2 level (4, 8, 12)
//   WindParticle  arg particles (2, 4, 6)
//   Weather       arg the weather it sets (0..7)
struct MoveBinding {
  int move;
  Family family;
  int tier;
  char variant;
  int arg;
  int arg2;
};

// The row of a move, or null outside 1..126.
const MoveBinding* FindMoveBinding(int move);
// Every row, in move order.
const MoveBinding* MoveBindings(int* count);

// A family's constructor: a new, not yet initialised effect for the row, or
// null.
using FamilyMaker = battle::SpecialMoveEffect* (*)(const MoveBinding& binding);
// The maker of a family; null while the family is not built.
FamilyMaker MakerOf(Family family);

// The factory the program installs: the move's effect after a successful
// Init, else null (an effect whose Init fails is deleted without Release).
battle::SpecialMoveEffect* CreateSpecialMoveEffect(int move, battle::BattleScene* battle);

}  // namespace effects
