/*
 * Supplies the column heads and card backgrounds for windows that list a kingdom's members. Load
 * fills the fonts, skin and faces, DrawCardBack uses them for one slot at a time, and Release
 * drops them. A missing skin or face leaves out just that part of the drawing.
 */
#include "campaign/windows/member_columns.h"

#include "campaign/windows/window_media.h"
#include "engine/picture/pictures.h"
#include "engine/text/text_helpers.h"

namespace campaign {

namespace wm = window_media;

void DrawMemberColumnHeads(platform::Surface& surface, const platform::Surface* skin, platform::Font* font) {
  if (skin) {
    platform::Blit(surface, 9, 30, *skin, wm::kColumnHead, platform::kBlitColorKey);
    platform::Blit(surface, 229, 30, *skin, wm::kColumnHead, platform::kBlitColorKey);
    platform::Blit(surface, 223, 30, *skin, wm::kColumnDivider, platform::kBlitColorKey);
  }
  if (!font) return;
  platform::DrawContext dc(surface);
  dc.SetFont(font);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  struct Syllable {
    const char* text;
    int x;
  };
  for (const Syllable& s : {Syllable{"선", 98}, Syllable{"발", 122}, Syllable{"대", 318}, Syllable{"기", 342}})
    engine::DrawShadowText(dc, s.text, -1, {s.x, 30, s.x + 12, 42}, platform::kTextVCenter);
}

void MemberCardArt::Load(const std::array<int, kMemberSlots>& members) {
  font14 = platform::Font::Create("굴림", 14, false, platform::Codepage::kCp949);
  font12 = platform::Font::Create("굴림", 12, false, platform::Codepage::kCp949);
  skin = engine::LoadBitmapSurface(wm::kCardPictureResource);
  if (skin) engine::SetSurfaceColorKey(skin.get(), 0xFF0000);
  for (int i = 0; i < kMemberSlots; ++i) {
    // The old face goes first, so loading again with a slot now empty does not leave the previous
    // member's picture there.
    faces[i].reset();
    if (IsGeneralNumber(members[i])) faces[i] = engine::LoadFace(members[i], 40);
  }
}

void MemberCardArt::Release() {
  font14.reset();
  font12.reset();
  skin.reset();
  for (auto& face : faces) face.reset();
}

void MemberCardArt::DrawCardBack(platform::Surface& surface, const platform::Rect& card, int slot, bool hovered,
                                 bool enabled, int line) const {
  // Hovering wins over the enabled state, so a disabled card passed as hovered gets the hovered
  // background.
  const int b = hovered ? wm::kCardHoveredTop : enabled ? wm::kCardEnabledTop : wm::kCardDisabledTop;
  if (skin)
    platform::Blit(surface, card.left, card.top, *skin, {0, b, wm::kCardWidth, b + wm::kCardHeight},
                   platform::kBlitColorKey);
  if (slot >= 0 && slot < kMemberSlots && faces[slot])
    platform::Blit(surface, card.left + 3, card.top + 3, *faces[slot], {0, 0, 40, 40});
  platform::DrawContext dc(surface);
  dc.FillRect({card.left + 44, line, card.right - 4, line + 1}, platform::Rgb(255, 255, 255));
  // The black line is the white one's shadow, one pixel lower and shifted right. For a card from 9
  // to 223 the white runs from 53 to 219 and the black from 55 to 220.
  dc.FillRect({card.left + 46, line + 1, card.right - 3, line + 2}, platform::Rgb(0, 0, 0));
}

}  // namespace campaign
