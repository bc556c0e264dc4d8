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

// What a scene of the war hands its successor as Enter's parameter (mode 4),
// each filling what the next one reads: the lead-in scenes the set-up and the
// armies, the movie scene the view, the formation scene the formations and
// moves, the round scene the castle flag. The round scene itself is entered
// with a WarOpening.
struct WarStep {
  BattleSetup setup;
  BattleView view;
  BattleArmy unitsA;
  BattleArmy unitsB;
  int32_t rivalPair;   // round -> talk: row of RivalPairTable, -1 none
  int32_t musicSlot;   // music playing on into the next scene, -1 none
  int32_t formationA;  // formation scene -> field battle
  int32_t formationB;
  int32_t moveA;       // special-move numbers, 0 none
  int32_t moveB;
  int32_t castleFlag;  // round -> siege: the player owns fewer than 2
                       // provinces; round -> assault: the castle holds out
};

// The values the round scene is entered with again, from a step of the war.
WarOpening OpeningOf(const WarStep& step);

}  // namespace battle
