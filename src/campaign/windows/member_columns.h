#pragma once

#include "platform/surface.h"
#include "platform/text.h"

namespace campaign {

// The heads of the two columns of member cards (front line "선발", standby
// "대기") and the divider between them, as the lists of a kingdom's ten
// members show them. skin is program bitmap 127; either may be missing.
void DrawMemberColumnHeads(platform::Surface& surface, const platform::Surface* skin, platform::Font* font);

}  // namespace campaign
