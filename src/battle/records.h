#pragma once

// The records that travel from scene to scene during a war. The armies and
// the war's record are the map's (campaign/world/war_records.h): the map
// fills them and reads them back.

#include <cstdint>

#include "campaign/world/war_records.h"

namespace battle {

using campaign::BattleArmy;
using campaign::BattleHandover;
using campaign::BattleUnit;
using campaign::WarOpening;

// Written by the battle movie scene, passed through the formation scene to
// the field battle.
struct BattleView {
  int32_t battlefieldIndex;  // the province's terrain 0..5
  int32_t pictureNumber;     // the same value
  int32_t cameraX;
  int32_t offsetY;
  int32_t viewRect[4];  // left, top, right, bottom: (18, 80)-(625, 426)
};
static_assert(sizeof(BattleView) == 32, "eight ints");

// The values common to the lead-in scenes and the field battle.
struct BattleSetup {
  int32_t opponentGeneral;
  int32_t opponentKingdom;
  int32_t province;
  int32_t playerGeneral;
  int32_t playerKingdom;
  int32_t leadingGeneral;
  int32_t weather;  // Weather 0..7; only special moves change it
};
static_assert(sizeof(BattleSetup) == 28, "seven ints");

}  // namespace battle
