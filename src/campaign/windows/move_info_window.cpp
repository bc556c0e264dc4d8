/*
 * Shows one special move with its description and a grid of the climates and terrains it works in.
 * Create reads Move once to set the toggles, while PaintContents reads it at each paint for the
 * words, so Move must be set before Create and left alone afterwards. The toggles are controls;
 * the labels and grid lines around them are painted to fit their positions.
 */
#include "campaign/windows/move_info_window.h"

#include "campaign/texts/world_texts.h"
#include "campaign/windows/info_drawing.h"
#include "campaign/world/moves.h"
#include "engine/text/text_helpers.h"
#include "engine/ui/toggle_button.h"

namespace campaign {

namespace id = info_drawing;

int SpecialMoveInfoWindow::Create(int flags, int x, int y, Scene* parent) {
  SetCaption("필살기정보", id::kCaptionInk);
  if (flags & 1) {
    x = (640 - kWidth) / 2;
    y = (480 - kHeight) / 2;
  }
  const MoveParams& move = GetMoveParams(Move);
  auto add = [this](int x, int y, int on) {
    // Disabled: the toggles say where the move works, a press flips nothing.
    auto* toggle = new engine::ToggleButton();
    toggle->Create(-1, x, y, 0);
    toggle->SetState(on);
    if (!AddControl(toggle)) delete toggle;
  };
  // Climate 2, for example, has its toggle at x 64 + 36 * 2 = 136.
  for (int i = 0; i < kClimateCount; ++i) add(kToggleLeft + kToggleStep * i, kClimateRow, move.climates[i]);
  for (int j = 0; j < kTerrainCount; ++j) add(kToggleLeft + kToggleStep * j, kTerrainRow, move.terrains[j]);
  return WindowBase::Create(x, y, kWidth, kHeight, parent);
}

int SpecialMoveInfoWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  // Both fonts are made anew for each paint. They are declared before the drawing context, so they
  // are destroyed after it and outlive its use of them.
  auto font = id::Gulim(14), small = id::Gulim(12);
  if (!font || !small) return 1;
  platform::DrawContext dc(*surface);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetFont(font.get());
  dc.SetTextColor(id::kWhite);
  // A number that is not a move shows entry 0's words instead of reading outside the table.
  const TextPair& words = SpecialMoveDescriptions[IsMoveNumber(Move) ? Move : 0];
  engine::TextOutShadow(dc, 12, 34, "명칭", -1);
  engine::TextOutShadow(dc, 60, 34, words.name ? words.name : "", -1);
  engine::TextOutShadow(dc, 12, 52, "소속", -1);
  id::EtchedBox(dc, {16, 73, 385, 118});
  engine::DrawShadowText(dc, words.text ? words.text : "", -1, {27, 78, 365, 114}, platform::kTextWordBreak);

  dc.SetFont(small.get());
  engine::TextOutShadow(dc, 24, 148, "기후", -1);
  engine::TextOutShadow(dc, 24, 183, "지형", -1);
  for (int i = 0; i < kClimateCount; ++i) engine::TextOutShadow(dc, 60 + 36 * i, 140, ClimateNames[i], -1);
  for (int j = 0; j < kTerrainCount; ++j) engine::TextOutShadow(dc, 60 + 36 * j, 176, TerrainNames[j], -1);
  // The grid: a cell of 36 pixels round each toggle.
  const int left = 53;
  id::Etch(dc, left, 135, left + 36 * kClimateCount, 135);
  id::Etch(dc, left, 170, left + 36 * kClimateCount, 170);
  id::Etch(dc, left, 206, left + 36 * kTerrainCount, 206);
  for (int i = 0; i <= kClimateCount; ++i) id::Etch(dc, left + 36 * i, 135, left + 36 * i, 170);
  for (int j = 0; j <= kTerrainCount; ++j) id::Etch(dc, left + 36 * j, 170, left + 36 * j, 206);
  return 1;
}

}  // namespace campaign
