// The program bitmaps of the general windows: the card picture (card
// backgrounds by look, column heads, the column divider, the save window's
// rows) and the face frame.
#include <algorithm>
#include <tuple>

#include "campaign/map/map_media.h"
#include "campaign/windows/window_media.h"
#include "mkmedia/map/map_art.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

namespace wm = campaign::window_media;

constexpr Rgb kGold = MakeRgb(224, 196, 120);
constexpr Rgb kGoldDark = MakeRgb(110, 82, 36);
constexpr Rgb kShade = MakeRgb(20, 16, 10);

// A card back: a gradient plate with a bevel and a sunken well for the face.
void Card(Canvas& c, int top, Rgb upper, Rgb lower, Rgb light, Rgb dark) {
  c.VerticalGradient(0, top, wm::kCardWidth, wm::kCardHeight, upper, lower);
  c.Bevel(0, top, wm::kCardWidth, wm::kCardHeight, light, dark);
  c.Bevel(2, top + 2, 42, 42, dark, light);
  c.FillRect(3, top + 3, 40, 40, kShade);
}

std::vector<uint8_t> CardPicture() {
  Canvas c(wm::kCardPictureWidth, wm::kCardPictureHeight, kKeyBlue);
  Card(c, wm::kCardHoveredTop, MakeRgb(150, 110, 50), MakeRgb(90, 60, 24), MakeRgb(255, 228, 150), kGoldDark);
  Card(c, wm::kCardEnabledTop, MakeRgb(58, 52, 78), MakeRgb(30, 26, 44), MakeRgb(140, 130, 170), MakeRgb(12, 10, 20));
  Card(c, wm::kCardDisabledTop, MakeRgb(60, 58, 56), MakeRgb(40, 38, 36), MakeRgb(110, 106, 100),
       MakeRgb(20, 20, 20));
  const platform::Rect h = wm::kColumnHead;
  c.VerticalGradient(h.left, h.top, h.Width(), h.Height(), MakeRgb(120, 88, 40), MakeRgb(60, 40, 16));
  c.Bevel(h.left, h.top, h.Width(), h.Height(), kGold, kShade);
  // The save window's rows, highlighted and normal, with a well for the face.
  for (const auto& [r, upper, lower, light] :
       {std::tuple{wm::kSaveRowHighlighted, MakeRgb(150, 110, 50), MakeRgb(90, 60, 24), MakeRgb(255, 228, 150)},
        std::tuple{wm::kSaveRowNormal, MakeRgb(58, 52, 78), MakeRgb(30, 26, 44), MakeRgb(140, 130, 170)}}) {
    c.VerticalGradient(r.left, r.top, r.Width(), r.Height(), upper, lower);
    c.Bevel(r.left, r.top, r.Width(), r.Height(), light, kShade);
    c.FillRect(r.left + 2, r.top + 2, 40, 40, kShade);
  }
  const platform::Rect d = wm::kColumnDivider;
  c.FillRect(d.left, d.top, d.Width(), d.Height(), MakeRgb(70, 52, 26));
  c.FillRect(d.left + 2, d.top, 2, d.Height(), kGold);
  return EncodeBmp(c);
}

// Program bitmap 128 holds the face frame and, above it at the right width,
// the map's selection card.
std::vector<uint8_t> FaceFrame() {
  Canvas c(std::max(wm::kFaceFrameWidth, campaign::map_media::kSelectionCardResourceWidth), wm::kFaceFrameHeight,
           kKeyBlue);
  PaintSelectionCard(c);
  const platform::Rect f = wm::kFaceFrame;
  c.FillRect(f.left, f.top, f.Width(), f.Height(), kGoldDark);
  c.Bevel(f.left, f.top, f.Width(), f.Height(), kGold, kShade);
  c.Bevel(f.left + 1, f.top + 1, f.Width() - 2, f.Height() - 2, kShade, kGold);
  return EncodeBmp(c);
}

}  // namespace

void AddGeneralWindowMedia(std::vector<MediaEntry>* out) {
  out->push_back({"Resource\\" + std::to_string(wm::kCardPictureResource) + ".BMP", Reader::kPicture, false,
                  "GeneralSelectWindow: the card picture", [](bool) { return CardPicture(); }});
  out->push_back({"Resource\\" + std::to_string(wm::kFaceFrameResource) + ".BMP", Reader::kPicture, false,
                  "GeneralInfoWindow: the face frame", [](bool) { return FaceFrame(); }});
}

}  // namespace mkmedia
