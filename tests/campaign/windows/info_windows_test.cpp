// The special-move, country and faction information windows, and how the
// map and the general information window open them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/map_scene_fixture.h"
#include "campaign/windows/country_info_window.h"
#include "campaign/windows/faction_info_window.h"
#include "campaign/windows/general_info_window.h"
#include "campaign/windows/move_info_window.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/moves.h"
#include "campaign_fixture.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/toggle_button.h"
#include "platform/keys.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;
using platform::MessageKind;

// Tests the information windows in three layers: plain lookups on a Province or a slot list,
// summaries read from the World tables, and the windows themselves run through their modal loops.
// A typical window test changes the world, opens the window, queues clicks and an Escape, and then
// calls RunModal, which takes those messages in order until the Escape closes the window. A
// message still queued afterwards therefore shows that no window took it. Two subclasses override
// the hooks that lead on to another window and record the number passed, so a click's result can
// be read from a list.
Province WithProduction(int a, int b, int c, int d) {
  Province p{};
  p.production[0] = static_cast<int16_t>(a), p.production[1] = static_cast<int16_t>(b);
  p.production[2] = static_cast<int16_t>(c), p.production[3] = static_cast<int16_t>(d);
  return p;
}

TEST(CountryInfo, TheBestGoodIsTheHighestLevelAndTheFirstOfEquals) {
  struct Case {
    Province p;
    int best;
    const char* shown;
  };
  // A later good must be strictly higher to win: with levels 0, 2, 4, 4 the answer is index 2,
  // because the equal level at index 3 does not replace it. With nothing produced, index 0 stays
  // and is still shown, with level 0.
  const Case cases[] = {
      {WithProduction(1, 7, 3, 2), 1, "보석 7"},
      {WithProduction(5, 5, 5, 5), 0, "돈 5"},
      {WithProduction(0, 2, 4, 4), 2, "가축 4"},
      {WithProduction(0, 0, 0, 9), 3, "노비 9"},
      {WithProduction(0, 0, 0, 0), 0, "돈 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BestGood(c.p), c.best) << c.shown;
    EXPECT_EQ(BestProduction(c.p), c.shown);
  }
}

TEST(CountryInfo, CastlePicturesOutsideZeroToEightShowCastleZero) {
  struct Case {
    int castle, shown;
  };
  // 8 is the last castle number with a picture of its own. 9 tests the first value past it, and -1
  // and 99 test values far off either end; these fall back to 0 instead of reaching the picture's
  // file name.
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{8, 8}, Case{9, 0}, Case{-1, 0}, Case{99, 0}}) {
    Province p{};
    p.castle = static_cast<int16_t>(c.castle);
    EXPECT_EQ(CastleNumber(p), c.shown) << c.castle;
  }
  EXPECT_EQ(CastlePictureName(3), "General\\City\\cas3s.BMP");
}

TEST(FactionInfo, FacesAreHitInTheirRowsOverTheSlotsThatShowOne) {
  // Faces in slots 0, 2, 4 of the front and 6 and 9 of the standby: each row
  // places its faces from the left, 63 pixels apart.
  const std::array<int, kMemberSlots> shown = {1, 0, 1, 0, 1, 0, 1, 0, 0, 1};
  struct Case {
    int x, y, slot;
  };
  // A face covers 40 by 40 pixels: x 68 to 107 hits and 108 misses, y 244 to 283 hits and 284
  // misses. The place in the row picks the nth shown face, not the nth slot. So (131, 260), one
  // step of 63 to the right, is the second face of the front row and gives slot 2, while (131,
  // 351) is the second of the standby row and gives slot 9.
  const Case cases[] = {
      {68, 244, 0},  {107, 283, 0}, {108, 260, -1}, {131, 260, 2}, {194, 260, 4}, {257, 260, -1},
      {68, 312, 6},  {131, 351, 9}, {194, 330, -1}, {68, 243, -1}, {68, 284, -1}, {68, 300, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownFaceAt(shown, c.x, c.y), c.slot) << c.x << ", " << c.y;
}

class InfoWorldTest : public campaign_test::WorldTest {};

TEST_F(InfoWorldTest, TheRelationListNamesTheFirstThreeInKingdomOrder) {
  Kingdom& k = world.KingdomTable[5];
  // Clears the relations the start world may hold, so that the list can come from the entries set
  // here alone.
  for (uint8_t& r : k.relations) r = kRelationNone;
  // Set out of order on purpose: the list must follow the kingdom index, 2, 9, 30, and not the
  // order of setting or the kind of relation.
  k.relations[30] = kRelationAlly;
  k.relations[2] = kRelationVassal;
  k.relations[9] = kRelationOverlord;
  const std::string a = world.KingdomTable[2].name, b = world.KingdomTable[9].name, c = world.KingdomTable[30].name;
  EXPECT_EQ(RelationLines(world, 5), (std::vector<std::string>{a + " (속국)", b + " (맹주국)", c + " (동맹국)"}));
  // Kingdom 1 comes before 2, so the three places go to 1, 2 and 9, and 30 drops out although its
  // relation is still set.
  k.relations[1] = kRelationAlly;
  EXPECT_EQ(RelationLines(world, 5), (std::vector<std::string>{world.KingdomTable[1].name + std::string(" (동맹국)"),
                                                               a + " (속국)", b + " (맹주국)"}))
      << "a fourth entry pushes the last out";
  // The relations stay filled in here, so the empty list comes from the status alone.
  k.status = kStatusDestroyed;
  EXPECT_TRUE(RelationLines(world, 5).empty());
  EXPECT_TRUE(RelationLines(world, 40).empty());
}

TEST_F(InfoWorldTest, TheStateBoxCountsSoldiersPowerMembersProvincesAndVassals) {
  Kingdom& k = world.KingdomTable[5];
  // Empties the member slots first; an unused slot holds kNoGeneral, since 0 could be taken for a
  // general's number.
  for (int16_t& m : k.members) m = kNoGeneral;
  k.members[1] = 20, k.members[6] = 21;
  world.GeneralTable[20].soldiers = 300, world.GeneralTable[21].soldiers = 450;
  // Takes kingdom 5's provinces away, so that the power and province counts rest on 11 and 12
  // only.
  for (int p = 0; p < kProvinceCount; ++p)
    if (world.ProvinceOwners[p] == 5) world.ProvinceOwners[p] = kNoOwner;
  world.ProvinceOwners[11] = world.ProvinceOwners[12] = 5;
  world.ProvinceTable[11].power = 60, world.ProvinceTable[12].power = 70;
  for (uint8_t& r : k.relations) r = kRelationNone;
  // The tie is entered on both sides, and 7 also gets the vassal status, so the tables agree with
  // each other about who serves whom.
  k.relations[7] = kRelationVassal;
  world.KingdomTable[7].relations[5] = kRelationOverlord;
  world.KingdomTable[7].status = kStatusVassal;
  // In order: soldiers 300 + 450, power 60 + 70, two members, two provinces, one vassal.
  EXPECT_EQ(FactionState(world, 5), (std::array<int, 5>{750, 130, 2, 2, 1}));
}

class InfoWindowsTest : public campaign_test::MapSceneTest {
 protected:
  // The skin is loaded once the base fixture is up and freed before it goes down, so it lives
  // wholly inside the base's set-up.
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  void QueueClick(int x, int y) {
    Queue(MessageKind::kMouseMove, x, y);
    Queue(MessageKind::kLButtonDown, x, y);
    Queue(MessageKind::kLButtonUp, x, y);
  }
  void QueueEscape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }
  // Counts the input no window took and empties the queue while doing so, which keeps one case's
  // leftovers from reaching the next. Paint messages are removed but not counted, as they are not
  // input a test queued.
  int InputLeft() {
    int n = 0;
    platform::Message m{};
    while (sys().PeekMessage(&m)) {
      n += m.kind != MessageKind::kPaint;
      sys().NextMessage(&m);
    }
    return n;
  }
};

TEST_F(InfoWindowsTest, TheSpecialMoveWindowShowsWhereTheMoveWorksAndFlipsNothing) {
  // Looks for a move whose first two climates differ, so that toggles all on, all off or in
  // swapped order would fail the comparison. The number is checked before its parameters are read,
  // which also ends the search after the last move.
  int move = 1;
  while (IsMoveNumber(move) && GetMoveParams(move).climates[0] == GetMoveParams(move).climates[1]) ++move;
  ASSERT_TRUE(IsMoveNumber(move)) << "a move usable in one of the first two climates only";
  const MoveParams& params = GetMoveParams(move);
  SpecialMoveInfoWindow info;
  info.Move = move;
  ASSERT_EQ(info.Create(1, 0, 0, nullptr), 1);
  // The window is centred and then moved by (64, -32): x is 119 + 64 = 183 and y is 132 - 32 =
  // 100.
  EXPECT_EQ(info.X(), (640 - 402) / 2 + 64);
  EXPECT_EQ(info.Y(), (480 - 216) / 2 - 32);
  std::vector<int> states, expect;
  // Gathers the toggles in control order and skips other controls; the expected list therefore has
  // to hold the climates first and the terrains after them.
  for (int i = 0; i < info.ControlCount(); ++i)
    if (auto* t = dynamic_cast<engine::ToggleButton*>(info.ControlAt(i))) states.push_back(t->GetState());
  for (int i = 0; i < kClimateCount; ++i) expect.push_back(params.climates[i]);
  for (int j = 0; j < kTerrainCount; ++j) expect.push_back(params.terrains[j]);
  EXPECT_EQ(states, expect);
  // A press on the first climate's toggle changes nothing.
  QueueClick(info.X() + 64 + 8, info.Y() + 153 + 8);
  QueueEscape();
  EXPECT_EQ(info.RunModal(), 0);
  EXPECT_EQ(dynamic_cast<engine::ToggleButton*>(info.ControlAt(0))->GetState(), params.climates[0]);
  info.Destroy();
}

TEST_F(InfoWindowsTest, AMoveRowOfTheGeneralWindowOpensTheMovesWindow) {
  General& g = world.GeneralTable[30];
  // Only the first row holds a move, and the click below aims at that row.
  g.moves[0] = 9, g.moves[1] = 0, g.moves[2] = 0;
  GeneralInfoWindow info(world);
  info.General = 30;
  info.OwnerKingdom = world.PlayerKingdom;
  ASSERT_EQ(info.OpenGeneralInfo(1, 0, 0, nullptr), 1);
  QueueClick(info.X() + 260, info.Y() + 186);
  QueueEscape();  // closes the move's window
  QueueEscape();  // and then the general's
  EXPECT_EQ(info.RunModal(), 0);
  // Had the click opened nothing, the first Escape would have closed the general's window and the
  // second would still be queued, giving 1.
  EXPECT_EQ(InputLeft(), 0) << "the first Escape went to a window over the general's";
  info.Destroy();
}

// Records the kingdom a castle click asks for. The inherited constructors let it be built just
// like the real window.
class LoggingCountry : public CountryInfoWindow {
 public:
  using CountryInfoWindow::CountryInfoWindow;
  void ShowFaction(int k) override { shown.push_back(k); }
  std::vector<int> shown;
};

TEST_F(InfoWindowsTest, ACastleClickShowsTheOwnersFactionAndAnOwnerlessCastleNothing) {
  world.ProvinceTable[12].castle = 9;  // shows castle 0
  world.ProvinceTable[13].castle = 4;
  world.ProvinceOwners[13] = kNoOwner;
  // The expected list for province 12 is read from the world, so the test does not depend on who
  // owns it at the start.
  struct Case {
    int province;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{12, {world.ProvinceOwners[12]}}, Case{13, {}}}) {
    SCOPED_TRACE(c.province);
    LoggingCountry window(world);
    window.Province = c.province;
    ASSERT_EQ(window.OpenCountryInfo(1, 0, 0, nullptr), 1);
    EXPECT_EQ(window.X(), (640 - 372) / 2 + 64);
    ASSERT_TRUE(window.CastlePicture());
    EXPECT_EQ(window.BestGoodShown(), BestGood(world.ProvinceTable[c.province]));
    // A miss comes first: a window that answered clicks anywhere would log the owner twice and
    // fail the comparison with a single entry. The next click lands 5 pixels inside the picture,
    // whose corner is at (14, 36).
    QueueClick(window.X() + 150, window.Y() + 120);  // beside the castle
    QueueClick(window.X() + 14 + 5, window.Y() + 36 + 5);
    QueueEscape();
    EXPECT_EQ(window.RunModal(), 0);
    EXPECT_EQ(window.shown, c.shown);
    window.Destroy();
  }
}

TEST_F(InfoWindowsTest, TheCountryWindowReadsTheCastleItsNumberNames) {
  // Castle 9 reads as 0: both windows show the same picture.
  world.ProvinceTable[12].castle = 9;
  world.ProvinceTable[14].castle = 0;
  CountryInfoWindow a(world), b(world);
  a.Province = 12, b.Province = 14;
  ASSERT_EQ(a.OpenCountryInfo(1, 0, 0, nullptr), 1);
  ASSERT_EQ(b.OpenCountryInfo(1, 0, 0, nullptr), 1);
  ASSERT_TRUE(a.CastlePicture() && b.CastlePicture());
  EXPECT_EQ(a.CastlePicture()->GetPixel(40, 40), b.CastlePicture()->GetPixel(40, 40));
  // Window b is closed and opened again so that it reads the changed castle number, while a stays
  // open for the comparison.
  b.Destroy();
  world.ProvinceTable[14].castle = 5;
  ASSERT_EQ(b.OpenCountryInfo(1, 0, 0, nullptr), 1);
  ASSERT_TRUE(b.CastlePicture());
  bool differs = false;
  // Samples every third pixel in both directions and stops at the first difference, as one is
  // enough.
  for (int y = 0; y < b.CastlePicture()->Height() && !differs; y += 3)
    for (int x = 0; x < b.CastlePicture()->Width() && !differs; x += 3)
      differs = a.CastlePicture()->GetPixel(x, y) != b.CastlePicture()->GetPixel(x, y);
  EXPECT_TRUE(differs) << "castle 5 is another picture";
  a.Destroy();
  b.Destroy();
}

// Records the generals whose faces are clicked, in click order.
class LoggingFaction : public FactionInfoWindow {
 public:
  using FactionInfoWindow::FactionInfoWindow;
  void ShowGeneral(int g) override { shown.push_back(g); }
  std::vector<int> shown;
};

TEST_F(InfoWindowsTest, TheArrangementBoxGrowsTheWindowAndItsFacesOpenTheirGenerals) {
  Kingdom& k = world.KingdomTable[5];
  for (int16_t& m : k.members) m = kNoGeneral;
  k.members[0] = 20, k.members[3] = 21, k.members[8] = 22;
  // Above the 999 the window shows, so the later check can see that opening it changes the world
  // table too.
  k.goods[1] = 1500;
  LoggingFaction window(world);
  window.Kingdom = 5;
  ASSERT_EQ(window.OpenFactionInfo(1, 0, 0, nullptr), 1);
  EXPECT_EQ(window.X(), (640 - 392) / 2 + 64);
  // The height centred here is 397, not the 262 the window opens with: 41 - 32 = 9.
  EXPECT_EQ(window.Y(), (480 - 397) / 2 - 32);
  EXPECT_EQ(window.H(), 262);
  EXPECT_EQ(window.OnCommand(FactionInfoWindow::kArrangementBoxId, engine::kCommandActivated), 1);
  EXPECT_EQ(window.ArrangementShown, 1);
  EXPECT_EQ(window.H(), 405);
  window.Redraw();
  // One flag for each slot, with the faces at the members' own slots 0, 3 and 8.
  EXPECT_EQ(window.FacesShown(), (std::array<int, kMemberSlots>{1, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(world.KingdomTable[5].goods[1], 999) << "the window keeps what it shows";
  // The second front face belongs to slot 3; the standby's first to slot 8.
  QueueClick(window.X() + 68 + 63 + 10, window.Y() + 244 + 10);
  QueueClick(window.X() + 68 + 10, window.Y() + 312 + 10);
  QueueClick(window.X() + 68 + 63 + 10, window.Y() + 312 + 10);  // no second standby face
  QueueEscape();
  EXPECT_EQ(window.RunModal(), 0);
  EXPECT_EQ(window.shown, (std::vector<int>{21, 22}));
  EXPECT_EQ(window.OnCommand(FactionInfoWindow::kArrangementBoxId, engine::kCommandActivated), 1);
  // Closing the box sets a height of its own, 256, and does not go back to the 262 of a newly
  // opened window.
  EXPECT_EQ(window.H(), 256);
  window.Destroy();
}

TEST_F(InfoWindowsTest, TheMapsInformationChoicesOpenTheirWindowsAndWithoutOneTheMenu) {
  Enter();
  map().EnterCommandMode(0);
  struct Case {
    int code, province, owner;
    int left;  // input left after the choice: 0 when a window took the Escape
  };
  // Code 100 needs an owner: province 3 without one opens nothing. The cases without a window
  // leave the Escape queued, hence 1.
  const Case cases[] = {
      {100, 3, 3, 0}, {100, 3, -1, 1}, {102, 3, 3, 0}, {102, -1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Set again for each case, since a choice that opens no window moves the map on to the command
    // menu.
    map().MapMode = kMapSelection;
    map().Selection.SelectedProvince = c.province;
    map().Selection.SelectedOwner = c.owner;
    // Copied after the selection is set and before the choice, so a change made by opening or
    // closing a window would show.
    const World before = world;
    QueueEscape();
    EXPECT_EQ(map().SelectionChoice(c.code), 1);
    EXPECT_EQ(InputLeft(), c.left);
    EXPECT_EQ(map().MapMode, c.left ? kMapCommandMenu : kMapSelection) << "the selection goes on after a window";
    EXPECT_TRUE(SameWorld(world, before));
  }
}

}  // namespace
