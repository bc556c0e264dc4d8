/*
 * Lets the player raise or lower the soldiers of a kingdom's members by holding a mouse button on
 * a number. OpenTroopWindow fills the member rows and the kingdom's maximum, and drawing a row
 * also records where its number stands, which is what the mouse handlers test. A press goes
 * through StartHold to OnFrame, which times the repeats and calls Step; Step changes the general's
 * record and redraws only that row and the remaining count. Closing the window undoes nothing.
 */
#include "campaign/windows/troop_window.h"

#include <algorithm>
#include <cstdio>

#include "campaign/commands/troop_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/member_columns.h"
#include "campaign/world/queries.h"
#include "engine/text/text_helpers.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace campaign {
namespace {

using platform::Rect;

const platform::ColorRef kWhite = platform::Rgb(255, 255, 255);
const platform::ColorRef kDisabledInk = platform::Rgb(136, 127, 175);
const platform::ColorRef kSelectedNumber = platform::Rgb(224, 201, 133);
constexpr unsigned kLine = platform::kTextVCenter | platform::kTextSingleLine;

// A wider range is painted than can be changed: number 450 gets a card, but NumberAt passes it
// over.
bool Drawn(int g) { return g >= 0 && g <= 899; }
bool HoldsGeneral(int g) { return g >= 0 && g <= 219; }

bool CtrlHeld() { return platform::Current() && platform::Current()->KeyDown(platform::keys::kControl); }

}  // namespace

TroopWindow::~TroopWindow() { Destroy(); }

// Rows 0 to 4 fill the left column and 5 to 9 the right: row 7 gets left 229 and top 44 + 48 * 2 =
// 140, so {229, 140, 443, 186}.
Rect TroopWindow::RowRect(int i) {
  const int left = i < 5 ? 9 : 229, top = 44 + 48 * (i % 5);
  return {left, top, left + 214, top + 46};
}

int TroopWindow::OpenTroopWindow(int k) {
  Kingdom = k;
  const campaign::Kingdom* kd = FindKingdom(world_, k);
  for (int i = 0; i < kMemberSlots; ++i) {
    Members[i] = kd ? kd->members[i] : kNoGeneral;
    Enabled[i] = 1;
    // Empty until DrawRow fills it, so no press can hit a row that was never drawn.
    NumberRects[i] = {};
  }
  Selected = 0;
  LeftHeld = RightHeld = 0;
  // Fixed for as long as the window is open, while Remaining counts the soldiers anew at each
  // call.
  Maximum = SoldierMaximum(GetKingdomPower(world_, k));
  return Create((640 - kWidth) / 2, (480 - kHeight) / 2, kWidth, kHeight, nullptr);
}

int TroopWindow::Create(int x, int y, int w, int h, Scene* parent) {
  SetCaption("징병", platform::Rgb(224, 201, 133));
  art_.Load(Members);
  return WindowBase::Create(x, y, w, h, parent);
}

void TroopWindow::Destroy() {
  art_.Release();
  WindowBase::Destroy();
}

int TroopWindow::Remaining() const { return Maximum - GetKingdomSoldiers(world_, Kingdom); }

void TroopWindow::DrawRemaining(platform::Surface* surface) {
  if (!surface || !art_.font14) return;
  const Rect r{50, 7, std::min(148, w_ - 5), 21};
  // Puts the bare frame back first; the text has a transparent background and would pile up on the
  // old number.
  if (frame_) platform::Blit(*surface, r.left, r.top, *frame_, r);
  platform::DrawContext dc(*surface);
  dc.SetFont(art_.font14.get());
  dc.SetTextColor(kWhite);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  char text[32];
  std::snprintf(text, sizeof text, "남은병사 %d", Remaining());
  Rect box = r;
  dc.DrawText(text, &box, kLine);
}

int TroopWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  DrawRemaining(surface);
  DrawMemberColumnHeads(*surface, art_.skin.get(), art_.font12.get());
  for (int i = 0; i < kMemberSlots; ++i) DrawRow(surface, i);
  return 1;
}

void TroopWindow::DrawRow(platform::Surface* surface, int i) {
  const int g = Members[i];
  if (!surface || !Drawn(g)) return;
  const Rect r = RowRect(i);
  const int top = r.top + 4, bottom = r.bottom - 3, m = (top + bottom) / 2;
  art_.DrawCardBack(*surface, r, i, i == Selected, Enabled[i] != 0, m);
  const General* general = FindGeneral(world_, g);
  if (!art_.font14 || !general) return;
  platform::DrawContext dc(*surface);
  dc.SetFont(art_.font14.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(Enabled[i] ? kWhite : kDisabledInk);
  engine::DrawShadowText(dc, general->name, -1, {r.left + 45, top, r.right - 3, m - 1}, kLine);
  dc.SetTextColor(kWhite);
  const int dx = i < 5 ? 0 : 220, low = m + 2;
  const int post = GetGeneralPost(FindKingdom(world_, Kingdom), g);
  engine::DrawShadowText(dc, PostNames[post >= 0 && post < 8 ? post : 7], -1, {r.left + 44, low, r.left + 114, bottom},
                         kLine);
  engine::DrawShadowText(dc, "명", -1, {108 + dx, low, 126 + dx, bottom}, kLine);
  char number[16];
  std::snprintf(number, sizeof number, "%d", general->soldiers);
  // Kept for NumberAt as well as for drawing. For row 7, whose card starts at y 140, m is 163 and
  // the rectangle is {350, 165, 380, 183}.
  NumberRects[i] = {130 + dx, low, 160 + dx, bottom};
  if (i == Selected) dc.SetTextColor(kSelectedNumber);
  engine::DrawShadowText(dc, number, -1, NumberRects[i], kLine | platform::kTextRight);
  dc.SetTextColor(kWhite);
  engine::DrawShadowText(dc, "기", -1, {172 + dx, low, 190 + dx, bottom}, kLine);
  std::snprintf(number, sizeof number, "%d", general->morale);
  engine::DrawShadowText(dc, number, -1, {193 + dx, low, 215 + dx, bottom}, kLine | platform::kTextRight);
}

int TroopWindow::NumberAt(int x, int y) const {
  for (int i = 0; i < kMemberSlots; ++i)
    if (Enabled[i] && HoldsGeneral(Members[i]) && NumberRects[i].Contains(x, y)) return i;
  return -1;
}

// With LastStep and FirstStep at 0, OnFrame finds its interval passed and steps at once, which it
// does only if the held flag is already set. FirstStep then makes the next wait 500 ms: a press at
// tick 10000 steps at 10000, 10500, 10580 and so on.
void TroopWindow::StartHold(int row, int* held) {
  Selected = row;
  *held = 1;
  LastStep = 0;
  FirstStep = 0;
  OnFrame();
  FirstStep = 1;
  RequestFrameAt(LastStep + kFirstRepeatMs);
}

int TroopWindow::OnLButtonDown(int x, int y) {
  WindowBase::OnLButtonDown(x, y);
  if (Holding()) return 0;
  const platform::Point p = ScreenToWindow({x, y});
  const int row = NumberAt(p.x, p.y);
  if (row < 0) return 0;
  StartHold(row, &LeftHeld);
  return 1;
}

int TroopWindow::OnLButtonUp(int x, int y) {
  WindowBase::OnLButtonUp(x, y);
  LeftHeld = 0;
  // The other button may still be down, and its repeats need the timed frames.
  if (!RightHeld) RequestFramesOnInput();
  return 1;
}

int TroopWindow::OnRButtonDown(int x, int y) {
  const platform::Point p = ScreenToWindow({x, y});
  bool on_row = false;
  for (int i = 0; i < kMemberSlots; ++i) on_row = on_row || RowRect(i).Contains(p.x, p.y);
  // Only a press outside all cards goes to the base; one on a card that misses its number is
  // dropped.
  if (!on_row) return WindowBase::OnRButtonDown(x, y);
  const int row = NumberAt(p.x, p.y);
  if (row < 0) return 0;
  StartHold(row, &RightHeld);
  return 1;
}

int TroopWindow::OnRButtonUp(int, int) {
  RightHeld = 0;
  if (!LeftHeld) RequestFramesOnInput();
  return 1;
}

int TroopWindow::OnMouseMove(int x, int y) {
  WindowBase::OnMouseMove(x, y);
  // The selection stays on the pressed row while a button is down, even if the pointer leaves it,
  // because Step works on Selected.
  if (Holding() || LeftHeld || RightHeld) return 0;
  const platform::Point p = ScreenToWindow({x, y});
  const int row = NumberAt(p.x, p.y);
  if (row == Selected) return 0;
  const int old = Selected;
  Selected = row;
  if (content_) {
    if (old >= 0) DrawRow(content_.get(), old);
    if (row >= 0) DrawRow(content_.get(), row);
    Present();
  }
  return 1;
}

int TroopWindow::OnFrame() {
  WindowBase::OnFrame();
  if (Selected < 0 || Selected >= kMemberSlots || (!LeftHeld && !RightHeld)) return 0;
  const uint32_t now = platform::Ticks();
  const uint32_t interval = FirstStep ? kFirstRepeatMs : kRepeatMs;
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x40 it gives
  // 80.
  if (now - LastStep < interval) {
    RequestFrameAt(LastStep + interval);
    return 0;
  }
  // Counting from now rather than from the due time means a late frame causes no burst of catch-up
  // steps.
  LastStep = now;
  FirstStep = 0;
  Step();
  RequestFrameAt(LastStep + kRepeatMs);
  return 1;
}

void TroopWindow::Step() {
  General* g = FindGeneral(world_, Members[Selected]);
  if (!g) return;
  const int total = GetKingdomSoldiers(world_, Kingdom);
  const int after = ConscriptStep(g->soldiers, total, Maximum, LeftHeld, RightHeld, CtrlHeld());
  if (after == g->soldiers) return;
  g->soldiers = static_cast<int16_t>(after);
  if (!content_) return;
  DrawRow(content_.get(), Selected);
  const Rect row = RowRect(Selected);
  Present(&row);
  DrawRemaining(content_.get());
  const Rect top{6, 5, w_ - 5, 21};
  Present(&top);
}

}  // namespace campaign
