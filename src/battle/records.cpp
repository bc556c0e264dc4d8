#include "battle/records.h"

#include <cstddef>

namespace battle {

// The scenes copy these field by field in the order the war hands them on.
static_assert(offsetof(BattleView, viewRect) == 16);
static_assert(offsetof(BattleSetup, weather) == 24);

WarOpening OpeningOf(const WarStep& step) {
  WarOpening opening = {};
  opening.opponentKingdom = step.setup.opponentKingdom;
  opening.province = step.setup.province;
  opening.playerKingdom = step.setup.playerKingdom;
  opening.leadingGeneral = step.setup.leadingGeneral;
  opening.weather = step.setup.weather;
  opening.unitsA = step.unitsA;
  opening.unitsB = step.unitsB;
  return opening;
}

}  // namespace battle
