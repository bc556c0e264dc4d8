#include "battle/records.h"

#include <cstddef>

namespace battle {

// The scenes copy these field by field in the order the war hands them on.
static_assert(offsetof(BattleView, viewRect) == 16);
static_assert(offsetof(BattleSetup, weather) == 24);

}  // namespace battle
