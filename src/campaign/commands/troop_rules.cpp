/*
 * Works out new soldier counts for the troop window without changing any state.
 */
#include "campaign/commands/troop_rules.h"

#include <algorithm>

namespace campaign {

int ConscriptStep(int soldiers, int total, int maximum, bool left, bool right, bool ctrl) {
  if (left && total < maximum) {
    if (ctrl) return soldiers > kGeneralSoldierCap - 1 ? soldiers : soldiers + 1;
    // The step shrinks to fit both limits: 995 soldiers with 8 places left in the kingdom rise by
    // 5.
    const int step = std::min(std::min(10, kGeneralSoldierCap - soldiers), maximum - total);
    return step < 1 ? soldiers : soldiers + step;
  }
  if (right && soldiers > 0) {
    if (ctrl) return soldiers - 1;
    return soldiers <= 10 ? 0 : soldiers - 10;
  }
  return soldiers;
}

int SoldierMaximum(int power) { return std::min(power * 10, 10000); }

}  // namespace campaign
