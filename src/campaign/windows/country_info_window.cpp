/*
 * Shows one province's facts beside a picture of its castle, and opens the owner's faction window
 * when that picture is clicked. The opener sets Province first; OpenCountryInfo then loads the
 * picture and notes the best good once, while PaintContents reads the world tables again at each
 * paint. A Province out of range still gets picture 0, but no text and no faction window.
 */
#include "campaign/windows/country_info_window.h"

#include <cstdio>

#include "campaign/texts/world_texts.h"
#include "campaign/windows/faction_info_window.h"
#include "campaign/windows/info_drawing.h"
#include "engine/media/media_folders.h"
#include "engine/text/text_helpers.h"

namespace campaign {

namespace id = info_drawing;

// The strict comparison keeps the earlier good on a tie: productions of 5, 9, 9 and 2 give good 1.
int BestGood(const Province& p) {
  int best = 0;
  for (int g = 1; g < kGoodCount; ++g)
    if (p.production[g] > p.production[best]) best = g;
  return best;
}

int CastleNumber(const Province& p) { return p.castle >= 0 && p.castle <= 8 ? p.castle : 0; }

std::string CastlePictureName(int castle) {
  char name[40];
  std::snprintf(name, sizeof name, "General\\City\\cas%ds.BMP", castle);
  return name;
}

// The formats are indexed by good number, so their order must stay that of Province::production.
std::string BestProduction(const Province& p) {
  static const char* const kFormats[kGoodCount] = {"돈 %d", "보석 %d", "가축 %d", "노비 %d"};
  const int g = BestGood(p);
  char text[32];
  std::snprintf(text, sizeof text, kFormats[g], p.production[g]);
  return text;
}

CountryInfoWindow::~CountryInfoWindow() { Destroy(); }

int CountryInfoWindow::OpenCountryInfo(int flags, int x, int y, Scene* parent) {
  SetCaption("나라정보", id::kCaptionInk);
  if (flags & 1) {
    x = (640 - kWidth) / 2;
    y = (480 - kHeight) / 2;
  }
  // Inside the class the member Province hides the type of the same name, hence the campaign::
  // prefix.
  const campaign::Province* p = IsProvinceNumber(Province) ? &world_.ProvinceTable[Province] : nullptr;
  best_good_ = p ? BestGood(*p) : 0;
  castle_ = engine::LoadBitmapSurface(engine::Media().Data1Bitmap + CastlePictureName(p ? CastleNumber(*p) : 0));
  return WindowBase::Create(x, y, kWidth, kHeight, parent);
}

// The destructor calls this too, so it has to stand being run on a window already destroyed;
// resetting an empty castle_ does nothing.
void CountryInfoWindow::Destroy() {
  castle_.reset();
  WindowBase::Destroy();
}

int CountryInfoWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  if (castle_) platform::Blit(*surface, kCastleX, kCastleY, *castle_, {0, 0, castle_->Width(), castle_->Height()});
  if (!IsProvinceNumber(Province)) return 1;
  const campaign::Province& p = world_.ProvinceTable[Province];
  auto font = id::Gulim(14);
  if (!font) return 1;
  platform::DrawContext dc(*surface);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetFont(font.get());
  const char* const labels[] = {"국명", "지배세력", "국력", "지형", "생산력", "결계"};
  dc.SetTextColor(id::kLightInk);
  for (int i = 0; i < 6; ++i) engine::TextOutShadow(dc, 151, 32 + 16 * i, labels[i], -1);
  // A province without a valid owner, or whose kingdom is not found, shows dashes instead of a
  // name.
  const campaign::Kingdom* owner =
      IsKingdomNumber(world_.ProvinceOwners[Province]) ? FindKingdom(world_, world_.ProvinceOwners[Province]) : nullptr;
  char power[16], barrier[16];
  std::snprintf(power, sizeof power, "%d", p.power);
  std::snprintf(barrier, sizeof barrier, "%d", p.barrier);
  // Paired with labels by index: both loops put entry i at height 32 + 16 * i, so a new row must
  // go into both arrays at the same place.
  const std::string values[] = {p.name,
                                owner ? owner->name : "-----",
                                power,
                                p.terrain >= 0 && p.terrain < kTerrainCount ? TerrainNames[p.terrain] : "",
                                BestProduction(p),
                                barrier};
  dc.SetTextColor(id::kCaptionInk);
  for (int i = 0; i < 6; ++i) engine::TextOutShadow(dc, 231, 32 + 16 * i, values[i].c_str(), -1);
  return 1;
}

int CountryInfoWindow::OnLButtonDown(int x, int y) {
  const int handled = WindowBase::OnLButtonDown(x, y);
  if (!castle_ || !IsProvinceNumber(Province)) return handled;
  const platform::Point at = ScreenToWindow({x, y});
  const platform::Rect castle = platform::MakeRect(kCastleX, kCastleY, castle_->Width(), castle_->Height());
  const int owner = world_.ProvinceOwners[Province];
  // The picture is hit in window coordinates, and an unowned province has no faction to show.
  if (castle.Contains(at.x, at.y) && IsKingdomNumber(owner)) {
    // Cleared before the modal window opens, since that window takes the button's release.
    button_down_ = 0;
    ShowFaction(owner);
  }
  return handled;
}

void CountryInfoWindow::ShowFaction(int k) {
  FactionInfoWindow faction(world_);
  faction.Kingdom = k;
  if (faction.OpenFactionInfo(1, 0, 0, this)) faction.RunModal();
  faction.Destroy();
}

}  // namespace campaign
