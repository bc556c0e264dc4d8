/*
 * Shows one general's abilities, condition, post and special moves, with a biography that folds
 * out behind a check box. The opener sets General and OwnerKingdom, and OpenGeneralInfo settles
 * once, in known_, whether the player may see the details; the move rows and the texts of
 * DescribeGeneral both follow it. The face is loaded at opening and its frame at the first paint.
 * Activating a move's row runs that move's own window until it is closed.
 */
#include "campaign/windows/general_info_window.h"

#include <cstdio>

#include "campaign/texts/world_texts.h"
#include "campaign/windows/move_info_window.h"
#include "campaign/windows/window_media.h"
#include "campaign/world/moves.h"
#include "campaign/world/queries.h"
#include "engine/picture/pictures.h"
#include "engine/text/text_helpers.h"
#include "engine/ui/toggle_button.h"

namespace campaign {
namespace {

namespace wm = window_media;
using platform::ColorRef;
using platform::Rect;

const ColorRef kCaptionInk = platform::Rgb(224, 201, 133);
const ColorRef kNameInk = platform::Rgb(213, 255, 251);
const ColorRef kLabelInk = platform::Rgb(208, 255, 186);
const ColorRef kEtchDark = platform::Rgb(41, 41, 24);
const ColorRef kEtchLight = platform::Rgb(140, 140, 123);
const ColorRef kWhite = platform::Rgb(255, 255, 255);

std::unique_ptr<platform::Font> Gulim(int height) {
  return platform::Font::Create("굴림", height, false, platform::Codepage::kCp949);
}

// Draws a dark line and a light one beside it, a pixel to the right for a vertical line and a
// pixel below for any other, which makes the groove look cut in.
void Etch(platform::DrawContext& dc, int x0, int y0, int x1, int y1) {
  dc.SetPenColor(kEtchDark);
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
  dc.SetPenColor(kEtchLight);
  const bool vertical = x0 == x1;
  dc.MoveTo(x0 + vertical, y0 + !vertical);
  dc.LineTo(x1 + vertical, y1 + !vertical);
}

// An etched rectangle whose top edge leaves the gaps [gaps[2k], gaps[2k+1]).
void EtchedBox(platform::DrawContext& dc, const Rect& r, std::initializer_list<int> gaps) {
  int x = r.left;
  auto it = gaps.begin();
  while (it != gaps.end()) {
    // Takes two values a turn, so the gaps must come in pairs, from left to right; an odd count
    // would read past the end. On a box from 10 to 392, the gap {21, 80} leaves edges from 10 to
    // 21 and from 80 to 392.
    const int gap_start = *it++, gap_end = *it++;
    Etch(dc, x, r.top, gap_start, r.top);
    x = gap_end;
  }
  Etch(dc, x, r.top, r.right, r.top);
  Etch(dc, r.left, r.top, r.left, r.bottom);
  // Starts one pixel inside, so that the light line of the groove falls on r.right; the bottom
  // edge does the same with r.bottom.
  Etch(dc, r.right - 1, r.top, r.right - 1, r.bottom);
  Etch(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
}

int TextEnd(platform::DrawContext& dc, int x, const char* text) { return x + dc.TextExtent(text).cx; }

std::string Number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  return text;
}

}  // namespace

// The limits belong to the better word: 101 is the first 양호 and 61 the first 보통, so 100 is still
// 보통 and 60 is 병약.
const char* HealthWord(int health) {
  if (health >= 101) return "양호";
  if (health >= 61) return "보통";
  return "병약";
}

GeneralInfoTexts DescribeGeneral(const World& world, int g, bool known) {
  GeneralInfoTexts t;
  const campaign::General* general = IsGeneralNumber(g) ? FindGeneral(world, g) : nullptr;
  // A number without a general and a general not known to the player give the same texts, so the
  // window does not show which it was.
  if (!general || !known) {
    t.abilities.fill("--");
    t.condition = {"----", "----", "----", "--", "--"};
    t.biography = "현재불명";
    return t;
  }
  t.abilities = {Number(general->strength), Number(general->intelligence), Number(general->charm),
                 Number(general->diplomacy), Number(general->loyalty)};
  // A value outside the six names falls back to the first, keeping the index inside
  // PersonalityNames.
  const int personality = general->personality >= 0 && general->personality < 6 ? general->personality : 0;
  // The race is shown by the name of the general that RaceGeneral gives for it.
  const campaign::General* race = FindGeneral(world, RaceGeneral(general->race));
  t.condition = {HealthWord(general->health), PersonalityNames[personality], race ? race->name : "",
                 Number(general->soldiers), Number(general->morale)};
  // g is a valid index here, since a number outside the general table has already returned above.
  t.biography = GeneralProfiles[g].text ? GeneralProfiles[g].text : "";
  return t;
}

int SpecialMoveList::Draw(platform::Surface* surface, Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  auto font = Gulim(14);
  platform::DrawContext dc(*surface);
  dc.SetFont(font.get());
  dc.SetTextColor(colour_);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  for (int i = 0; i < RowCount(); ++i) {
    if (Row(i).enabled) {
      // Rows sit at fixed places 16 pixels apart, level with the numbered labels PaintContents
      // draws at 178 + 16 * i: row 1 covers 194 to 210. A disabled row keeps its place empty, and
      // the rows below it do not move up.
      SetRowRect(i, {226, 178 + 16 * i, 370, 194 + 16 * i});
      DrawRow(i, dc);
    } else {
      SetRowRect(i, {});
    }
  }
  return 1;
}

void SpecialMoveList::DrawRow(int index, platform::DrawContext& dc) {
  const Rect r = RowRect(index);
  if (index == Selection()) {
    // The highlight goes down before the text so as not to cover it. Row 0, at {226, 178, 370,
    // 194}, gets the box {224, 176, 372, 193}.
    const Rect box{r.left - 2, r.top - 2, r.right + 2, r.bottom - 1};
    dc.FillRect(box, platform::Rgb(100, 86, 57));
    dc.FrameRect(box, platform::Rgb(72, 236, 255));
  }
  const char* text = Row(index).text;
  engine::DrawShadowText(dc, text ? text : "필살기없음", -1, r, platform::kTextVCenter);
}

GeneralInfoWindow::~GeneralInfoWindow() { Destroy(); }

int GeneralInfoWindow::OpenGeneralInfo(int flags, int x, int y, Scene* parent) {
  SetCaption("장군정보", kCaptionInk);
  if (flags & 1) {
    x = (640 - kWidth) / 2;
    y = (480 - kHeight) / 2;
  }
  auto* box = new engine::CheckBox();
  box->Create(kProfileBoxId, 34, 237, 0);
  if (!AddControl(box)) delete box;
  // The player's own generals are known; others must have been met. The number is checked before
  // it indexes MetFlags.
  known_ = OwnerKingdom == world_.PlayerKingdom || (IsGeneralNumber(General) && world_.MetFlags[General]);
  const campaign::General* general = IsGeneralNumber(General) ? FindGeneral(world_, General) : nullptr;
  for (int i = 0; i < 3; ++i) {
    const int move = general ? general->moves[i] : 0;
    // The value keeps the slot number even when an earlier slot is empty: with moves in slots 0
    // and 2 the rows carry 100 and 102, and OnCommand finds moves[2] from the latter.
    move_rows_[i] = known_ && IsMoveNumber(move) ? engine::ListRow{GetMoveParams(move).name, 1, 100 + i}
                                                 : engine::ListRow{nullptr, 0, 0};
  }
  auto* list = new SpecialMoveList();
  list->Create(kMoveListId, 222, 176, 152, 52, "", kCaptionInk, 14, nullptr);
  list->AddRows(move_rows_.data(), 3);
  if (!AddControl(list)) delete list;
  // Matches the new check box, which starts unchecked, so a window opened again begins folded.
  profile_ = 0;
  // Slots outside the general table have no face to load.
  if (general) face_ = engine::LoadFace(General, 100);
  return WindowBase::Create(x, y, kWidth, kHeight, parent);
}

void GeneralInfoWindow::Destroy() {
  face_frame_.reset();
  face_.reset();
  WindowBase::Destroy();
}

int GeneralInfoWindow::OnCommand(int id, int code) {
  if (code != engine::kCommandActivated) return 0;
  if (id == kProfileBoxId) {
    profile_ = !profile_;
    if (auto* box = static_cast<engine::CheckBox*>(FindControl(kProfileBoxId))) box->SetChecked(profile_);
    // PaintContents takes its boxes from the height set here, so the frame follows the fold.
    SetBounds(x_, y_, w_, profile_ ? kProfileHeight : kHeight);
    return 1;
  }
  if (id == kMoveListId) {
    auto* list = static_cast<engine::ListBox*>(FindControl(kMoveListId));
    const int value = list ? list->GetSelection(0) : -1;
    // Turns away the 0 of a disabled row and the -1 of a missing list before the value becomes an
    // index into moves.
    if (value < 100 || value > 102) return 0;
    const campaign::General* general = FindGeneral(world_, General);
    const int move = general ? general->moves[value - 100] : 0;
    if (move <= 0) return 0;
    // The move's window is modal and takes the button's release, so the press is ended here first.
    button_down_ = 0;
    ShowSpecialMove(move);
    return 1;
  }
  return 0;
}

void GeneralInfoWindow::ShowSpecialMove(int move) {
  SpecialMoveInfoWindow info;
  info.Move = move;
  if (info.Create(1, 0, 0, this)) info.RunModal();
  info.Destroy();
}

int GeneralInfoWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  // The outer box ends at h - 14 and the profile box at h - 23, so both stretch when the biography
  // unfolds; everything else has a fixed place.
  const int h = h_;
  if (!face_frame_) face_frame_ = engine::LoadBitmapSurface(wm::kFaceFrameResource);
  if (face_frame_) platform::Blit(*surface, 23, 61, *face_frame_, wm::kFaceFrame);
  if (face_) platform::Blit(*surface, 25, 63, *face_, {0, 0, 100, 125});
  auto font12 = Gulim(12), font14 = Gulim(14);
  if (!font12 || !font14) return 1;
  platform::DrawContext dc(*surface);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const campaign::General* general = IsGeneralNumber(General) ? FindGeneral(world_, General) : nullptr;
  const campaign::Kingdom* kingdom = FindKingdom(world_, OwnerKingdom);
  const char* kingdom_name = kingdom ? kingdom->name : "";
  const char* general_name = general ? general->name : "";

  dc.SetFont(font14.get());
  dc.SetTextColor(kNameInk);
  engine::TextOutShadow(dc, 26, 36, kingdom_name, -1);
  engine::TextOutShadow(dc, 219, 36, general_name, -1);
  // The two gaps let the kingdom's name at 26 and the general's at 219 interrupt the top edge,
  // each up to 5 pixels past the end of its text.
  EtchedBox(dc, {10, 42, 392, h - 14},
            {21, TextEnd(dc, 26, kingdom_name) + 5, 218, TextEnd(dc, 219, general_name) + 5});

  dc.SetFont(font12.get());
  dc.SetTextColor(kCaptionInk);
  struct Box {
    const char* caption;
    Rect rect;
    int cx, cy;
  };
  for (const Box& b : {Box{"능력 * 상태", {138, 61, 381, 155}, 154, 53}, Box{"필살기", {138, 169, 381, 228}, 157, 162},
                       Box{"프로필", {19, 242, 381, h - 23}, 49, 234}}) {
    engine::TextOutShadow(dc, b.cx, b.cy, b.caption, -1);
    EtchedBox(dc, b.rect, {b.rect.left + 11, TextEnd(dc, b.cx, b.caption) + 5});
  }
  Etch(dc, 230, 70, 230, 151);

  dc.SetFont(font14.get());
  dc.SetTextColor(kLabelInk);
  engine::TextOutShadow(dc, 26, 198, "신분", -1);
  const char* left_labels[] = {"무력", "지력", "매력", "외교", "충성"};
  const char* right_labels[] = {"건강", "성격", "종족", "병력", "사기"};
  for (int i = 0; i < 5; ++i) {
    engine::TextOutShadow(dc, 146, 70 + 16 * i, left_labels[i], -1);
    engine::TextOutShadow(dc, 240, 70 + 16 * i, right_labels[i], -1);
  }
  for (int i = 0; i < 3; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "필살기%d", i + 1);
    engine::TextOutShadow(dc, 146, 178 + 16 * i, label, -1);
  }

  dc.SetTextColor(kCaptionInk);
  const int post = GetGeneralPost(kingdom, General);
  // A post outside the eight names is shown as the last one, PostNames[7].
  engine::TextOutShadow(dc, 74, 198, PostNames[post >= 0 && post < 8 ? post : 7], -1);
  const GeneralInfoTexts texts = DescribeGeneral(world_, General, known_);
  for (int i = 0; i < 5; ++i) {
    const std::string& value = texts.abilities[i];
    // Right-aligned by hand: a number 14 pixels wide starts at 201 and ends at 215, clear of the
    // divider at 230.
    engine::TextOutShadow(dc, 215 - dc.TextExtent(value).cx, 70 + 16 * i, value.c_str(), -1);
    engine::TextOutShadow(dc, 288, 70 + 16 * i, texts.condition[i].c_str(), -1);
  }
  if (profile_) {
    dc.SetTextColor(kWhite);
    // For a general who is not known this prints the placeholder from DescribeGeneral, so
    // unfolding the profile gives nothing away.
    engine::DrawShadowText(dc, texts.biography.c_str(), -1, {29, 253, 354, 338}, platform::kTextWordBreak);
  }
  return 1;
}

}  // namespace campaign
