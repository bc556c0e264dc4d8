/*
 * Turns a move number into a ready effect object. A constant table holds one row a move, and an
 * index built from it at compile time leads from the number to its row without a search.
 * CreateSpecialMoveEffect looks up the row, asks MakerOf for the family's maker, lets that build
 * the object from the row and then runs Init on it. Each stage can end in null, so a caller sees
 * the same result for an unknown move as for an effect that could not start.
 */
#include "effects/effect_table.h"

#include <array>

namespace effects {
namespace {

using F = Family;

// Grouped by family as the moves were designed; FindMoveBinding indexes it.
constexpr MoveBinding kBindings[] = {
    {31, F::kStream, 1, 0, 0, 0},
    {32, F::kStream, 2, 0, 0, 0},
    {33, F::kStream, 3, 0, 0, 0},
    {5, F::kStream, 3, 'B', 0, 0},
    {12, F::kStream, 3, 'B', 0, 0},
    {17, F::kStream, 3, 'C', 0, 0},
    {18, F::kStream, 3, 'D', 0, 0},
    {21, F::kStream, 3, 'D', 0, 0},
    {28, F::kStream, 3, 'D', 0, 0},
    {91, F::kBurstStream, 1, 0, 0, 0},
    {92, F::kBurstStream, 2, 0, 0, 0},
    {93, F::kBurstStream, 3, 0, 0, 0},
    {117, F::kCharge, 1, 0, 0, 0},
    {121, F::kCharge, 1, 0, 1, 0},
    {82, F::kPillar, 1, 0, 0, 0},
    {29, F::kPillar, 2, 0, 0, 0},
    {83, F::kPillar, 2, 0, 0, 0},
    {19, F::kPillar, 3, 0, 0, 0},
    {24, F::kPillar, 3, 0, 0, 0},
    {84, F::kPillar, 3, 0, 0, 0},
    {34, F::kBurst, 1, 0, 0, 0},
    {35, F::kBurst, 2, 0, 0, 0},
    {36, F::kBurst, 3, 0, 0, 0},
    {79, F::kBlastChain, 1, 0, 0, 0},
    {80, F::kBlastChain, 2, 0, 0, 0},
    {30, F::kBlastChain, 3, 0, 0, 0},
    {81, F::kBlastChain, 3, 0, 0, 0},
    {94, F::kRollingBlast, 1, 0, 0, 0},
    {95, F::kRollingBlast, 2, 0, 0, 0},
    {96, F::kRollingBlast, 3, 0, 0, 0},
    {64, F::kMagicCircle, 1, 0, 3, 0},
    {65, F::kMagicCircle, 2, 0, 5, 0},
    {66, F::kMagicCircle, 3, 0, 8, 0},
    {67, F::kRevive, 1, 0, 3, 0},
    {6, F::kRevive, 2, 0, 5, 0},
    {20, F::kRevive, 2, 0, 5, 0},
    {68, F::kRevive, 2, 0, 5, 0},
    {126, F::kRevive, 2, 0, 5, 0},
    {69, F::kRevive, 3, 0, 8, 0},
    {49, F::kBigPicture, 1, 0, 0, 0},
    {50, F::kBigPicture, 2, 0, 0, 0},
    {2, F::kBigPicture, 3, 0, 0, 0},
    {15, F::kBigPicture, 3, 0, 0, 0},
    {25, F::kBigPicture, 3, 0, 0, 0},
    {51, F::kBigPicture, 3, 0, 0, 0},
    {73, F::kFlash, 1, 0, 0, 0},
    {74, F::kFlash, 2, 0, 0, 0},
    {75, F::kFlash, 3, 0, 0, 0},
    {4, F::kPortraitStrike, 1, 0, 0, 0},
    {23, F::kPortraitStrike, 1, 0, 0, 0},
    {125, F::kPortraitStrike, 1, 0, 0, 0},
    {88, F::kScatter, 1, 0, 0, 0},
    {89, F::kScatter, 2, 0, 0, 0},
    {90, F::kScatter, 3, 0, 0, 0},
    {61, F::kDefenceSpell, 1, 0, 0, 0},
    {62, F::kDefenceSpell, 2, 0, 0, 0},
    {63, F::kDefenceSpell, 3, 0, 0, 0},
    {119, F::kMuster, 1, 0, 0, 0},
    {70, F::kCurse, 1, 0, 0, 0},
    {71, F::kCurse, 2, 0, 0, 0},
    {11, F::kCurse, 3, 0, 0, 0},
    {16, F::kCurse, 3, 0, 0, 0},
    {72, F::kCurse, 3, 0, 0, 0},
    {97, F::kSeal, 1, 0, 0, 0},
    {98, F::kSeal, 2, 0, 0, 0},
    {99, F::kSeal, 3, 0, 0, 0},
    {123, F::kSeal, 4, 0, 1, 0},
    {55, F::kMeteor, 1, 0, 0, 1},
    {26, F::kMeteor, 2, 0, 0, 3},
    {56, F::kMeteor, 2, 0, 0, 3},
    {22, F::kMeteor, 3, 0, 1, 1},
    {57, F::kMeteor, 3, 0, 1, 1},
    {122, F::kVolley, 1, 0, 0, 0},
    {85, F::kFlameWave, 1, 0, 0, 0},
    {13, F::kFlameWave, 2, 0, 0, 0},
    {27, F::kFlameWave, 2, 0, 0, 0},
    {86, F::kFlameWave, 2, 0, 0, 0},
    {1, F::kFlameWave, 3, 0, 0, 0},
    {87, F::kFlameWave, 3, 0, 0, 0},
    {124, F::kFlameWave, 4, 0, 0, 0},
    {52, F::kWaterWave, 1, 0, 0, 0},
    {53, F::kWaterWave, 2, 0, 0, 0},
    {54, F::kWaterWave, 3, 0, 0, 0},
    {118, F::kDragonWave, 1, 0, 0, 0},
    {58, F::kPrayerShower, 1, 0, 0, 0},
    {59, F::kPrayerShower, 2, 0, 0, 0},
    {7, F::kPrayerShower, 3, 0, 0, 0},
    {60, F::kPrayerShower, 3, 0, 0, 0},
    {100, F::kStrengthShower, 1, 0, 32, 4},
    {101, F::kStrengthShower, 2, 0, 64, 8},
    {102, F::kStrengthShower, 3, 0, 128, 12},
    {120, F::kReaperShower, 1, 0, 0, 0},
    {37, F::kEarthParticle, 1, 0, 0, 0},
    {38, F::kEarthParticle, 2, 0, 0, 0},
    {39, F::kEarthParticle, 3, 0, 0, 0},
    {40, F::kFireParticle, 1, 0, 0, 0},
    {41, F::kFireParticle, 2, 0, 0, 0},
    {3, F::kFireParticle, 3, 0, 0, 0},
    {42, F::kFireParticle, 3, 0, 0, 0},
    {43, F::kIceParticle, 1, 0, 0, 0},
    {44, F::kIceParticle, 2, 0, 0, 0},
    {10, F::kIceParticle, 3, 0, 0, 0},
    {45, F::kIceParticle, 3, 0, 0, 0},
    {103, F::kInsectParticle, 1, 0, 0, 0},
    {104, F::kInsectParticle, 2, 0, 0, 0},
    {14, F::kInsectParticle, 3, 0, 0, 0},
    {105, F::kInsectParticle, 3, 0, 0, 0},
    {106, F::kBeastParticle, 1, 0, 0, 0},
    {107, F::kBeastParticle, 2, 0, 0, 0},
    {108, F::kBeastParticle, 3, 0, 0, 0},
    {46, F::kLightningParticle, 1, 0, 0, 0},
    {47, F::kLightningParticle, 2, 0, 0, 0},
    {48, F::kLightningParticle, 3, 0, 0, 0},
    {76, F::kWindParticle, 1, 0, 2, 0},
    {77, F::kWindParticle, 2, 0, 4, 0},
    {78, F::kWindParticle, 3, 0, 6, 0},
    {8, F::kWindParticle, 2, 'A', 4, 0},
    {9, F::kWindParticle, 3, 'A', 6, 0},
    {109, F::kWeather, 1, 0, 0, 0},  // normal
    {110, F::kWeather, 2, 0, 1, 0},  // heavy rain
    {111, F::kWeather, 3, 0, 2, 0},  // strong wind
    {112, F::kWeather, 4, 0, 3, 0},  // fog
    {113, F::kWeather, 5, 0, 6, 0},  // clear
    {114, F::kWeather, 6, 0, 7, 0},  // cloudy
    {115, F::kWeather, 7, 0, 4, 0},  // hot wind
    {116, F::kWeather, 8, 0, 5, 0},  // cold
};

// Taken from the array itself, so a row added to or removed from the table changes both the index
// and the count that MoveBindings reports.
constexpr int kBindingCount = static_cast<int>(sizeof kBindings / sizeof kBindings[0]);

// Move number -> index into kBindings, -1 for none.
constexpr std::array<int, kLastMove + 1> MakeIndex() {
  // Has 127 slots, so a move number is its own subscript; slot 0 belongs to no move.
  std::array<int, kLastMove + 1> index{};
  // Zero would be a valid position, that of the first row (move 31), so empty slots need a value
  // that no row can have.
  for (int& i : index) i = -1;
  // Row 0 holds move 31 and row 3 holds move 5, so index[31] becomes 0 and index[5] becomes 3. If
  // two rows named one move, the later would win without any message.
  for (int k = 0; k < kBindingCount; ++k) index[kBindings[k].move] = k;
  return index;
}
constexpr std::array<int, kLastMove + 1> kIndex = MakeIndex();

}  // namespace

// The pointer leads into the constant table: it stays valid for the whole run and must not be
// deleted.
const MoveBinding* FindMoveBinding(int move) {
  // Has to come before the lookup, since kIndex has no slot for a negative number or for one above
  // 126.
  if (move < kFirstMove || move > kLastMove) return nullptr;
  const int k = kIndex[move];
  return k < 0 ? nullptr : &kBindings[k];
}

// Rows come in table order, grouped by family and starting with move 31, so a position here is not
// a move number. count is written unconditionally and must not be null.
const MoveBinding* MoveBindings(int* count) {
  *count = kBindingCount;
  return kBindings;
}

// The caller owns the returned effect. Move 121, for instance, finds the kCharge row with arg 1,
// MakeChargeEffect passes that 1 on as the variant, and Init then loads picture "19b" instead of
// "19".
battle::SpecialMoveEffect* CreateSpecialMoveEffect(int move, battle::BattleScene* battle) {
  const MoveBinding* binding = FindMoveBinding(move);
  if (!binding) return nullptr;
  const FamilyMaker make = MakerOf(binding->family);
  if (!make) return nullptr;
  battle::SpecialMoveEffect* effect = make(*binding);
  if (!effect) return nullptr;
  // Release is not called on this path, so an Init that returns 0 must leave behind only what the
  // destructor cleans up. ChargeEffect makes its tinted sheets after its last failing return.
  if (!effect->Init(battle)) {
    delete effect;
    return nullptr;
  }
  return effect;
}

}  // namespace effects
