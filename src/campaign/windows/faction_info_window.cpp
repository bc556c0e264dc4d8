/*
 * Paints one kingdom as a page whose lower part, the faces of its members, folds out behind a
 * check box. OpenFactionInfo copies the member numbers into members_ and the first paint loads
 * their pictures, so the faces stay as they were at opening, while names and numbers are read from
 * the world at each paint. ShownFaceAt repeats the painter's placing of the faces, so the two must
 * change together for a click to reach the face under it.
 */
#include "campaign/windows/faction_info_window.h"

#include <algorithm>
#include <cstdio>

#include "campaign/windows/general_info_window.h"
#include "campaign/windows/info_drawing.h"
#include "campaign/windows/window_media.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "engine/picture/pictures.h"
#include "engine/text/text_helpers.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/toggle_button.h"

namespace campaign {
namespace {

namespace id = info_drawing;
namespace wm = window_media;

// PaintContents puts a plate at 65 + 63 * n and the face 3 pixels inside it, which gives the 68
// here. The tops follow the same way: 241 + 3 = 244 and 309 + 3 = 312.
constexpr int kFaceLeft = 68, kFaceStep = 63, kFaceSize = 40;
constexpr int kFrontTop = 244, kStandbyTop = 312;
constexpr platform::Rect kFacePlate{160, 192, 206, 238};  // in the dialog skin

std::string Number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  return text;
}

// General numbers run from 0 to 219; anything else in a member slot counts as nobody.
bool IsMember(int g) { return g >= 0 && g < 220; }

}  // namespace

std::vector<std::string> RelationLines(const World& world, int k) {
  std::vector<std::string> lines;
  const campaign::Kingdom* kingdom = IsKingdomNumber(k) ? FindKingdom(world, k) : nullptr;
  if (!kingdom || kingdom->status == kStatusDestroyed) return lines;
  // Three lines are what the relations box holds: it spans 158 to 218, and the rows start at 168,
  // 184 and 200.
  for (int other = 0; other < kKingdomCount && lines.size() < 3; ++other) {
    const char* what = nullptr;
    switch (kingdom->relations[other]) {
      case kRelationAlly: what = " (동맹국)"; break;
      case kRelationVassal: what = " (속국)"; break;
      case kRelationOverlord: what = " (맹주국)"; break;
      default: break;
    }
    if (what) lines.push_back(std::string(world.KingdomTable[other].name) + what);
  }
  return lines;
}

int ShownFaceAt(const std::array<int, kMemberSlots>& has_face, int x, int y) {
  for (int row = 0; row < 2; ++row) {
    const int top = row == 0 ? kFrontTop : kStandbyTop;
    if (y < top || y >= top + kFaceSize) continue;
    int n = 0;
    for (int slot = 5 * row; slot < 5 * row + 5; ++slot) {
      if (!has_face[slot]) continue;
      // n counts the faces shown so far in the row, not the slots. With faces in slots 0, 2 and 3,
      // slot 2 is second and starts at 68 + 63 = 131, so the point (140, 250) gives slot 2. A
      // point in the 23 pixels between two faces matches none.
      const int left = kFaceLeft + kFaceStep * n++;
      if (x >= left && x < left + kFaceSize) return slot;
    }
  }
  return -1;
}

std::array<int, 5> FactionState(const World& world, int k) {
  std::array<int, 5> state{};
  const campaign::Kingdom* kingdom = IsKingdomNumber(k) ? FindKingdom(world, k) : nullptr;
  if (!kingdom) return state;
  for (int16_t g : kingdom->members) {
    if (!IsMember(g)) continue;
    // A member counts even when no record is found for him; he then adds no soldiers.
    ++state[2];
    if (const General* general = FindGeneral(world, g)) state[0] += general->soldiers;
  }
  for (int p = 0; p < kProvinceCount; ++p) {
    // Power and province count come from the ownership table, so a kingdom without provinces shows
    // 0 for both.
    if (world.ProvinceOwners[p] != k) continue;
    state[1] += world.ProvinceTable[p].power;
    ++state[3];
  }
  state[4] = CountVassals(world, k);
  return state;
}

FactionInfoWindow::~FactionInfoWindow() { Destroy(); }

int FactionInfoWindow::OpenFactionInfo(int flags, int x, int y, Scene* parent) {
  SetCaption("세력정보", id::kCaptionInk);
  if (flags & 1) {
    // Centred as if the arrangement showed, so that opening it keeps the
    // window on the screen.
    x = (640 - kWidth) / 2;
    // (480 - 397) / 2 gives 41, and the unfolded window of 405 pixels then ends at 446, still on
    // the screen.
    y = (480 - kCentredHeight) / 2;
  }
  auto* box = new engine::CheckBox();
  box->Create(kArrangementBoxId, 31, 220, 0);
  if (!AddControl(box)) delete box;
  const campaign::Kingdom* kingdom = IsKingdomNumber(Kingdom) ? FindKingdom(world_, Kingdom) : nullptr;
  // A copy, so painting and clicks agree on who is in which slot while the window is open. A
  // kingdom that is not found gives ten empty slots.
  for (int slot = 0; slot < kMemberSlots; ++slot) members_[slot] = kingdom ? kingdom->members[slot] : kNoGeneral;
  return WindowBase::Create(x, y, kWidth, kHeight, parent);
}

void FactionInfoWindow::Destroy() {
  lord_face_.reset();
  face_frame_.reset();
  for (auto& face : member_faces_) face.reset();
  // Lets a window opened again load pictures for its new members instead of keeping none.
  loaded_ = false;
  WindowBase::Destroy();
}

void FactionInfoWindow::LoadPictures() {
  // Set whether or not the pictures load, so a missing one is not looked for again at each paint.
  loaded_ = true;
  lord_face_ = engine::LoadFace(LordOf(world_, Kingdom), 100);
  face_frame_ = engine::LoadBitmapSurface(wm::kFaceFrameResource);
  // A slot without a picture stays null, and the painter and the hit test both skip it, closing
  // the gap in its row.
  for (int slot = 0; slot < kMemberSlots; ++slot)
    member_faces_[slot] = IsMember(members_[slot]) ? engine::LoadFace(members_[slot], kFaceSize) : nullptr;
}

// Tells which pictures are loaded rather than which slots are filled. Before the first paint all
// are 0, so a click finds no face.
std::array<int, kMemberSlots> FactionInfoWindow::FacesShown() const {
  std::array<int, kMemberSlots> shown{};
  for (int slot = 0; slot < kMemberSlots; ++slot) shown[slot] = member_faces_[slot] != nullptr;
  return shown;
}

int FactionInfoWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  if (!loaded_) LoadPictures();
  if (face_frame_) platform::Blit(*surface, 24, 55, *face_frame_, wm::kFaceFrame);
  if (lord_face_) platform::Blit(*surface, 26, 57, *lord_face_, {0, 0, 100, 125});
  const platform::Surface* skin = engine::DialogSkin();
  if (ArrangementShown) {
    for (int row = 0; row < 2; ++row) {
      int n = 0;
      for (int slot = 5 * row; slot < 5 * row + 5; ++slot) {
        if (!member_faces_[slot]) continue;
        // n advances for slots with a face alone, which packs the row to the left; the soldier
        // counts below use the same step to stay under their faces.
        const int x = 65 + kFaceStep * n++, y = row == 0 ? 241 : 309;
        if (skin) platform::Blit(*surface, x, y, *skin, kFacePlate);
        platform::Blit(*surface, x + 3, y + 3, *member_faces_[slot], {0, 0, kFaceSize, kFaceSize});
      }
    }
  }

  auto font = id::Gulim(14), small = id::Gulim(12);
  // Without fonts the pictures drawn so far stand alone, and the paint still counts as done.
  if (!font || !small) return 1;
  platform::DrawContext dc(*surface);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetFont(font.get());
  const campaign::Kingdom* kingdom = IsKingdomNumber(Kingdom) ? FindKingdom(world_, Kingdom) : nullptr;
  const char* name = kingdom ? kingdom->name : "";
  dc.SetTextColor(id::kNameInk);
  engine::TextOutShadow(dc, 26, 31, name, -1);
  id::Etch(dc, 26 + dc.TextExtent(name).cx + 5, 38, 370, 38);
  const General* lord = FindGeneral(world_, LordOf(world_, Kingdom));
  engine::DrawShadowText(dc, lord ? lord->name : "", -1, {17, 193, 133, 206}, platform::kTextCenter | platform::kTextSingleLine);

  // Draws a title set into the top edge of its box. The edge is left open from 11 pixels inside
  // the box to 5 past the title's end: for the box at 140 with its title at 156 the gap begins at
  // 151.
  auto section = [&](const char* title, int tx, int ty, const platform::Rect& box) {
    dc.SetTextColor(id::kSectionInk);
    engine::TextOutShadow(dc, tx, ty, title, -1);
    id::EtchedBox(dc, box, {box.left + 11, tx + dc.TextExtent(title).cx + 5});
  };
  section("상  태", 156, 48, {140, 55, 263, 146});
  section("소유재산", 285, 48, {269, 55, 370, 146});
  section("관계세력", 157, 150, {140, 158, 370, 218});

  const char* const state_labels[] = {"병사수", "총국력", "장군수", "총나라수", "속국수"};
  const std::array<int, 5> state = FactionState(world_, Kingdom);
  const char* const goods[] = {"돈", "보석", "가축", "노비"};
  for (int i = 0; i < 5; ++i) {
    dc.SetTextColor(id::kLightInk);
    engine::TextOutShadow(dc, 151, 64 + 16 * i, state_labels[i], -1);
    dc.SetTextColor(id::kCaptionInk);
    id::TextRight(dc, 255, 64 + 16 * i, Number(state[i]).c_str());
  }
  if (kingdom) {
    // Looked up through the non-const world because the cap below is stored in the kingdom itself:
    // goods of 1200 are 999 from then on, not just on the screen.
    campaign::Kingdom* held = FindKingdom(world_, Kingdom);
    for (int g = 0; g < kGoodCount; ++g) {
      // The window keeps the holdings to what it can show.
      if (held->goods[g] > 999) held->goods[g] = 999;
      dc.SetTextColor(id::kLightInk);
      engine::TextOutShadow(dc, 280, 64 + 16 * g, goods[g], -1);
      dc.SetTextColor(id::kCaptionInk);
      id::TextRight(dc, 362, 64 + 16 * g, Number(held->goods[g]).c_str());
    }
  }
  dc.SetTextColor(id::kNameInk);
  const std::vector<std::string> relations = RelationLines(world_, Kingdom);
  for (size_t n = 0; n < relations.size(); ++n)
    engine::TextOutShadow(dc, 151, 168 + 16 * static_cast<int>(n), relations[n].c_str(), -1);

  dc.SetTextColor(id::kSectionInk);
  engine::TextOutShadow(dc, 49, 217, "장군배열", -1);
  id::Etch(dc, 49 + dc.TextExtent("장군배열").cx + 5, 224, 370, 224);
  if (ArrangementShown) {
    dc.SetTextColor(id::kLightInk);
    engine::TextOutShadow(dc, 29, 257, "선발", -1);
    engine::TextOutShadow(dc, 29, 326, "대기", -1);
    dc.SetFont(small.get());
    dc.SetTextColor(id::kWhite);
    for (int row = 0; row < 2; ++row) {
      int n = 0;
      for (int slot = 5 * row; slot < 5 * row + 5; ++slot) {
        if (!member_faces_[slot]) continue;
        const General* g = FindGeneral(world_, members_[slot]);
        // Right-aligned in the 43 pixels from the plate's left edge, so the digits end at the
        // face's right side: 65 + 43 = 68 + 40.
        const int left = 65 + kFaceStep * n++, top = row == 0 ? 289 : 357;
        engine::DrawShadowText(dc, Number(g ? g->soldiers : 0).c_str(), -1, {left, top, left + 43, top + 12},
                               platform::kTextRight | platform::kTextSingleLine);
      }
    }
  }
  return 1;
}

int FactionInfoWindow::OnCommand(int id, int code) {
  if (id != kArrangementBoxId || code != engine::kCommandActivated) return 0;
  ArrangementShown = !ArrangementShown;
  if (auto* box = static_cast<engine::CheckBox*>(FindControl(kArrangementBoxId))) box->SetChecked(ArrangementShown);
  // The top left corner stays put and the window grows or shrinks downwards.
  SetBounds(x_, y_, w_, ArrangementShown ? kShownHeight : kHiddenHeight);
  return 1;
}

int FactionInfoWindow::OnLButtonDown(int x, int y) {
  const int handled = WindowBase::OnLButtonDown(x, y);
  if (!ArrangementShown) return handled;
  const platform::Point at = ScreenToWindow({x, y});
  const int slot = ShownFaceAt(FacesShown(), at.x, at.y);
  // The front and standby faces are painted while the arrangement is open, so the early return
  // above keeps a folded window from answering for faces no longer seen.
  if (slot >= 0 && IsMember(members_[slot])) {
    button_down_ = 0;
    ShowGeneral(members_[slot]);
  }
  return handled;
}

void FactionInfoWindow::ShowGeneral(int g) {
  GeneralInfoWindow info(world_);
  info.General = g;
  // The information window compares this with the player's kingdom to decide whether the general's
  // details may be shown.
  info.OwnerKingdom = Kingdom;
  if (info.OpenGeneralInfo(1, 0, 0, this)) info.RunModal();
  info.Destroy();
}

}  // namespace campaign
