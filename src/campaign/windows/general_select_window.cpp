/*
 * Shows a kingdom's member slots as cards in two columns and ends when an enabled one is pressed.
 * Create takes the ids from the kingdom numbered Kingdom, so that must be set first, and loads the
 * card art for them. Painting and hit testing both go through GeneralCardRect, which keeps what is
 * seen and what can be pressed in step. Mouse movement keeps Chosen at the card under the pointer,
 * and a button press hands its card to PressCard, which a derived window can replace.
 */
#include "campaign/windows/general_select_window.h"

#include <cstdio>

#include "campaign/texts/world_texts.h"
#include "campaign/windows/member_columns.h"
#include "campaign/world/queries.h"
#include "engine/text/text_helpers.h"

namespace campaign {
namespace {

using platform::Rect;

const platform::ColorRef kWhite = platform::Rgb(255, 255, 255);
const platform::ColorRef kDisabledInk = platform::Rgb(136, 127, 175);
// The game asks for vertical centring without single-line, which leaves the
// text at the top-left of its rectangle; numbers stand at the right.
constexpr unsigned kRowFormat = platform::kTextVCenter;
constexpr unsigned kNumberFormat = platform::kTextRight | platform::kTextVCenter;

bool HoldsGeneral(int id) { return id >= 0 && id < kGeneralCount; }

}  // namespace

Rect GeneralCardRect(int i) {
  // Cards are 46 high at a step of 48, so two pixels between neighbours belong to no card. Card 7
  // is the third on the right: left 229, top 44 + 48 * 2 = 140, giving {229, 140, 443, 186}.
  const int left = i < 5 ? 9 : 229, top = 44 + 48 * (i % 5);
  return {left, top, left + 214, top + 46};
}

int GeneralCardAt(const std::array<int, kCardCount>& ids, const std::array<int, kCardCount>& enabled, int x, int y) {
  for (int i = 0; i < kCardCount; ++i)
    if (GeneralCardRect(i).Contains(x, y) && ids[i] >= 0 && ids[i] <= 299 && enabled[i]) return i;
  return -1;
}

GeneralSelectWindow::~GeneralSelectWindow() { Destroy(); }

int GeneralSelectWindow::OpenGeneralSelect(int flags, int x, int y) {
  if (flags & 1) {
    x = (640 - kWidth) / 2;
    y = (480 - kHeight) / 2;
  }
  return Create(x, y, kWidth, kHeight, nullptr);
}

int GeneralSelectWindow::Create(int x, int y, int w, int h, Scene* parent) {
  SetCaption("장군선택", platform::Rgb(224, 201, 133));
  const campaign::Kingdom* k = FindKingdom(world_, Kingdom);
  for (int i = 0; i < kCardCount; ++i) {
    // An unknown kingdom still opens the window, with kNoGeneral in each slot.
    GeneralIds[i] = k ? k->members[i] : kNoGeneral;
    Enabled[i] = 1;
  }
  art_.Load(GeneralIds);
  Chosen = -1;
  return WindowBase::Create(x, y, w, h, parent);
}

void GeneralSelectWindow::Destroy() {
  art_.Release();
  WindowBase::Destroy();
}

int GeneralSelectWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  DrawMemberColumnHeads(*surface, art_.skin.get(), art_.font12.get());
  for (int i = 0; i < kCardCount; ++i) DrawCard(surface, i);
  return 1;
}

void GeneralSelectWindow::DrawCard(platform::Surface* surface, int i) {
  const int g = GeneralIds[i];
  // Only a slot that names a general of the table is drawn; any other value
  // is an empty place.
  if (!HoldsGeneral(g)) return;
  const Rect r = GeneralCardRect(i);
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  const int m = T + 23;
  // The back and face come before the font and record checks, so a card without either still shows
  // its background and loses only its text.
  art_.DrawCardBack(*surface, r, i, i == Chosen, Enabled[i] != 0, m);
  const General* general = FindGeneral(world_, g);
  if (!art_.font14 || !general) return;
  platform::DrawContext dc(*surface);
  dc.SetFont(art_.font14.get());
  dc.SetTextColor(Enabled[i] ? kWhite : kDisabledInk);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  engine::DrawShadowText(dc, general->name, -1, {L + 45, T + 4, R - 4, m - 1}, kRowFormat);
  const int top = T + 26, bottom = B - 4, b0 = L + 44;
  const int post = GetGeneralPost(FindKingdom(world_, Kingdom), g);
  // A post outside 0 to 7 takes entry 7, which keeps the index inside the names.
  engine::DrawShadowText(dc, PostNames[post >= 0 && post < 8 ? post : 7], -1, {b0 + 1, top, b0 + 71, bottom}, kRowFormat);
  char number[16];
  std::snprintf(number, sizeof number, "%d", general->soldiers);
  engine::DrawShadowText(dc, "명", -1, {b0 + 55, top, b0 + 73, bottom}, kRowFormat);
  engine::DrawShadowText(dc, number, -1, {b0 + 77, top, b0 + 107, bottom}, kNumberFormat);
  std::snprintf(number, sizeof number, "%d", general->morale);
  engine::DrawShadowText(dc, "기", -1, {b0 + 119, top, b0 + 137, bottom}, kRowFormat);
  engine::DrawShadowText(dc, number, -1, {b0 + 140, top, b0 + 162, bottom}, kNumberFormat);
}

int GeneralSelectWindow::OnMouseMove(int x, int y) {
  WindowBase::OnMouseMove(x, y);
  if (Holding()) return 0;
  const platform::Point p = ScreenToWindow({x, y});
  const int card = GeneralCardAt(GeneralIds, Enabled, p.x, p.y);
  if (card == Chosen) return 0;
  const int old = Chosen;
  // Chosen must change before the redraw, because DrawCard compares the card with it to pick the
  // highlight. Going from card 2 to a gap gives old 2 and card -1: card 2 is redrawn plain and the
  // result is 0. As hovering sets Chosen too, a value of 0 or more does not by itself mean a card
  // was pressed.
  Chosen = card;
  if (content_) {
    if (old >= 0) DrawCard(content_.get(), old);
    if (card >= 0) DrawCard(content_.get(), card);
    Present();
  }
  return card >= 0;
}

int GeneralSelectWindow::OnLButtonDown(int x, int y) {
  WindowBase::OnLButtonDown(x, y);
  if (Holding()) return 0;
  const platform::Point p = ScreenToWindow({x, y});
  // The card is found again from the press point, so the press does not depend on an earlier mouse
  // move having set Chosen.
  const int card = GeneralCardAt(GeneralIds, Enabled, p.x, p.y);
  if (card < 0) return 0;
  return PressCard(card);
}

int GeneralSelectWindow::PressCard(int i) {
  Chosen = i;
  Ok();
  return 1;
}

}  // namespace campaign
