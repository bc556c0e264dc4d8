// Pointing at the map: the mouse and the arrow keys move a highlighted
// province or kingdom, a click hands it to the code's handler, the right
// button cancels.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "campaign/map/map_media.h"
#include "campaign/map/map_scene.h"
#include "campaign/map/selection_rules.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "engine/display/display.h"
#include "engine/picture/pictures.h"
#include "platform/system.h"

namespace campaign {
namespace {

namespace mm = map_media;

// The four numbers are edges, not sizes, so the bottom is the card's top in the art plus its
// height.
constexpr platform::Rect kCardSource = {0, mm::kSelectionCardTop, kSelectionCardWidth,
                                        mm::kSelectionCardTop + kSelectionCardHeight};

using SelectHandler = int (*)(MapScene& s);

// The handlers of the codes a selection ends in; a handler that refuses the
// province gives 0 and the selection goes on.
struct SelectRow {
  // SelectionChoice finds the row by this code, so each code may stand in the table once; a second
  // row with the same code would not be reached.
  int code;
  const char* name;
  SelectHandler handler;
};

// Rows written with the comma operator drop whatever their method gives and answer 1, so a click
// there counts as taken. Rows 211, 212, 231 and 232 pass on the method's own answer, and a 0 from
// them keeps the selection running.
constexpr auto kSelectHandlers = std::to_array<SelectRow>({
    {100, "FactionInfo", [](MapScene& s) { return s.ShowFactionInfo(), 1; }},
    {102, "CountryInfo", [](MapScene& s) { return s.ShowCountryInfo(), 1; }},
    {211, "ChooseAttackTarget", [](MapScene& s) { return s.ChooseAttackTarget(); }},
    {212, "ChoosePlunderTarget", [](MapScene& s) { return s.ChoosePlunderTarget(); }},
    {221, "ChooseAllianceTarget", [](MapScene& s) { return s.ChooseAllianceTarget(), 1; }},
    {222, "ChoosePersuadeTarget", [](MapScene& s) { return s.ChoosePersuadeTarget(), 1; }},
    {231, "ChooseBarrierProvince", [](MapScene& s) { return s.ChooseBarrierProvince(); }},
    {232, "ChooseInvestProvince", [](MapScene& s) { return s.ChooseInvestProvince(); }},
});

constexpr int kNewsFrames[mm::kNewsMarkFrames] = {0, 1, 2, 3};

// The parameter is a reference to an array of exactly four, so a table of another length does not
// compile and the fixed count of 4 below holds.
void RunMark(engine::SpriteObject* mark, const int (&frames)[4], uint32_t now) {
  std::copy(std::begin(frames), std::end(frames), mark->Pattern);
  mark->PatternCount = 4;
  mark->Loop = 1;
  engine::StartSprite(mark, 2, now);
}

// Only the first pattern entry is rewritten. Frames left behind by RunMark stay in the array, and
// the count of 1 keeps them out of use.
void StillMark(engine::SpriteObject* mark, int frame, uint32_t now) {
  mark->Pattern[0] = frame;
  mark->PatternCount = 1;
  engine::StartSprite(mark, 0, now);
}

}  // namespace

int ProvinceAt(int x, int y) {
  // Provinces are tried by rising number, so where two regions overlap the lower number wins.
  for (int p = 0; p < kProvinceCount; ++p)
    if (HitTestProvince(p, {x, y})) return p;
  return -1;
}

// Starts a selection of the given kind whose click ends in code. The province chosen last time is
// hovered again, so the player goes on from where he was.
void MapScene::BeginMapSelect(int kind, int code) {
  // Read before the reset below. The selection must be -1 by the time SelectHover runs, since it
  // returns early for a province already selected and would then neither draw the face nor start
  // the mark.
  const int remembered = Selection.SelectedProvince;
  Selection.SelectKind = kind;
  Selection.SelectedProvince = Selection.SelectedOwner = -1;
  MapMode = kMapSelection;
  Selection.SelectCode = code;
  SelectionRefusal.clear();
  // The card is made at the first selection and kept. Its background is drawn this once; later
  // hovers replace only the face on it.
  if (!SelectionCard) {
    SelectionCard = platform::Surface::Create(kSelectionCardWidth, kSelectionCardHeight);
    engine::SurfacePtr art = engine::LoadBitmapSurface(mm::kSelectionCardResource);
    if (SelectionCard && art) platform::Blit(*SelectionCard, 0, 0, *art, kCardSource);
  }
  // The pointer itself stays where it is: the platform offers no warp, and
  // the selection follows the next move anyway.
  if (IsProvinceNumber(remembered))
    SelectHover(ProvinceMarkers[remembered].x + MapOffsetX + 2, ProvinceMarkers[remembered].y + 2);
}

// Makes the province under the point the selected one; the mouse, the arrow keys and
// BeginMapSelect come together here. A point outside the provinces keeps the last selection. A
// point in the same province changes nothing, so small moves neither load the face again nor
// restart the mark.
void MapScene::SelectHover(int x, int y) {
  const int p = ProvinceAt(x, y);
  if (p < 0 || p == Selection.SelectedProvince) return;
  // A refusal was about the province just left, so the usual hint comes back with the new one.
  SelectionRefusal.clear();
  Selection.SelectedProvince = p;
  const int owner = world_.ProvinceOwners[p];
  Selection.SelectedOwner = owner;
  if (SelectionCard) {
    // k is null for an ownerless province, and the face below is chosen by that: the lord's for a
    // kingdom, a fixed picture for no kingdom.
    const Kingdom* k = IsKingdomNumber(owner) ? FindKingdom(world_, owner) : nullptr;
    // lordSlot is an index into members, so its range is checked before it is used.
    const int lord = k && k->lordSlot >= 0 && k->lordSlot < kMemberSlots ? k->members[k->lordSlot] : -1;
    engine::SurfacePtr face = k ? (IsGeneralNumber(lord) ? engine::LoadFace(lord, 40) : nullptr)
                                : engine::LoadBitmapSurface(mm::kOwnerlessFaceResource);
    if (face) platform::Blit(*SelectionCard, 5, 5, *face, {0, 0, 40, 40});
  }
  // A province selection runs one mark, a kingdom selection the marks of all the owner's
  // provinces.
  if (Selection.SelectKind == kSelectProvinceKind) {
    MarkHoveredProvince(p);
  } else {
    MarkSelectedKingdom(owner);
  }
}

void MapScene::MarkHoveredProvince(int p) {
  // The player's own provinces get no hover mark. The number is checked first because it indexes
  // the owners.
  if (!IsProvinceNumber(p) || world_.ProvinceOwners[p] == world_.PlayerKingdom) return;
  // The sheet may hold fewer marks than there are provinces.
  if (!OwnerMarkSheet || p >= OwnerMarkSheet->ObjectCount) return;
  RunMark(&OwnerMarkSheet->Objects[p], mm::kOwnerHoverFrames, platform::Ticks());
}

// Unlike the hover mark, this one also runs on the player's own provinces, since an attack can
// fall on them.
void MapScene::MarkAttackedProvince(int p) {
  if (!IsProvinceNumber(p)) return;
  // Set before the sheets are looked at, so the news has its province even when no mark can be
  // drawn.
  News.NewsProvince = p;
  // Its owner mark and its news mark, both looping, until the map redraws
  // its marks.
  const uint32_t now = platform::Ticks();
  // Both marks start from the same clock reading, so their patterns begin together.
  if (OwnerMarkSheet && p < OwnerMarkSheet->ObjectCount)
    RunMark(&OwnerMarkSheet->Objects[p], mm::kOwnerHoverFrames, now);
  if (NewsMarkSheet && p < NewsMarkSheet->ObjectCount) RunMark(&NewsMarkSheet->Objects[p], kNewsFrames, now);
}

// Runs the marks of all provinces of kingdom k and stills the others. It also keeps
// SelectedProvince inside the marked kingdom, so callers must expect it to change.
void MapScene::MarkSelectedKingdom(int k) {
  // An ownerless province has no kingdom to mark, and the player's takes its place.
  if (!IsKingdomNumber(k)) k = world_.PlayerKingdom;
  const int sp = Selection.SelectedProvince;
  // A selected province that already belongs to k stays. Otherwise the lowest-numbered one of k is
  // taken: with k holding 4, 9 and 12, that is 4. If k holds none, the selection stays as it was.
  if (!IsProvinceNumber(sp) || world_.ProvinceOwners[sp] != k) {
    for (int p = 0; p < kProvinceCount; ++p) {
      if (world_.ProvinceOwners[p] == k) {
        Selection.SelectedProvince = p;
        break;
      }
    }
  }
  if (!OwnerMarkSheet) return;
  const uint32_t now = platform::Ticks();
  for (int p = 0; p < std::min(kProvinceCount, OwnerMarkSheet->ObjectCount); ++p) {
    engine::SpriteObject* mark = &OwnerMarkSheet->Objects[p];
    if (world_.ProvinceOwners[p] == k) {
      // The player's kingdom runs through frames of its own, so it can be told from the others.
      RunMark(mark, k == world_.PlayerKingdom ? mm::kOwnerPlayerFrames : mm::kOwnerHoverFrames, now);
    } else {
      StillMark(mark, mm::kOwnerStillFrame, now);
    }
  }
}

void MapScene::MarkTurnKingdom(int k) {
  if (!OwnerMarkSheet) return;
  const uint32_t now = platform::Ticks();
  for (int p = 0; p < std::min(kProvinceCount, OwnerMarkSheet->ObjectCount); ++p) {
    const int owner = world_.ProvinceOwners[p];
    // The player's marks are left as they are. Called with the player's own kingdom, the loop
    // therefore only stills the marks of everyone else.
    if (owner == world_.PlayerKingdom) continue;
    engine::SpriteObject* mark = &OwnerMarkSheet->Objects[p];
    if (owner == k) {
      RunMark(mark, mm::kOwnerTurnFrames, now);
    } else {
      StillMark(mark, mm::kOwnerStillFrame, now);
    }
  }
}

// Draws one frame of the selection. The map comes first because the hint, highlight, mark and card
// are laid over it, and Present comes last so that the finished picture is shown at once.
void MapScene::SelectFrame() {
  // Numbers past the tables become -1 before anything below uses them as an index.
  if (Selection.SelectedOwner >= kKingdomCount) Selection.SelectedOwner = -1;
  if (Selection.SelectedProvince >= kProvinceCount) Selection.SelectedProvince = -1;
  UpdateMapScreen();
  SelectionHint();
  const int player = world_.PlayerKingdom;
  if (Selection.SelectKind == kSelectKingdomKind) {
    HighlightKingdom(Selection.SelectedOwner, Selection.SelectedOwner == player ? 0 : 2);
    DrawOwnerMarks(Selection.SelectedOwner);
  } else if (IsProvinceNumber(Selection.SelectedProvince)) {
    const int p = Selection.SelectedProvince;
    HighlightProvince(p, world_.ProvinceOwners[p] == player ? 0 : 2);
    DrawOwnerMark(p);
  }
  DrawSelectionCard(Selection.SelectedProvince);
  engine::Present();
}

// Builds the hint anew on each call. A refusal takes precedence over the usual words until
// SelectHover, SelectCancel or a new selection clears it.
void MapScene::SelectionHint() {
  SelectionView view;
  view.kind = Selection.SelectKind;
  view.code = Selection.SelectCode;
  view.province = Selection.SelectedProvince;
  // Worked out here because SelectionHintText gets only the world and the view, not the list of
  // attack candidates.
  view.attack_target = IsAttackTarget(view.province);
  if (!SelectionRefusal.empty()) {
    HintText = MessageText::Text(SelectionRefusal);
  } else {
    HintText = MessageText::Text(SelectionHintText(world_, view));
  }
  DrawMessageWindow();
}

void MapScene::DrawSelectionCard(int p) {
  if (!IsProvinceNumber(p) || !SelectionCard) return;
  // In a kingdom selection there is no card until a kingdom is chosen.
  if (Selection.SelectKind == kSelectKingdomKind && !IsKingdomNumber(Selection.SelectedOwner)) return;
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  const platform::Point at = SelectionCardPlace(p, MapOffsetX);
  platform::Blit(*back, at.x, at.y, *SelectionCard, SelectionCard->Bounds());
  if (!PanelFont) return;
  platform::DrawContext dc(*back);
  dc.SetFont(PanelFont.get());
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const Province& province = world_.ProvinceTable[p];
  dc.TextOut(at.x + 55, at.y + 10, "국명");
  // The name may fill its whole field without a closing zero, so the length is bounded by
  // kNameBytes.
  dc.TextOut(at.x + 93, at.y + 10, std::string(province.name, strnlen(province.name, kNameBytes)));
  // Codes 232 and 100 show the province's power, the others its barrier; under 211, for instance,
  // the second line is the barrier.
  const bool power = Selection.SelectCode == 232 || Selection.SelectCode == 100;
  dc.TextOut(at.x + 55, at.y + 26, power ? "국력" : "결계");
  // Sixteen bytes hold the longest 32-bit number, eleven characters with its sign, and the closing
  // zero.
  char number[16];
  std::snprintf(number, sizeof number, "%d", power ? province.power : province.barrier);
  dc.TextOut(at.x + 93, at.y + 26, number);
}

// A click counts only on the province that is already selected. With 5 selected, a click on 7
// gives 0 until a move has selected 7. Otherwise the answer is that of the code's handler, where 0
// means the selection goes on.
int MapScene::SelectClick(int x, int y) {
  const int p = ProvinceAt(x, y);
  if (p < 0 || p != Selection.SelectedProvince) return 0;
  // A province selection needs a province and a kingdom selection an owner, so an ownerless
  // province cannot be chosen in the latter.
  if (Selection.SelectKind == kSelectProvinceKind ? !IsProvinceNumber(Selection.SelectedProvince)
                                                  : !IsKingdomNumber(Selection.SelectedOwner))
    return 0;
  return SelectionChoice(Selection.SelectCode);
}

int MapScene::SelectionChoice(int code) {
  const auto row = std::find_if(kSelectHandlers.begin(), kSelectHandlers.end(),
                                [code](const SelectRow& r) { return r.code == code; });
  // A code without a row ends the selection and counts as handled.
  if (row == kSelectHandlers.end()) {
    EnterCommandMode(0);
    return 1;
  }
  if (row->handler) return row->handler(*this);
  StandIn(row->name);
  EnterCommandMode(0);
  return 1;
}

void MapScene::SelectCancel() {
  // Cleared before the dispatch below, because the handlers called there work from these fields.
  Selection.SelectedOwner = Selection.SelectedProvince = -1;
  SelectionRefusal.clear();
  // The information windows' handlers find nothing chosen and rebuild the
  // month's menu themselves.
  if (Selection.SelectCode == 100 || Selection.SelectCode == 102) {
    SelectionChoice(Selection.SelectCode);
    return;
  }
  EnterCommandMode(0);
}

// Arrow keys move only a province selection. The target goes through SelectHover like a mouse
// move, so face, mark and refusal are handled in one place.
void MapScene::SelectKey(int key) {
  if (Selection.SelectKind != kSelectProvinceKind) return;
  const int p = SelectKeyTarget(Selection.SelectedProvince, key);
  if (p < 0) return;
  // Two pixels in, as BeginMapSelect does: province 11's marker lies one
  // pixel outside its region, and a key would stop there for good.
  SelectHover(ProvinceMarkers[p].x + MapOffsetX + 2, ProvinceMarkers[p].y + 2);
}

}  // namespace campaign
