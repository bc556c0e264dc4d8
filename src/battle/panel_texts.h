#pragma once

#include "campaign/world/world.h"
#include "platform/text.h"

namespace battle {

// The words of the battle's status panel, as the formation screen and the
// field battle show it: the title, the terrain and the weather, and for
// each side (the opponent on the left) its kingdom, general, race and
// morale. The soldiers are left to the screen, which shows them its own way.
// The font is the caller's; the colour is left at the values' white.
void DrawPanelTexts(platform::DrawContext& dc, const campaign::World& w, int terrain, int weather,
                    int opponentKingdom, int opponentGeneral, int playerKingdom, int playerGeneral);

// The x of the values' column of each side (0 the opponent's).
inline constexpr int kPanelValueX[2] = {172, 452};

}  // namespace battle
