/*
 * Lists the save slots six at a time and lets the player pick one to load or to save into. Create
 * builds the controls and reads the summaries; after that mouse, keys and buttons change top_ (the
 * scroll position) and selected_, which painting turns into rows and a details panel. Confirm asks
 * about selected_ and ends the window on a yes. No game is loaded or written here; the opener
 * takes the slot from Selected().
 */
#include "campaign/windows/save_load_window.h"

#include <algorithm>
#include <cstdio>

#include "campaign/texts/world_texts.h"
#include "campaign/windows/window_media.h"
#include "engine/picture/pictures.h"
#include "engine/shell/screen.h"
#include "engine/text/text_helpers.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/image_button.h"
#include "engine/ui/repeat_button.h"
#include "engine/ui/yes_no_box.h"
#include "platform/keys.h"

namespace campaign {
namespace {

namespace wm = window_media;
using platform::Rect;
using platform::Rgb;

const platform::ColorRef kGold = Rgb(224, 201, 133);
const platform::ColorRef kLabel = Rgb(208, 255, 186);
const platform::ColorRef kName = Rgb(213, 255, 251);
const platform::ColorRef kWhite = Rgb(255, 255, 255);
constexpr int kListX = 280, kListY = 48, kRowStep = 50;
constexpr int kRowWidth = 202, kRowHeight = 45;
constexpr Rect kFaceFrameTo{19, 210, 238, 300};
// Starts at y 40 although the panel border starts at 46, because the title is drawn at y 42 and
// must be erased with the rest.
constexpr Rect kDetailsArea{11, 40, 246, 312};
constexpr Rect kListArea{kListX, kListY, kListX + kRowWidth, kListY + kRowStep * 5 + kRowHeight};

std::string Printed(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Text(platform::DrawContext& dc, int x, int y, const std::string& text, platform::ColorRef colour) {
  dc.SetTextColor(colour);
  engine::TextOutShadow(dc, x, y, text.c_str(), -1);
}

// A month outside 0 to 11 gives an empty text instead of a read past the table.
const char* PhaseName(int month) { return month >= 0 && month < 12 ? MonthPhaseNames[month] : ""; }

}  // namespace

// hash_names counts in load mode only; a save window drops it. The member entries start as
// kNoGeneral, since 0 is itself a general's number.
SaveLoadWindow::SaveLoadWindow(const World& world, bool load, bool hash_names)
    : world_(world), load_(load), hash_names_(load && hash_names) {
  for (auto& s : summaries_) s.member.fill(kNoGeneral);
  current_.member.fill(kNoGeneral);
}

int SaveLoadWindow::Create(int flags, int x, int y, Scene* parent) {
  // The two flags add up: on a 640 by 480 screen kCentre gives 70, 55, and kExact then moves that
  // to 6, 87. kCentre discards the x and y passed in.
  if (flags & kCentre) {
    x = (engine::ScreenWidth - kWidth) / 2;
    y = (engine::ScreenHeight - kHeight) / 2;
  }
  if (flags & kExact) {
    x -= 64;
    y += 32;
  }
  SetCaption(load_ ? "로 드" : "저 장", kGold);
  font_ = platform::Font::Create("굴림", 16, false, platform::Codepage::kCp949);
  rows_ = engine::LoadBitmapSurface(wm::kSaveRowResource);
  auto add = [this](engine::Control* c) {
    if (!AddControl(c)) delete c;
  };
  if (load_) {
    auto* button = new engine::LoadButton();
    button->Create(kLoadId, 20, 325);
    add(button);
  } else {
    auto* button = new engine::SaveButton();
    button->Create(kSaveId, 20, 325);
    add(button);
  }
  auto* cancel = new engine::CancelButton();
  cancel->Create(kCancelId, 158, 325);
  add(cancel);
  auto* up = new engine::RepeatButton(0);
  up->Create(kUpId, 364, 30);
  add(up);
  auto* down = new engine::RepeatButton(1);
  down->Create(kDownId, 364, 345);
  add(down);
  ReadSaveSummaries();
  return WindowBase::Create(x, y, kWidth, kHeight, parent);
}

void SaveLoadWindow::Destroy() {
  WindowBase::Destroy();
  rows_.reset();
  font_.reset();
}

// hash_names_ chooses which set of files is read. current_ is filled in save mode only, as load
// mode shows the selected slot's details instead.
int SaveLoadWindow::ReadSaveSummaries() {
  summaries_ = campaign::ReadSaveSummaries(hash_names_, &valid_count_);
  if (!load_) current_ = CurrentGameSummary(world_);
  return valid_count_;
}

// Rows are 45 pixels high at steps of 50, so the five pixels between them hit nothing: y 92 is row
// 0, 93 to 97 give -1, and 98 is row 1.
int SaveLoadWindow::RowAt(int x, int y) {
  for (int i = 0; i < kRows; ++i) {
    const int top = kListY + kRowStep * i;
    if (x >= kListX && x < kListX + kRowWidth && y >= top && y < top + kRowHeight) return i;
  }
  return -1;
}

// Clamping makes a step past either end leave top_ as it was, and the false answer saves the
// caller a redraw. selected_ does not follow, so the chosen slot can lie outside the visible rows.
bool SaveLoadWindow::Scroll(int by) {
  const int top = std::clamp(top_ + by, 0, kLastTop);
  if (top == top_) return false;
  top_ = top;
  return true;
}

void SaveLoadWindow::Select(int slot) {
  if (slot >= 0 && slot < kSaveSlots) selected_ = slot;
}

int SaveLoadWindow::OnLButtonDown(int x, int y) {
  const platform::Point p = ScreenToWindow({x, y});
  const int row = RowAt(p.x, p.y);
  if (row >= 0 && top_ + row < kSaveSlots) {
    Select(top_ + row);
    Redraw();
    Present();
    return 1;
  }
  return WindowBase::OnLButtonDown(x, y);
}

// Confirms only a row that is already selected, which the first press of the pair normally took
// care of.
int SaveLoadWindow::OnLButtonDblClk(int x, int y) {
  const platform::Point p = ScreenToWindow({x, y});
  const int row = RowAt(p.x, p.y);
  if (row < 0 || top_ + row != selected_) return 0;
  return Confirm();
}

int SaveLoadWindow::OnKeyDown(int key) {
  if (key == static_cast<int>(platform::keys::kUp) || key == static_cast<int>(platform::keys::kDown)) {
    if (Scroll(key == static_cast<int>(platform::keys::kUp) ? -1 : 1)) {
      Redraw();
      Present();
    }
    // The key counts as handled even when the list is at its end and nothing moved.
    return 1;
  }
  return WindowBase::OnKeyDown(key);
}

int SaveLoadWindow::OnCommand(int id, int code) {
  if (code != engine::kCommandActivated) return 0;
  switch (id) {
    case kLoadId:
    case kSaveId: return Confirm();
    case kCancelId: return Cancel();
    case kUpId:
    case kDownId:
      if (Scroll(id == kUpId ? -1 : 1)) {
        Redraw();
        Present();
      }
      return 1;
    default: return 0;
  }
}

// An empty slot cannot be loaded, so load mode asks nothing there. In save mode an empty slot gets
// the plain question and an occupied one the overwrite question. If the box cannot be created,
// answer stays 0 and counts as a no.
int SaveLoadWindow::Confirm() {
  const bool valid = summaries_[selected_].valid;
  if (load_ && !valid) return 0;
  engine::YesNoBox box;
  box.SetText(load_ ? "로드할까요?" : valid ? "덮어쓰기를 할까요?" : "저장할까요?");
  int answer = 0;
  if (box.Create(engine::YesNoBox::kCentre, 0, 0, this)) answer = box.RunModal();
  box.Destroy();
  // The box took the button's release.
  button_down_ = 0;
  if (answer == 1) return Ok();
  return 1;
}

int SaveLoadWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  // What the last paint drew goes first: the empty frame under the panel
  // and the list.
  if (const platform::Surface* frame = FrameSurface()) {
    // Text is drawn with a transparent background, so without this the old letters would show
    // through the new ones.
    for (const Rect& r : {kDetailsArea, kListArea}) platform::Blit(*surface, r.left, r.top, *frame, r);
  }
  platform::DrawContext dc(*surface);
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  PaintDetails(dc, surface, load_ ? summaries_[selected_] : current_);
  for (int row = 0; row < kRows && top_ + row < kSaveSlots; ++row) PaintRow(dc, surface, row);
  return 1;
}

void SaveLoadWindow::PaintDetails(platform::DrawContext& dc, platform::Surface* surface, const SaveSlotSummary& s) {
  dc.FrameRect({11, 46, 245, 311}, Rgb(140, 140, 123));
  dc.FrameRect({12, 47, 244, 310}, Rgb(41, 41, 24));
  Text(dc, 27, 42, load_ ? "로드 정보" : "저장 정보", kGold);
  if (!s.valid) {
    Text(dc, 23, 61, "데이터없음", kWhite);
    return;
  }
  // Stored years count from 997 and stored months from 0: year 3, month 0 reads as year 1000,
  // month 1.
  Text(dc, 23, 61, Printed("%d년", s.year + 997), kWhite);
  Text(dc, 86, 61, Printed("%d월", s.month + 1), kWhite);
  Text(dc, 128, 61, PhaseName(s.month), kWhite);
  const struct {
    const char* text;
    int x, y;
  } labels[] = {{"세력", 22, 86},    {"군주", 22, 105},   {"총국력", 22, 129},   {"장군수", 22, 147},
                {"병사수", 22, 165}, {"난이도", 22, 187}, {"총나라수", 142, 129}, {"총속국", 142, 147}};
  for (const auto& l : labels) Text(dc, l.x, l.y, l.text, kLabel);
  Text(dc, 85, 86, s.kingdom_name.substr(0, 29), kName);
  Text(dc, 85, 105, s.lord_name.substr(0, 29), kName);
  Text(dc, 85, 129, Printed("%d", s.power), kGold);
  Text(dc, 85, 147, Printed("%d", s.members), kGold);
  Text(dc, 85, 165, Printed("%d", s.soldiers), kGold);
  Text(dc, 85, 187, std::string("레벨 ") + (s.difficulty ? "상급" : "초급"), kGold);
  Text(dc, 212, 129, Printed("%d", s.provinces), kGold);
  Text(dc, 212, 147, Printed("%d", s.vassals), kGold);
  engine::DrawSkinCell(*surface, wm::kSaveFaceFrameCell, kFaceFrameTo);
  // Faces stand five to a line at steps of 43 pixels: member 7 lands at x 22 + 43 * 2 = 108, y 213
  // + 43 = 256. An entry without a general leaves its place blank.
  for (int i = 0; i < kMemberSlots; ++i) {
    if (!IsGeneralNumber(s.member[i])) continue;
    if (auto face = engine::LoadFace(s.member[i], 40))
      platform::Blit(*surface, 22 + 43 * (i % 5), 213 + 43 * (i / 5), *face, face->Bounds());
  }
}

// row sets only the position on screen; slot, which adds the scroll offset, picks the data. With
// top_ at 10, row 2 shows slot 12, labelled 13 when empty.
void SaveLoadWindow::PaintRow(platform::DrawContext& dc, platform::Surface* surface, int row) {
  const int slot = top_ + row;
  const int x = kListX, y = kListY + kRowStep * row;
  if (rows_) {
    const Rect cell = slot == selected_ ? wm::kSaveRowHighlighted : wm::kSaveRowNormal;
    platform::Blit(*surface, x, y, *rows_, cell);
  }
  const SaveSlotSummary& s = summaries_[slot];
  if (!s.valid) {
    Rect r{x + 4, y + 4, x + kRowWidth - 4, y + kRowHeight - 4};
    dc.SetTextColor(kWhite);
    engine::DrawShadowText(dc, Printed("%d번 데이터없음", slot + 1).c_str(), -1, r,
                           platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
    return;
  }
  if (IsGeneralNumber(s.lord)) {
    if (auto face = engine::LoadFace(s.lord, 40)) platform::Blit(*surface, x + 2, y + 2, *face, face->Bounds());
  }
  dc.SetPenColor(kWhite);
  dc.MoveTo(x + 43, y + 22);
  dc.LineTo(x + 199, y + 22);
  Text(dc, x + 50, y + 3, s.kingdom_name.substr(0, 29), kWhite);
  Text(dc, x + 48, y + 25, Printed("%d년", s.year + 997), kWhite);
  Text(dc, x + 112, y + 25, Printed("%d월", s.month + 1), kWhite);
  Text(dc, x + 150, y + 25, PhaseName(s.month), kWhite);
}

}  // namespace campaign
