#pragma once

#include <array>
#include <memory>

#include "campaign/world/records.h"
#include "engine/picture/bitmap_surface.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace campaign {

// The heads of the two columns of member cards (front line "선발", standby
// "대기") and the divider between them, as the lists of a kingdom's ten
// members show them. skin is program bitmap 127; either may be missing.
void DrawMemberColumnHeads(platform::Surface& surface, const platform::Surface* skin, platform::Font* font);

// What the windows of member cards draw with: two fonts, the card skin
// (program bitmap 127, keyed red) and each member's 40-pixel face.
struct MemberCardArt {
  std::unique_ptr<platform::Font> font14, font12;
  engine::SurfacePtr skin;
  std::array<engine::SurfacePtr, kMemberSlots> faces;

  // Faces only for slots that name a general of the table; any other value
  // is an empty place, never read.
  void Load(const std::array<int, kMemberSlots>& members);
  void Release();
  // Card slot's background in rectangle card (hovered, else enabled or
  // not), its face, and the line under the name at height line.
  void DrawCardBack(platform::Surface& surface, const platform::Rect& card, int slot, bool hovered, bool enabled,
                    int line) const;
};

}  // namespace campaign
