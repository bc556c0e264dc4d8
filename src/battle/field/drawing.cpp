// Drawing the field battle into a surface: the battlefield, the soldiers by
// depth row, the weather, the status panel and the result banner.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/field/battle_scene.h"
#include "battle/field/field_media.h"
#include "battle/panel_texts.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/world.h"
#include "engine/display/pixel_effects.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/random.h"
#include "engine/shell/screen.h"
#include "engine/text/text_helpers.h"
#include "platform/system.h"

namespace battle {
namespace {

using platform::Rect;
namespace fm = field_media;

// The walk cycle: eight animation frames share five cells, passing through cell 0 between the two
// strides. Cell 1 is not part of it; a standing soldier shows it when his frame is 1.
constexpr int kCells[8] = {0, 2, 3, 2, 0, 4, 5, 4};

// Picks the cell of the strip from state and frame. A frame outside the walk cycle, or a result
// outside 0..8, falls back to cell 0, so the source rectangle stays among the first nine cells.
int CellOf(const Soldier& s, int phase) {
  int cell = 0;
  switch (s.state) {
    case kSoldierStanding:
    case kSoldierStunned:
    case kSoldierFading: cell = s.frame; break;
    case kSoldierAdvancing:
    case kSoldierQueued: cell = s.frame >= 0 && s.frame < 8 ? kCells[s.frame] : 0; break;
    case kSoldierFlung: cell = phase == 2 ? 8 : 6; break;
    case kSoldierBlownUp: cell = 6; break;
    case kSoldierEngaged:
    case kSoldierFighting: cell = 7; break;
    default: break;
  }
  return cell >= 0 && cell <= 8 ? cell : 0;
}

// Copies src_rect of src to (x, y) of dst, both clipped so that the source
// never reads outside its picture (a picture smaller than the view).
void ClippedBlit(platform::Surface& dst, int x, int y, const platform::Surface& src, Rect s, unsigned flags) {
  const Rect inside = Intersect(s, src.Bounds());
  if (inside.Empty()) return;
  // What was cut off the source's left or top moves the target by as much: a source starting at -5
  // is drawn 5 pixels further right, so the rest keeps its place.
  x += inside.left - s.left;
  y += inside.top - s.top;
  platform::Blit(dst, x, y, src, inside, flags);
}

// Each army wears its colour, an eighth of the way towards it: cool for the
// player's, warm and a little darker for the opponent's, so that two armies
// of one race are still told apart. Black stays black: the key.
void TintArmy(platform::Surface& sheet, int side) {
  const int tr = side == 0 ? 8 : 31, tg = side == 0 ? 32 : 16, tb = side == 0 ? 31 : 0;
  const int keep = side == 0 ? 8 : 7;  // eighths of the picture's own brightness
  for (int y = 0; y < sheet.Height(); ++y) {
    uint16_t* row = sheet.Row16(y);
    for (int x = 0; x < sheet.Width(); ++x) {
      const uint16_t p = row[x];
      if (p == 0) continue;
      // The targets are in the pixel's own 5, 6 and 5 bit ranges. White (31, 63, 31) becomes (28,
      // 59, 31) for side 0 and (27, 50, 23) for side 1, so no channel overflows. Black has to be
      // skipped above, as it would come out as (1, 4, 3) or (3, 2, 0) and no longer match the key.
      const int r = (7 * (p >> 11) * keep / 8 + tr) / 8;
      const int g = (7 * ((p >> 5) & 63) * keep / 8 + tg) / 8;
      const int b = (7 * (p & 31) * keep / 8 + tb) / 8;
      const uint16_t q = static_cast<uint16_t>((r << 11) | (g << 5) | b);
      row[x] = q ? q : 1;
    }
  }
}

}  // namespace

// Gives the part of the battlefield picture to show and also writes the clamped camera back.
// SetCamera stores its value unchecked and DrawSoldierRow reads cameraX directly, so the
// battlefield should be drawn before the soldiers for both to use the same position.
Rect BattleScene::GetViewRect() {
  view.cameraX = std::clamp(view.cameraX, -700, 700);
  const int width = view.viewRect[2] - view.viewRect[0];
  const int height = view.viewRect[3] - view.viewRect[1];
  int left = static_cast<int>((view.cameraX + 700) * viewScale);
  if (left <= 1) left = 2;
  int right = left + width;
  // At the right end the window is pushed back whole: 640 wide at left 1400 on a 1600 wide picture
  // becomes 960 to 1600. If the picture is narrower than the view, left turns negative and
  // ClippedBlit cuts it.
  if (right > battlefieldWidth) {
    right = battlefieldWidth;
    left = right - width;
  }
  return {left, view.offsetY, right, view.offsetY + height};
}

void BattleScene::SetCamera(int x) { view.cameraX = x; }

void BattleScene::DrawBattlefield(platform::Surface* surface) {
  if (!surface || !battlefield) return;
  const Rect src = GetViewRect();
  ClippedBlit(*surface, view.viewRect[0], view.viewRect[1], *battlefield, src, platform::kBlitNone);
}

void BattleScene::DrawBattlefieldScreen(platform::Surface* surface) {
  if (!surface) return;
  // Blackens what the battlefield does not cover, so nothing of the last frame remains there.
  platform::Fill(*surface, surface->Bounds(), 0);
  DrawBattlefield(surface);
}

void BattleScene::DrawBattlefieldClip(platform::Surface* surface) {
  if (!surface || !battlefield) return;
  Rect src = GetViewRect();
  // Moves the source down as far as the clip lies below the view's top: with the view at 130 and
  // the clip at 230 it starts 100 rows lower. Left stays that of the view, so the two match when
  // clipRect begins at the view's left edge.
  const int below = clipRect.top - view.viewRect[1];
  src.top += below;
  src.bottom = src.top + clipRect.Height();
  src.right = src.left + clipRect.Width();
  ClippedBlit(*surface, clipRect.left, clipRect.top, *battlefield, src, platform::kBlitNone);
}

// Draws the occupied places of one row in column order and returns 1 if at least one sprite was
// shown. Without clip the sprites are cut to clipRect in screen coordinates; with it they are
// moved so that clipRect's corner lands on clip's corner, for drawing into a separate surface.
int BattleScene::DrawSoldierRow(platform::Surface* surface, Soldier* row, int sizeClass, double rowScale,
                                int rowIndex, int armyB, const Rect* clip) {
  if (!surface || sizeClass < 0 || sizeClass > 4) return 0;
  // Five soldier sizes share three fade sizes: classes 0 and 1 use slot 0, 2 and 3 slot 1, and 4
  // slot 2.
  const int slot = sizeClass / 2;
  int drawn = 0;
  for (int c = 0; c < kRowPlaces; ++c) {
    const Soldier& s = row[c];
    if (s.state <= 0) continue;
    const bool fading = s.state == kSoldierFading;
    const int w = fading ? fadeCellWidth[slot] : cellSize[sizeClass];
    const int h = fading ? fadeCellHeight[slot] : cellSize[sizeClass];
    Rect r;
    // Distance from the camera shrinks with depth: a soldier 200 units right of it stands 100
    // pixels right of the screen's centre in row 0 and 200 in row 29.
    r.left = engine::ScreenWidth / 2 + static_cast<int>((s.x - view.cameraX) * rowScale);
    r.right = r.left + w;
    r.top = s.y + 226;
    // The range keeps the index from going negative, as x + 1000 is at least 1. One bob lasts 500
    // units of walking: x = -875 gives 125 / 5 = 25, a quarter of the way through the sine.
    if (s.state == kSoldierAdvancing && s.x >= -999 && s.x <= 999) {
      const int k = ((s.x + 1000) / 5) % 100;
      const int sine = bobSine[k];
      // bobScale is indexed by magnitude, so the sign is taken off and put back. The next line
      // adds a jitter of -2 to 1 pixels; it draws a random number at each drawing, so extra
      // redraws also use up random numbers.
      const int b = sine < 0 ? -bobScale[rowIndex][-sine] : bobScale[rowIndex][sine];
      r.top += engine::Random(4) + b - 2;
    }
    r.bottom = r.top + h;
    Rect shown = Intersect(r, clipRect);
    Rect sprite = r;
    if (clip) {
      sprite = r.Offset(clip->left - clipRect.left, clip->top - clipRect.top);
      shown = Intersect(Intersect(sprite, *clip), sprite);
    }
    if (shown.Empty()) continue;
    const platform::Surface* sheet;
    if (armyB) {
      // The tinted sheet needs the global switch, the soldier's own flag and an existing sheet; if
      // one is missing he is drawn from the ordinary sheet. Fading soldiers have no tinted form.
      sheet = fading ? fadeSheetsB[slot].get()
                     : (tintedInUse && s.tinted && tintedB[sizeClass] ? tintedB[sizeClass].get()
                                                                      : sheetsB[sizeClass].get());
    } else {
      sheet = fading ? fadeSheetsA[slot].get()
                     : (tintedInUse && s.tinted && tintedA[sizeClass] ? tintedA[sizeClass].get()
                                                                      : sheetsA[sizeClass].get());
    }
    // Fade strips may fail to load without failing the battle; a soldier fading at such a size is
    // then not drawn.
    if (!sheet) continue;
    const int cell = CellOf(s, phase);
    // Takes the visible part relative to the sprite and shifts it to the cell: with 5 pixels cut
    // at the left, cell 3 of a 40 wide strip is read from 3 * 40 + 5 = 125.
    const Rect src = shown.Offset(cell * w - sprite.left, -sprite.top);
    platform::Blit(*surface, shown.left, shown.top, *sheet, src, platform::kBlitColorKey);
    drawn = 1;
  }
  return drawn;
}

int BattleScene::DrawAllRows(platform::Surface* surface, const Rect* clip) {
  int drawn = 0;
  // Far rows come first so that nearer ones cover them, and within a row army A covers army B. A
  // row is skipped by its counts, not by its soldiers' states, so the counts must be up to date.
  for (int r = 0; r < kDepthRows; ++r) {
    if (rowCountA[r] <= 0 && rowCountB[r] <= 0) continue;
    // Five rows share a sprite size and the last ten share the largest: row 24 gives 4, and row 29
    // would give 5, which has no sheet.
    const int sizeClass = std::min(r / 5, 4);
    const double scale = (r / 29.0 + 1) * 0.5;
    if (rowCountB[r] > 0) drawn |= DrawSoldierRow(surface, soldiersB[r], sizeClass, scale, r, 1, clip);
    if (rowCountA[r] > 0) drawn |= DrawSoldierRow(surface, soldiersA[r], sizeClass, scale, r, 0, clip);
  }
  return drawn;
}

void BattleScene::DrawWeather(platform::Surface* surface) {
  if (weather == 1) DrawRain(surface);
  if (weather == 2) DrawWind(surface);
}

void BattleScene::DrawRain(platform::Surface* surface) {
  if (!surface || !rainPicture || rainWidth < 1 || rainHeight < 1) return;
  const int n = heavyRain ? 128 : 32;
  for (int t = 0; t < n; ++t) {
    // About half the tries are dropped, leaving some 64 streaks in heavy rain and 16 otherwise.
    // Places are drawn afresh each time, so rain keeps no state between frames.
    if (engine::Random(n) >= n / 2) continue;
    const int x = clipRect.left + engine::Random(clipRect.Width());
    const int y = clipRect.top + engine::Random(clipRect.Height());
    // The random size cuts a piece from the picture's top left corner; a zero width or height
    // leaves nothing to draw.
    const Rect r{x, y, x + engine::Random(rainWidth), y + engine::Random(rainHeight)};
    const Rect shown = Intersect(r, clipRect);
    if (shown.Empty()) continue;
    platform::Blit(*surface, shown.left, shown.top, *rainPicture, shown.Offset(-x, -y), platform::kBlitColorKey);
  }
}

void BattleScene::DrawWind(platform::Surface* surface) {
  if (!surface || !windPicture) return;
  // The same count as in MoveWindSprites, so that the sprites drawn are the ones being moved.
  const int n = strongWind == 1 ? 10 : 5;
  for (int k = 0; k < n; ++k) {
    const WindSprite& w = windSprites[k];
    const Rect r{w.x, w.y, w.x + windWidth, w.y + windFrameHeight};
    const Rect shown = Intersect(r, clipRect);
    if (shown.Empty()) continue;
    // The two frames lie one above the other in the picture, so frame 1 is read windFrameHeight
    // lower.
    const Rect src = shown.Offset(-w.x, -w.y + (w.frame % 2) * windFrameHeight);
    platform::Blit(*surface, shown.left, shown.top, *windPicture, src, platform::kBlitColorKey);
  }
}

void BattleScene::ScatterWindSprites() {
  // All ten are placed even in weak wind, so the other five have valid positions if the wind turns
  // strong.
  for (WindSprite& w : windSprites) {
    w.x = clipRect.left + engine::Random(clipRect.Width());
    w.y = clipRect.top + engine::Random(clipRect.Height());
    w.frame = engine::Random(2);
  }
  windTimer = platform::Ticks();
}

void BattleScene::MoveWindSprites() {
  const uint32_t now = platform::Ticks();
  // The unsigned difference stays right when the tick counter wraps round. A call that comes too
  // early changes nothing, so the speed does not depend on the frame rate.
  if (now - windTimer < 80) return;
  windTimer = now;
  const int n = strongWind == 1 ? 10 : 5;
  for (int k = 0; k < n; ++k) {
    WindSprite& w = windSprites[k];
    w.x += 10 + engine::Random(10);
    // Moves by -4 to 5, a slight drift downwards. Height is not checked: a sprite outside clipRect
    // is just not drawn until it leaves at the right and gets a new height.
    w.y += 5 - engine::Random(10);
    w.frame += engine::Random(2);
    if (w.frame > 1) w.frame = 0;
    if (w.x < 0 || w.x > clipRect.right) {
      w.x = 0;
      w.y = clipRect.top + engine::Random(clipRect.Height());
      w.frame = engine::Random(2);
    }
  }
}

void SetPowerBars(engine::SpriteSheet& sheet, int powerA, int powerB) {
  for (int side = 0; side < 2; ++side) {
    const int p = side == 0 ? powerA : powerB;
    const int first = side == 0 ? fm::kBarFirstA : fm::kBarFirstB;
    const int empty = side == 0 ? 20 : 0, full = side == 0 ? 38 : 18;
    // Full cells and the points left for the next one: 47 gives q = 9 and r = 2. Side A then has
    // nine cells of pattern 38, one of 22 and the rest 20; side B nine of 18, one of 8 and the
    // rest 0.
    int q = p / 5, r = p % 5;
    if (q > 18) {
      q = 18;
      r = 0;
    }
    for (int k = 0; k < fm::kBarCells && first + k < sheet.ObjectCount; ++k)
      sheet.Objects[first + k].Pattern[0] = k < q ? full : empty;
    if (r > 0 && first + q < sheet.ObjectCount) sheet.Objects[first + q].Pattern[0] = side == 0 ? 20 + r : 4 * r;
  }
}

void BattleScene::DrawCount(platform::DrawContext& dc, const Rect& r, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  engine::DrawShadowText(dc, text, -1, r, platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
}

void BattleScene::DrawStatusPanel(platform::Surface* surface) {
  if (!surface) return;
  campaign::World& w = world();
  SetPowerBars(headSheet, CombatPower(true), CombatPower(false));
  // Drawn from last to first, so the first object ends up on top. The power bars must be set
  // before this, as they are objects of the same sheet.
  for (int k = headSheet.ObjectCount - 1; k >= 0; --k) engine::DrawSprite(surface, &headSheet, &headSheet.Objects[k]);
  if (faceB) ClippedBlit(*surface, 16, 48, *faceB, faceB->Bounds(), platform::kBlitNone);
  if (faceA) ClippedBlit(*surface, 549, 48, *faceA, faceA->Bounds(), platform::kBlitNone);

  platform::DrawContext dc(*surface);
  dc.SetFont(panelFont.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  // Without a font the pictures above are still drawn and only the texts are left out.
  if (!panelFont) return;
  const campaign::Province* prov = campaign::FindProvince(w, province);
  DrawPanelTexts(dc, w, prov ? prov->terrain : 0, weather, opponentKingdom, opponentGeneral, playerKingdom,
                 playerGeneral);
  const campaign::General* gs[2] = {campaign::FindGeneral(w, opponentGeneral), campaign::FindGeneral(w, playerGeneral)};
  const Rect counts[2] = {countRectB, countRectA};
  for (int side = 0; side < 2; ++side)
    if (gs[side]) DrawCount(dc, counts[side], gs[side]->soldiers);
}

// Puts the plate's own pixels back under both numbers before writing them, since text on a
// transparent background would otherwise pile up on the old digits. CountSoldiers runs before the
// surface is tested, so the generals' counts are updated even when nothing can be drawn.
void BattleScene::RefreshCounts(platform::Surface* surface) {
  const engine::SheetImage& plate = headSheet.Images[fm::kHeadPlateImage];
  if (surface && plate.Surface) {
    for (const Rect& r : {countRectB, countRectA})
      ClippedBlit(*surface, r.left, r.top, *plate.Surface, r.Offset(-fm::kHeadPlateX, -fm::kHeadPlateY),
                  platform::kBlitNone);
  }
  CountSoldiers();
  if (!surface || !panelFont) return;
  platform::DrawContext dc(*surface);
  dc.SetFont(panelFont.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  const campaign::General* ga = campaign::FindGeneral(world(), playerGeneral);
  const campaign::General* gb = campaign::FindGeneral(world(), opponentGeneral);
  if (gb) DrawCount(dc, countRectB, gb->soldiers);
  if (ga) DrawCount(dc, countRectA, ga->soldiers);
}

void BattleScene::DrawResultBanner(platform::Surface* surface) {
  if (!surface) return;
  engine::LightenHalf(*surface, {view.viewRect[0], 250, view.viewRect[2], 350});
  for (int k = 0; k < 2 && k < messageSheet.ObjectCount; ++k) {
    engine::SpriteObject& o = messageSheet.Objects[k];
    // The offset is added for this drawing only and taken off again, so the sheet keeps its
    // resting positions; the result sheet below is treated likewise, with objects 2 and 3 closing
    // in from opposite sides.
    o.Y += resultSlideY;
    engine::DrawSprite(surface, &messageSheet, &o);
    o.Y -= resultSlideY;
  }
  const uint32_t now = platform::Ticks();
  if (resultSheet.ObjectCount > 3) {
    resultSheet.Objects[2].X += resultSlideX;
    resultSheet.Objects[3].X -= resultSlideX;
  }
  for (int k = resultSheet.ObjectCount - 1; k >= 0; --k) {
    engine::SpriteObject& o = resultSheet.Objects[k];
    if (o.PatternIndex < 0) continue;
    engine::StepSprite(&o, now);
    engine::DrawSprite(surface, &resultSheet, &o);
  }
  if (resultSheet.ObjectCount > 3) {
    resultSheet.Objects[2].X -= resultSlideX;
    resultSheet.Objects[3].X += resultSlideX;
  }
  // The slides advance by drawing, not by time: a resultSlideY of 100 needs ten calls. Text and
  // growth wait until both offsets are 0 and the outcome is decided.
  resultSlideY = std::max(resultSlideY - 10, 0);
  resultSlideX = std::max(resultSlideX - 2, 0);
  if (resultSlideY != 0 || resultSlideX != 0 || outcome == kFieldUndecided) return;
  if (!resultFont_) resultFont_ = platform::Font::Create("굴림", -48);
  if (resultFont_) {
    platform::DrawContext dc(*surface);
    dc.SetFont(resultFont_.get());
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    engine::TextOutShadow(dc, 232, 200, outcome == kFieldAWipedOut ? "YOU LOSE" : "YOU WIN", -1);
  }
  // The banner is drawn again and again, so the flag lets growth happen once. The winner is passed
  // first; as with the text, every outcome here but kFieldAWipedOut counts as the player's win, a
  // rout included.
  if (!growth_done_) {
    growth_done_ = true;
    if (outcome == kFieldAWipedOut)
      campaign::GrowthOnBattle(world(), opponentGeneral, playerGeneral);
    else
      campaign::GrowthOnBattle(world(), playerGeneral, opponentGeneral);
  }
}

void BattleScene::RedrawAll(platform::Surface* surface) {
  // Goes from back to front, and fetching the view for the battlefield clamps the camera before
  // the soldiers use it.
  DrawBattlefieldScreen(surface);
  DrawAllRows(surface);
  DrawWeather(surface);
  DrawStatusPanel(surface);
  if (phase == 4) DrawResultBanner(surface);
}

int BattleScene::LoadSoldierSheets() {
  for (int i = 0; i < 5; ++i) {
    sheetsA[i].reset();
    sheetsB[i].reset();
  }
  const std::string& folder = engine::Media().Data2Bitmap;
  for (int slot = 0; slot < fm::kFadeSlots; ++slot) {
    engine::SurfacePtr strip =
        engine::LoadBitmapSurface(engine::PathPrintf(fm::kFadeFormat, folder.c_str(), fm::kFadeLetters[slot]));
    // A missing fade strip ends this loop but not the loading, unlike a missing soldier strip,
    // which returns 0.
    if (!strip) break;
    fadeCellWidth[slot] = strip->Width() / 8;
    fadeCellHeight[slot] = strip->Height();
    // The mirrored copy for army B has to be made before the strip is moved into army A's slot,
    // which leaves it empty.
    fadeSheetsB[slot] = engine::MirrorFrames(strip.get(), fadeCellWidth[slot]);
    fadeSheetsA[slot] = std::move(strip);
    engine::SetSurfaceColorKey(fadeSheetsA[slot].get(), 0);
    if (fadeSheetsB[slot]) engine::SetSurfaceColorKey(fadeSheetsB[slot].get(), 0);
  }
  for (int side = 0; side < 2; ++side) {
    const campaign::General* g = campaign::FindGeneral(world(), side == 0 ? playerGeneral : opponentGeneral);
    const int race = g && g->race >= 0 && g->race < fm::kRaces ? g->race : 0;
    for (int i = 0; i < fm::kSizeClasses; ++i) {
      engine::SurfacePtr strip = engine::LoadBitmapSurface(
          engine::PathPrintf(fm::kSoldierFormat, folder.c_str(), fm::kRaceWords[race], fm::kSoldierSizes[i]));
      if (!strip) return 0;
      sheetWidth[i] = strip->Width();
      // Cells are square, so the height is also the cell width. Both armies write the same entry
      // and the second wins, so the strips of a size class must have the same height for every
      // race.
      cellSize[i] = strip->Height();
      if (side == 1) strip = engine::MirrorFrames(strip.get(), cellSize[i]);
      if (!strip) return 0;
      TintArmy(*strip, side);
      engine::SetSurfaceColorKey(strip.get(), 0);
      (side == 0 ? sheetsA : sheetsB)[i] = std::move(strip);
    }
  }
  return 1;
}

void BattleScene::FreeTintedSheets() {
  for (int i = 0; i < 5; ++i) {
    tintedA[i].reset();
    tintedB[i].reset();
  }
  // With this at 0 the soldiers' own tinted flags have no effect and can be left as they are.
  tintedInUse = 0;
}

// Here side 1 is army A, the reverse of the side numbering in LoadSoldierSheets. Both tinted sets
// are dropped first, so at most one army has one. On failure 0 is returned and the sheets made so
// far remain; a size without one is drawn from the ordinary sheet.
int BattleScene::MakeTintedSheets(int side) {
  for (int i = 0; i < 5; ++i) {
    tintedA[i].reset();
    tintedB[i].reset();
  }
  engine::SurfacePtr* from = side == 1 ? sheetsA : sheetsB;
  engine::SurfacePtr* to = side == 1 ? tintedA : tintedB;
  for (int i = 0; i < 5; ++i) {
    if (!from[i]) return 0;
    to[i] = platform::Surface::Create(from[i]->Width(), from[i]->Height());
    if (!to[i]) return 0;
    platform::Blit(*to[i], 0, 0, *from[i], from[i]->Bounds());
    engine::DarkenHalf(*to[i], to[i]->Bounds());
    // Halved black stays black, so the originals' key leaves it out.
    engine::SetSurfaceColorKey(to[i].get(), 0);
  }
  tintedInUse = 1;
  SoldierGrid& army = side == 1 ? soldiersA : soldiersB;
  int* counts = side == 1 ? rowCountA : rowCountB;
  // Standing soldiers start out untinted; those in other states keep the flag they had.
  for (int r = 0; r < kDepthRows; ++r) {
    if (counts[r] <= 0) continue;
    for (Soldier& s : army[r])
      if (s.state == kSoldierStanding) s.tinted = 0;
  }
  return 1;
}

}  // namespace battle
