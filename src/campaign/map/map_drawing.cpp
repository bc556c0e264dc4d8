// How one frame of the map is composed.
#include <algorithm>
#include <cstdio>

#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/queries.h"
#include "engine/display/display.h"
#include "engine/display/pixel_effects.h"
#include "engine/text/text_helpers.h"
#include "platform/system.h"

namespace campaign {
namespace mm = map_media;
using platform::Rect;

namespace {

constexpr platform::ColorRef kWhite = platform::Rgb(255, 255, 255);

// The background must be transparent, or each text would paint a box over the panel art.
void PrepareText(platform::DrawContext& dc, platform::Font* font) {
  dc.SetFont(font);
  dc.SetTextColor(kWhite);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
}

void RightAligned(platform::DrawContext& dc, const char* text, Rect r) {
  engine::DrawShadowText(dc, text, -1, r, platform::kTextRight | platform::kTextSingleLine);
}

}  // namespace

// Moves the sea on by at most one level per kPulseStepMs; a long gap between frames is not caught
// up. PulseDone still false lets the first call through at once. The unsigned difference stays
// right when the tick counter wraps.
void MapScene::StepPalettePulse() {
  const uint32_t now = platform::Ticks();
  if (PulseDone && now - PulseTick < static_cast<uint32_t>(mm::kPulseStepMs)) return;
  PulseDone = true;
  PulseTick = now;
  // The level is shown before MovePulse changes it, so the starting level gets its turn too.
  SeaLevelShown = PulseLevel;
  MovePulse(PulseLevel, PulseDirection);
}

// Builds the frame of a level on first use and keeps it, so after one full pulse the sea costs a
// single blit per frame. The land is drawn into the kept frame, which therefore depends on
// ProvinceOverlay as well as on both palettes; a change to any of them needs SeaFrames cleared.
const platform::Surface* MapScene::SeaFrame(int level) {
  if (!SeaPicture.Loaded() || level < 0 || level >= static_cast<int>(SeaFrames.size())) return nullptr;
  engine::SurfacePtr& frame = SeaFrames[level];
  if (frame) return frame.get();
  platform::ColorRef table[mm::kPaletteSize];
  PulseColours(BasePalette.data(), PulsePalette.data(), level, table);
  SeaPicture.Render(table);
  // The rendered surface is moved out, so the cache owns it and the next level renders into a new
  // one instead of overwriting this frame.
  frame = std::move(SeaPicture.screen);
  if (frame && ProvinceOverlay)
    platform::Blit(*frame, 0, 0, *ProvinceOverlay, {0, 0, mm::kOverlayWidth, mm::kOverlayHeight},
                   platform::kBlitColorKey);
  return frame.get();
}

// Composes the back buffer from back to front: sea and land, status panel, face, calendar, then a
// held picture. Nothing is presented here, so further layers can still be drawn on top.
void MapScene::UpdateMapScreen() {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  StepPalettePulse();
  // When the sea covers everything right of the panel strip, only the strip needs clearing: a
  // 640-wide buffer with an offset of 58 needs a sea 582 wide. A smaller or missing sea would
  // leave old pixels behind, so then the whole buffer is cleared.
  if (const platform::Surface* sea = SeaFrame(SeaLevelShown);
      sea && sea->Width() >= back->Width() - MapOffsetX && sea->Height() >= back->Height()) {
    platform::Fill(*back, {0, 0, MapOffsetX, back->Height()}, 0);
    platform::Blit(*back, MapOffsetX, 0, *sea, sea->Bounds());
  } else {
    platform::Fill(*back, back->Bounds(), 0);
    if (sea) platform::Blit(*back, MapOffsetX, 0, *sea, sea->Bounds());
    // A sea frame already carries the land, so the overlay is drawn on its own only when there is
    // no sea.
    if (ProvinceOverlay && !sea)
      platform::Blit(*back, MapOffsetX, 0, *ProvinceOverlay, {0, 0, mm::kOverlayWidth, mm::kOverlayHeight},
                     platform::kBlitColorKey);
  }

  // The status panel.
  if (MenuSheet && MenuSheet->ObjectCount > mm::kStateTab) {
    engine::SpriteObject* o = MenuSheet->Objects;
    o[mm::kStatusTab].State = PanelMode == 0 ? 1 : 0;
    o[mm::kGoodsTab].State = PanelMode == 0 ? 1 : 0;
    o[mm::kStateTab].State = PanelMode == 0 ? 0 : 1;
    // Going from the last object to the first puts low-numbered pieces on top, so the panel back,
    // object 4, lies under the status tab, object 3.
    for (int i = MenuSheet->ObjectCount - 1; i >= 0; --i) engine::DrawSprite(back, MenuSheet.get(), &o[i]);
  }
  const Kingdom* player = FindKingdom(world_, world_.PlayerKingdom);
  if (PanelFont && player) {
    platform::DrawContext dc(*back);
    PrepareText(dc, PanelFont.get());
    char text[32];
    if (PanelMode == 0) {
      // The stored year is an offset: CurrentYear 3 is shown as 1000.
      std::snprintf(text, sizeof text, "%d", 997 + world_.CurrentYear);
      RightAligned(dc, text, {40, 259, 77, 271});
      engine::TextOutShadow(dc, 79, 259, "년", -1);
      engine::TextOutShadow(dc, 30, 274, "총국력", -1);
      std::snprintf(text, sizeof text, "%d", GetKingdomPower(world_, world_.PlayerKingdom));
      RightAligned(dc, text, {86, 274, 117, 290});
      engine::TextOutShadow(dc, 38, 290, "통화", -1);
      // A currency outside the goods falls back to good 0, which keeps the index inside
      // GoodsNames.
      const int currency = player->currency >= 0 && player->currency < kGoodCount ? player->currency : 0;
      RightAligned(dc, GoodsNames[currency], {58, 290, 109, 316});
    } else {
      // Goods stand in rows 16 pixels apart: the first at y 251, the fourth at 251 + 48 = 299.
      for (int k = 0; k < kGoodCount; ++k) {
        engine::TextOutShadow(dc, 42, 251 + 16 * k, GoodsNames[k], -1);
        std::snprintf(text, sizeof text, "%d", player->goods[k]);
        RightAligned(dc, text, {85, 251 + 16 * k, 109, 267 + 16 * k});
      }
    }
  }
  if (FacePicture && FaceGeneral >= 0 && FaceGeneral <= 219 && MenuSheet && MenuSheet->ObjectCount > mm::kFaceFrame) {
    const engine::SpriteObject& frame = MenuSheet->Objects[mm::kFaceFrame];
    platform::Blit(*back, frame.X + mm::kFaceInset, frame.Y + mm::kFaceInset, *FacePicture, FacePicture->Bounds());
  }

  // The calendar.
  if (CalendarGlow) engine::AddBlend(*back, *CalendarGlow, CalendarGlow->Bounds(), CalendarGlow->Bounds());
  if (CalendarPicture) {
    platform::Blit(*back, 0, 0, *CalendarPicture, CalendarPicture->Bounds(), platform::kBlitColorKey);
    // The rectangle is set only when a calendar is drawn; without one it keeps its last value.
    CalendarRect = CalendarPicture->Bounds();
  }
  if (MonthMarkSheet && world_.CurrentMonth >= 0 && world_.CurrentMonth < MonthMarkSheet->ObjectCount) {
    engine::SpriteObject* mark = &MonthMarkSheet->Objects[world_.CurrentMonth];
    engine::StepSprite(mark, platform::Ticks());
    engine::DrawSprite(back, MonthMarkSheet.get(), mark);
  }
  if (CalendarHeld && CalendarPressed)
    platform::Blit(*back, mm::kCalendarPressedX, mm::kCalendarPressedY, *CalendarPressed, CalendarPressed->Bounds(),
                   platform::kBlitColorKey);

  // A held picture waits while MonthPicture is set, so the two are never drawn over each other
  // here.
  if (!MonthPicture && HeldPicture) DrawPictureCentred(HeldPicture.get(), true);
}

// Centres on the screen width, not on the map area: a picture 320 wide starts at (640 - 320) / 2 =
// 160.
void MapScene::DrawPictureCentred(const platform::Surface* picture, bool keyed) {
  platform::Surface* back = engine::BackBuffer();
  if (!back || !picture) return;
  platform::Blit(*back, (mm::kScreenWidth - picture->Width()) / 2, mm::kSlideY, *picture, picture->Bounds(),
                 keyed ? platform::kBlitColorKey : platform::kBlitNone);
}

void MapScene::DrawMessageWindow() {
  platform::Surface* back = engine::BackBuffer();
  if (!back || !MenuSheet || MenuSheet->ObjectCount <= mm::kMessageWindow) return;
  engine::SpriteObject* window = &MenuSheet->Objects[mm::kMessageWindow];
  engine::DrawSprite(back, MenuSheet.get(), window);
  // The margins keep text off the window's frame. A window of 380 by 88 at (126, 392) leaves the
  // text (136, 410) to (496, 458).
  const Rect text{window->X + 10, window->Y + 18, window->X + window->Width - 10, window->Y + window->Height - 22};
  if (MessageFont) {
    platform::DrawContext dc(*back);
    PrepareText(dc, MessageFont.get());
    // A hint of any other kind leaves the window drawn but empty.
    if (HintText.kind() == MessageText::Kind::kText) {
      engine::DrawShadowTextLines(dc, HintText.text().c_str(), -1, text, platform::kTextLeft, 2);
    } else if (HintText.kind() == MessageText::Kind::kNews) {
      ComposeNewsItem(dc, text, HintText.news());
    }
  }
  if (PageTimerOn && PageArrow)
    platform::Blit(*back, window->X + window->Width - 35, window->Y + window->Height - 34, *PageArrow,
                   PageArrow->Bounds(), platform::kBlitColorKey);
}

// Lays the pieces of a line side by side, each starting where the measured width of the last one
// plus its gap ends. The tallest piece sets the line height, and 2 pixels separate the lines.
// Nothing wraps or is clipped at the rectangle's right or bottom edge. The caller's text colour is
// put back at the end.
void MapScene::ComposeNewsItem(platform::DrawContext& dc, const Rect& rect, int kind) {
  const NewsItem item = ComposeNewsPieces(world_, News, kind);
  const platform::ColorRef old = dc.TextColor();
  int y = rect.top;
  for (const auto& line : item.lines) {
    int x = rect.left, height = 0;
    for (const NewsPiece& piece : line) {
      dc.SetTextColor(piece.colour);
      engine::TextOutShadow(dc, x, y, piece.text.c_str(), -1);
      const platform::Size size = dc.TextExtent(piece.text);
      x += size.cx + piece.gap_after;
      height = std::max(height, size.cy);
    }
    // A line without pieces, or with only empty ones, may measure 0; the font height then keeps it
    // as a blank line.
    if (height == 0 && dc.GetFont()) height = dc.GetFont()->Metrics().Height();
    y += height + 2;
  }
  dc.SetTextColor(old);
}

// Draws the message window first, then the buttons over it. The button rectangles are worked out
// again on each call from the panel's present position and stored in Buttons, so they are current
// only after this has run with at least one button.
void MapScene::DrawAnswerChoices() {
  if (Buttons.ButtonCount <= 0 || !HighlightTile) return;
  DrawMessageWindow();
  platform::Surface* back = engine::BackBuffer();
  if (!back || !MenuSheet || MenuSheet->ObjectCount <= mm::kButtonPanel) return;
  const engine::SpriteObject& panel = MenuSheet->Objects[mm::kButtonPanel];
  // The count is capped at kButtonLimit, which keeps the loops inside the button arrays.
  const int count = std::min(Buttons.ButtonCount, kButtonLimit);
  for (int i = 0; i < count; ++i) Buttons.ButtonRects[i] = AnswerButtonRect(panel.X, panel.Y, panel.Width, i);
  if (Buttons.HoverButton >= 0 && Buttons.HoverButton < count) {
    const Rect r = Buttons.ButtonRects[Buttons.HoverButton];
    // The tile is copied without a colour key and would hide the label, so it goes down before the
    // texts. Its source is cut to the smaller of tile and button.
    platform::Blit(*back, r.left, r.top, *HighlightTile,
                   {0, 0, std::min(r.Width(), HighlightTile->Width()), std::min(r.Height(), HighlightTile->Height())});
  }
  if (!ButtonFont) return;
  platform::DrawContext dc(*back);
  PrepareText(dc, ButtonFont.get());
  for (int i = 0; i < count; ++i) {
    Rect r = Buttons.ButtonRects[i];
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.DrawText(Buttons.ButtonTexts[i], &r, platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
  }
}

// Slides the picture through every position before returning, so the caller is blocked meanwhile.
// Each step draws the picture, presents it and restores the back buffer. This also holds for the
// last step: afterwards the screen shows the picture but the back buffer does not, and the next
// composed frame must draw it again if it is to stay.
void MapScene::PictureOpenClose(const platform::Surface* picture, int direction) {
  platform::Surface* back = engine::BackBuffer();
  if (!back || !picture) return;
  const int w = picture->Width(), h = picture->Height(), y = mm::kSlideY;
  // Every step puts back what lay under the picture, so the band it slides
  // through is the same at every step: kept once, not saved again each step.
  const Rect band{0, y, back->Width(), std::min(y + h, back->Height())};
  if (band.Empty()) return;
  auto saved = platform::Surface::Create(band.Width(), band.Height());
  if (!saved) return;
  platform::Blit(*saved, 0, 0, *back, band);
  // SlidePositions must give at least one position, since the first and last are read without a
  // check.
  const std::vector<int> xs = SlidePositions(w, direction);
  const int end = xs.back();
  int previous = xs.front();
  for (int x : xs) {
    platform::Blit(*back, x, y, *picture, picture->Bounds(), platform::kBlitColorKey);
    if (x == end) {
      engine::Present();
    } else {
      // The strip covers the picture's old and new places, so the old one is wiped from the
      // screen. With a width of 320, a move from 100 to 120 presents x 100 to 440.
      const int left = std::min(x, previous), right = std::max(x, previous) + w;
      engine::PresentRect({std::max(left, 0), y, std::min(right, mm::kScreenWidth), y + h});
    }
    // The band starts at x 0, so one x serves both the saved copy and the back buffer; only y
    // differs, 0 in the copy.
    const Rect shown{std::max(x, 0), 0, std::min(x + w, band.right), band.Height()};
    if (!shown.Empty()) platform::Blit(*back, shown.left, y, *saved, shown);
    previous = x;
  }
}

// Turns a province's cell of the shape picture into horizontal runs and keeps them until the cell
// or size asked for changes. The returned reference points into that cache, so a later call for
// the same province with other values rewrites what it shows.
const std::vector<MapScene::ShapeRun>& MapScene::ShapeRunsOf(int province, int cell, int width, int height) {
  ShapeRuns& shape = ProvinceShapeRuns[province];
  if (shape.cell == cell && shape.width == width && shape.height == height) return shape.runs;
  shape = {cell, width, height, {}};
  // A negative cell is not drawn, as in a sheet; one past the picture has no pixels.
  if (cell < 0) return shape.runs;
  // Cells are counted row by row: with 7 columns of 96 pixels, cell 16 is column 2, row 2, so its
  // corner is (192, 192). The 64-bit product keeps a very large cell number from overflowing
  // before the height check in the loop rejects it.
  const int64_t cx = int64_t{cell % mm::kShapeColumns} * mm::kShapeCell;
  const int64_t cy = int64_t{cell / mm::kShapeColumns} * mm::kShapeCell;
  for (int y = 0; y < height && cy + y < ShapePicture.height; ++y) {
    const uint8_t* src = ShapePicture.indices.data() + static_cast<size_t>(cy + y) * ShapePicture.width + cx;
    const int end = static_cast<int>(std::min<int64_t>(width, ShapePicture.width - cx));
    for (int x = 0; x < end;) {
      if (src[x] != 1) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < end && src[x] == 1) ++x;
      // The right end is exclusive, as the fill in HighlightProvince expects.
      shape.runs.push_back({y, left, x});
    }
  }
  return shape.runs;
}

// Tints one province by filling its runs into a scratch surface and blending that half and half
// onto the back buffer. A wrong province or style, or missing art, draws nothing.
void MapScene::HighlightProvince(int p, int style) {
  if (!IsProvinceNumber(p) || style < 0 || style >= mm::kShapeStyles) return;
  platform::Surface* back = engine::BackBuffer();
  // The object number skips one after province 18, which has two objects: 18 stays 18, but 19
  // becomes 20.
  const int object = mm::ProvinceObject(p);
  if (!back || !ProvinceSheet || object >= ProvinceSheet->ObjectCount || !ShapePicture.Loaded()) return;
  const engine::SpriteObject& o = ProvinceSheet->Objects[object];
  // The clamps keep the shape inside the scratch surface of 192 by 96; without them the run fill
  // could write past its rows.
  const int w = std::min(p == mm::kDoubleWidthProvince ? 2 * o.Width : o.Width, mm::kTintWidth);
  const int h = std::min(o.Height, mm::kTintHeight);
  if (w <= 0 || h <= 0) return;
  // One surface is created on first use and shared by all provinces, so it must be cleared before
  // each shape.
  if (!TintSurface) TintSurface = platform::Surface::Create(mm::kTintWidth, mm::kTintHeight);
  if (!TintSurface) return;
  // Only the part the blend reads.
  platform::Fill(*TintSurface, {0, 0, w, h}, 0);
  // The rows are written directly as 16-bit values, so the colour is first converted to the
  // surface's own pixel format.
  const uint16_t shape = static_cast<uint16_t>(
      platform::PixelFromColor(TintSurface->Format(), ShapeColours[mm::kShapeColourForStyle[style]]));
  for (const ShapeRun& run : ShapeRunsOf(p, o.Pattern[0], w, h)) {
    uint16_t* row = TintSurface->Row16(run.y);
    std::fill(row + run.left, row + run.right, shape);
  }
  const int x = o.X + MapOffsetX;
  engine::BlendHalf(*back, *TintSurface, platform::MakeRect(x, o.Y, w, h), {0, 0, w, h});
}

// A number that is no kingdom, such as the -1 DrawTurnMarks uses for no turn, is ignored.
void MapScene::HighlightKingdom(int k, int style) {
  if (!IsKingdomNumber(k)) return;
  for (int p = 0; p < kProvinceCount; ++p)
    if (world_.ProvinceOwners[p] == k) HighlightProvince(p, style);
}

// The mark is stepped as it is drawn, so a flag that is not drawn does not advance.
void MapScene::DrawOwnerMark(int p) {
  platform::Surface* back = engine::BackBuffer();
  if (!back || !OwnerMarkSheet || !IsProvinceNumber(p) || p >= OwnerMarkSheet->ObjectCount) return;
  engine::SpriteObject* mark = &OwnerMarkSheet->Objects[p];
  engine::StepSprite(mark, platform::Ticks());
  engine::DrawSprite(back, OwnerMarkSheet.get(), mark);
}

void MapScene::DrawOwnerMarks(int k) {
  if (!IsKingdomNumber(k)) return;
  for (int p = 0; p < kProvinceCount; ++p)
    if (world_.ProvinceOwners[p] == k) DrawOwnerMark(p);
}

// Sets up the flags without drawing them: the player's provinces get a looping four-frame
// animation, all others one still frame. The argument is ignored. Call it again after a province
// changes hands, because the patterns stay as they were set; each call also restarts the player's
// animation.
void MapScene::MarkPlayerProvinces(int) {
  if (!OwnerMarkSheet) return;
  const uint32_t now = platform::Ticks();
  for (int p = 0; p < kProvinceCount; ++p) {
    if (p >= OwnerMarkSheet->ObjectCount) break;
    engine::SpriteObject* mark = &OwnerMarkSheet->Objects[p];
    if (world_.ProvinceOwners[p] == world_.PlayerKingdom) {
      for (int f = 0; f < 4; ++f) mark->Pattern[f] = mm::kOwnerPlayerFrames[f];
      mark->PatternCount = 4;
      mark->Loop = 1;
      engine::StartSprite(mark, 2, now);
    } else {
      mark->Pattern[0] = mm::kOwnerStillFrame;
      mark->PatternCount = 1;
      engine::StartSprite(mark, 0, now);
    }
  }
}

// Both kingdoms are tinted before any flag is drawn, so no tint dulls a flag. If the running turn
// is the player's own, those provinces take both tints.
void MapScene::DrawTurnMarks() {
  const int turn = Cycle.TurnIndex >= 0 && Cycle.TurnIndex < kKingdomCount ? Cycle.TurnOrder[Cycle.TurnIndex] : -1;
  HighlightKingdom(world_.PlayerKingdom, 0);
  HighlightKingdom(turn, 1);
  DrawOwnerMarks(world_.PlayerKingdom);
  DrawOwnerMarks(turn);
  // News comes last: its tint would dim the flag already drawn there, so the flag is drawn again,
  // with the news mark on top.
  if (News.NewsActive && IsProvinceNumber(News.NewsProvince)) {
    HighlightProvince(News.NewsProvince, 2);
    DrawOwnerMark(News.NewsProvince);
    platform::Surface* back = engine::BackBuffer();
    if (back && NewsMarkSheet && News.NewsProvince < NewsMarkSheet->ObjectCount) {
      engine::SpriteObject* mark = &NewsMarkSheet->Objects[News.NewsProvince];
      engine::StepSprite(mark, platform::Ticks());
      engine::DrawSprite(back, NewsMarkSheet.get(), mark);
    }
  }
}

}  // namespace campaign
