#include "campaign/windows/member_columns.h"

#include "campaign/windows/window_media.h"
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

}  // namespace campaign
