// Pointing at the map and the war month's two commands, on the headless
// backend: the selection's clicks, keys and cancel, the attack's answers
// by target, and plunder from the general's window to its pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign/front/ending_movie_scene.h"
#include "campaign/map/selection_rules.h"
#include "campaign/map/war_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "engine/ui/dialog_skin.h"
#include "map_scene_fixture.h"
#include "platform/keys.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;
using platform::MessageKind;

// Opens the map with the player in command mode and finds the provinces the tests point at: first
// and second are the leading candidates next to the player, own is his, and far is neither his nor
// a candidate. The helpers turn a province number into mouse input.
class WarCommandsTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    // Loaded before the scene opens, as some tests open windows over the map, and freed in
    // TearDown ahead of the base fixture's cleanup.
    engine::LoadDialogSkin();
    world.CurrentMonth = 2;
    // Wipes the start world's treaties, so that an answer depends on the relation a test sets
    // itself.
    for (Kingdom& k : world.KingdomTable) std::memset(k.relations, 0, sizeof k.relations);
    Enter();
    map().EnterCommandMode(0);
    // Room for every province, the most the border search could ever return.
    int border[kProvinceCount];
    const int n = GetBorderProvinces(world, 0, border);
    // Stops here if the start world gives fewer than two neighbours, since second would otherwise
    // be read from an unfilled entry.
    ASSERT_GT(n, 1);
    first = border[0];
    second = border[1];
    for (int p = 0; p < kProvinceCount; ++p) {
      if (world.ProvinceOwners[p] == 0 && own < 0) own = p;
      bool candidate = false;
      for (int i = 0; i < n; ++i) candidate |= border[i] == p;
      if (!candidate && world.ProvinceOwners[p] != 0 && far < 0) far = p;
    }
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  // 58 moves the marker to its place on the screen. The two pixels bring the point inside the
  // region, which for province 11 the bare marker is not.
  platform::Point Inside(int p) { return {ProvinceMarkers[p].x + 58 + 2, ProvinceMarkers[p].y + 2}; }
  void Hover(int p) {
    const platform::Point at = Inside(p);
    map().OnMouseMove(at.x, at.y);
  }
  // Sends the click without a move before it. Since a click counts only on the province already
  // selected, a test hovers first unless the selection stands there already.
  void ClickOn(int p) {
    const platform::Point at = Inside(p);
    map().OnLButtonDown(at.x, at.y);
  }
  const char* War(int g, int entry) { return AdvisorPhrase(kAdvisorWar, entry, world.GeneralTable[g].phraseRow); }

  int first = -1, second = -1, own = -1, far = -1;
};

TEST_F(WarCommandsTest, TheAttackSelectionStartsOnTheFirstCandidate) {
  ASSERT_EQ(map().DispatchMapCommand(211), 1);
  EXPECT_EQ(map().MapMode, kMapSelection);
  EXPECT_EQ(map().Selection.SelectCode, 211);
  EXPECT_EQ(map().Selection.SelectKind, kSelectProvinceKind);
  // Preselecting fills the selection, while TargetProvince stays at -1 until a click confirms it.
  EXPECT_EQ(map().Selection.SelectedProvince, first);
  EXPECT_EQ(map().Selection.SelectedOwner, world.ProvinceOwners[first]);
  EXPECT_EQ(map().Commands.TargetProvince, -1);
  // The frame shows the card under the province.
  map().OnFrame();
  const platform::Point card = SelectionCardPlace(first, 58);
  ASSERT_NE(map().SelectionCard, nullptr);
  for (platform::Point at : {platform::Point{150, 40}, platform::Point{2, 2}, platform::Point{228, 48}})
    EXPECT_EQ(sys().Screen().GetPixel(card.x + at.x, card.y + at.y), map().SelectionCard->GetPixel(at.x, at.y));
  // Keeps the comparison above from passing on two blank pictures.
  EXPECT_NE(map().SelectionCard->GetPixel(150, 40), 0u) << "the card's back from resource 128";
}

TEST_F(WarCommandsTest, AClickCountsOnlyOnTheProvinceTheMouseRestedOn) {
  map().DispatchMapCommand(211);
  Hover(second);
  ClickOn(first);  // the pointer jumped without a move
  EXPECT_EQ(map().MapMode, kMapSelection) << "a province not hovered is ignored";
  map().OnLButtonDown(5, 470);  // the sea
  EXPECT_EQ(map().MapMode, kMapSelection);
  ClickOn(second);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  EXPECT_EQ(map().Commands.TargetProvince, second);
}

TEST_F(WarCommandsTest, InKingdomModeAnOwnerlessProvinceCannotBeChosenAndKeysDoNothing) {
  world.ProvinceOwners[second] = kNoOwner;
  // Opens the same selection in kingdom mode, where the click is after a province's owner and not
  // the land itself.
  map().ShowFactionSelect(100);
  Hover(second);
  EXPECT_EQ(map().Selection.SelectedOwner, kNoOwner);
  map().OnFrame();
  ClickOn(second);
  EXPECT_EQ(map().MapMode, kMapSelection);
  // The faction window must not have been called for a province without an owner; an empty call
  // list satisfies this too.
  EXPECT_TRUE(map().StandInCalls().empty() || map().StandInCalls().back() != "FactionInfo");
  const int before = map().Selection.SelectedProvince;
  map().OnKeyDown(platform::keys::kRight);
  EXPECT_EQ(map().Selection.SelectedProvince, before);
  Hover(first);
  // The faction window opens over the map; Escape closes it and the
  // selection goes on.
  static_cast<platform::HeadlessSystem*>(platform::Current())
      ->QueueInput({platform::MessageKind::kKeyDown, 0, 0, 0, platform::keys::kEscape});
  // The click does not return until the window has closed, so the Escape had to be queued before
  // it.
  ClickOn(first);
  EXPECT_EQ(map().Selection.SelectedOwner, world.ProvinceOwners[first]) << "a kingdom's province is chosen";
  EXPECT_TRUE(static_cast<platform::HeadlessSystem*>(platform::Current())->PendingMessages() == 0) << "the window took the key";
}

TEST_F(WarCommandsTest, ArrowKeysMoveTheSelectionAndTheRightButtonCancels) {
  map().DispatchMapCommand(211);
  const int start = map().Selection.SelectedProvince;
  map().OnKeyDown(platform::keys::kRight);
  // Compares with the shared rule instead of a fixed number, so this test covers the scene's use
  // of the rule; the order itself is tested with the rule.
  EXPECT_EQ(map().Selection.SelectedProvince, SelectKeyTarget(start, platform::keys::kRight));
  map().OnKeyDown(platform::keys::kLeft);
  EXPECT_EQ(map().Selection.SelectedProvince, start);
  // Province 11, whose marker lies outside its region, is reached and left.
  for (int i = 0; i < 40 && map().Selection.SelectedProvince != 11; ++i) map().OnKeyDown(platform::keys::kRight);
  // Forty steps make a full round, so the loop above must have met 11 unless the keys got stuck.
  // Moving on from it shows that a key step does not depend on the marker lying inside its region.
  ASSERT_EQ(map().Selection.SelectedProvince, 11);
  map().OnKeyDown(platform::keys::kRight);
  EXPECT_EQ(map().Selection.SelectedProvince, 13);
  map().OnRButtonDown(300, 300);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  // Cancelling clears province and owner together, so the next selection starts without leftovers.
  EXPECT_EQ(map().Selection.SelectedProvince, -1);
  EXPECT_EQ(map().Selection.SelectedOwner, -1);
}

TEST_F(WarCommandsTest, TheAttackAnswersByWhatTheTargetIs) {
  const int advisor = map().AdvisorGeneral;
  const int k = world.ProvinceOwners[second];
  ASSERT_TRUE(IsKingdomNumber(k));
  struct Case {
    int relation;
    int phrase;
  };
  // For these three relations the attack is still possible and the advisor merely answers
  // differently; 613 confirms it and 614 goes back to choosing.
  for (const Case& c : {Case{kRelationAlly, 10}, Case{kRelationVassal, 4}, Case{kRelationNone, 16}}) {
    world.KingdomTable[0].relations[k] = static_cast<uint8_t>(c.relation);
    map().DispatchMapCommand(211);
    Hover(second);
    ClickOn(second);
    ASSERT_EQ(map().MapMode, kMapCommandMenu) << c.relation;
    EXPECT_EQ(map().HintText.text(), War(advisor, c.phrase)) << c.relation;
    EXPECT_EQ(map().Buttons.ButtonCount, 2);
    EXPECT_EQ(map().Buttons.ButtonCodes[0], 613);
    EXPECT_EQ(map().Buttons.ButtonCodes[1], 614);
    EXPECT_EQ(map().Commands.TargetKingdom, k);
    // Cancel picks again, with nothing chosen.
    map().DispatchMapCommand(614);
    EXPECT_EQ(map().MapMode, kMapSelection);
    // The click had already stored the target, so going back must clear it, or the abandoned
    // choice would live on.
    EXPECT_EQ(map().Commands.TargetProvince, -1);
    // Leaves the reopened selection, so the next relation starts from the menu with a fresh
    // command.
    map().OnRButtonDown(1, 1);
  }
  // The overlord cannot be attacked: a page, then the selection again.
  world.KingdomTable[0].relations[k] = kRelationOverlord;
  map().DispatchMapCommand(211);
  Hover(second);
  ClickOn(second);
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.PageTexts[0].text(), War(advisor, 11));
  // This flag is what sends NextMessage back to the selection after the page instead of to the
  // menu.
  EXPECT_EQ(map().Commands.ReselectFlag, 1);
  map().NextMessage();
  EXPECT_EQ(map().MapMode, kMapSelection);
  EXPECT_EQ(map().Selection.SelectCode, 211);
  // Not a neighbour: refused with words, still selecting.
  Hover(far);
  ClickOn(far);
  EXPECT_EQ(map().MapMode, kMapSelection);
  map().OnFrame();
  EXPECT_EQ(map().HintText.text(), "전투는 불가능합니다");
  // A frame normally renews the hint from the selection, so a second frame is needed to show that
  // the refusal isn't overwritten.
  map().OnFrame();
  EXPECT_EQ(map().HintText.text(), "전투는 불가능합니다") << "the refusal stays while the pointer does";
  Hover(first);
  map().OnFrame();
  // rfind with position 0 tests for a prefix, which leaves the numbers that follow out of the
  // comparison.
  EXPECT_EQ(map().HintText.text().rfind("총국력", 0), 0u) << "another province, the usual hint";
}

TEST_F(WarCommandsTest, ConfirmingAnAttackOnAnAllyBreaksTheTreatyAndSoundsTheHorn) {
  const int k = world.ProvinceOwners[second];
  world.KingdomTable[0].relations[k] = kRelationAlly;
  // Each kingdom keeps its own entry for the other, so the treaty is set up on both sides and must
  // be gone from both.
  world.KingdomTable[k].relations[0] = kRelationAlly;
  map().DispatchMapCommand(211);
  Hover(second);
  ClickOn(second);
  // The treaty falls on this confirmation; the first click only asks.
  map().DispatchMapCommand(613);
  EXPECT_EQ(world.KingdomTable[0].relations[k], kRelationNone);
  EXPECT_EQ(world.KingdomTable[k].relations[0], kRelationNone);
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.ContinuationCode, 613);
  const int lord = LordOf(world, 0);
  EXPECT_EQ(map().Pages.PageFaces[0], lord);
  EXPECT_EQ(map().Pages.PageTexts[0].text(), War(lord, 12));
  EXPECT_NE(map().Pages.PagePictures[0], nullptr) << "command picture 6";
  // An open sound has a slot of 0 or more, and -1 means closed. The page must refer to this same
  // slot for the horn to be heard with it.
  EXPECT_GE(map().Sounds.AttackSoundSlot, 0);
  EXPECT_EQ(map().Pages.PageSounds[0], map().Sounds.AttackSoundSlot);
  // No round scene here: the war stays on the map, the horn is closed.
  map().NextMessage();
  EXPECT_EQ(map().Sounds.AttackSoundSlot, -1);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

TEST_F(WarCommandsTest, AnOwnerlessNeighbourIsTakenAtOnceWithItsStoryEvent) {
  // Done before the loop that reduces the player to one province. That loop changes only provinces
  // he owns, so this one remains ownerless.
  world.ProvinceOwners[first] = kNoOwner;
  // The player holds one province short of two.
  for (int p = 0; p < kProvinceCount; ++p)
    if (world.ProvinceOwners[p] == 0 && p != own) world.ProvinceOwners[p] = 30;
  map().DispatchMapCommand(211);
  Hover(first);
  ClickOn(first);
  ASSERT_EQ(map().MapMode, kMapPages);
  // The month's attack is used up at the click, but the province changes hands only when the page
  // has been read.
  EXPECT_EQ(map().Commands.AttackedThisMonth, 1);
  EXPECT_EQ(map().Pages.ContinuationCode, 1003);
  EXPECT_EQ(map().Pages.PageFaces[0], LordsPeopleFace(world));
  EXPECT_EQ(map().Pages.PageTexts[0].text(), ProvinceName(world, first) + "(은)는, \n우리의 지배국이 됩니다");
  map().NextMessage();
  EXPECT_EQ(world.ProvinceOwners[first], 0);
  // The player goes from one province to two here, and that count is what brings up this event.
  EXPECT_EQ(map().Cycle.PendingEvent, 57) << "the second province's story";
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  // One attack a month.
  map().DispatchMapCommand(211);
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.ContinuationCode, 211);
  EXPECT_EQ(map().Pages.PageTexts[0].text().rfind("공격은 월 한번뿐", 0), 0u);
  map().NextMessage();
  // This page leads to the menu and not to the selection, unlike the refusal for an overlord,
  // since no other target would be allowed either.
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

TEST_F(WarCommandsTest, TakingTheLastProvinceWithoutAFightEndsOnTheEndingAlone) {
  // Leaves one province missing from the whole map, so taking it wins the game.
  for (int p = 0; p < kProvinceCount; ++p) world.ProvinceOwners[p] = p == first ? kNoOwner : 0;
  map().DispatchMapCommand(211);
  // Works without a hover because the selection opens on the first candidate, and there is just
  // this one.
  ClickOn(first);
  map().NextMessage();
  engine::Scene* next = engine::SceneManager::Instance().Current();
  ASSERT_NE(next, nullptr) << "GameClear changed the scene";
  EXPECT_NE(map().MapMode, kMapCommandMenu) << "and the map did not come back to its menu after it";
}

TEST_F(WarCommandsTest, PlunderChoosesItsGeneralInTheWindowThenAKingdom) {
  // The window, centred and shifted as every window is.
  const int wx = (640 - GeneralSelectWindow::kWidth) / 2 + 64, wy = (480 - GeneralSelectWindow::kHeight) / 2 - 32;
  // Marks the member in slot 0 as having acted, which disables his card.
  map().Commands.ActedFlags[0] = 1;
  // Queues a move, a press and a release at the middle of a card. Everything must be queued before
  // the command, because the window handles its input inside DispatchMapCommand.
  auto click_card = [&](int i) {
    const platform::Rect r = GeneralCardRect(i);
    const int x = wx + (r.left + r.right) / 2, y = wy + (r.top + r.bottom) / 2;
    sys().QueueInput({MessageKind::kMouseMove, 0, x, y, 0});
    sys().QueueInput({MessageKind::kLButtonDown, 0, x, y, 0});
    sys().QueueInput({MessageKind::kLButtonUp, 0, x, y, 0});
  };
  click_card(0);  // has plundered already: disabled
  click_card(1);
  ASSERT_EQ(map().DispatchMapCommand(212), 1);
  EXPECT_EQ(map().MapMode, kMapSelection);
  EXPECT_EQ(map().Selection.SelectCode, 212);
  // Slot 1 shows that the first click was ignored: had it counted, the window would have closed
  // with slot 0.
  EXPECT_EQ(map().Commands.ActingSlot, 1);
  EXPECT_EQ(map().Commands.ActingGeneral, world.KingdomTable[0].members[1]);
  EXPECT_EQ(map().Selection.SelectedProvince, first);
  map().OnRButtonDown(1, 1);
  // Escape closes the window: back to the menu.
  sys().QueueInput({MessageKind::kKeyDown, 0, 0, 0, platform::keys::kEscape});
  // Closing the window still counts as a handled command, so the result is 1 here too; the mode
  // tells the two outcomes apart.
  EXPECT_EQ(map().DispatchMapCommand(212), 1);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

// Starts plunder at the point where the general is already chosen, without going through the
// window. The candidates, the general and his slot are filled in by hand before the selection
// opens.
class PlunderTest : public WarCommandsTest {
 protected:
  void SetUp() override {
    WarCommandsTest::SetUp();
    target = world.ProvinceOwners[second];
    g = world.KingdomTable[0].members[1];
    world.GeneralTable[g].race = 0;
    map().Commands.CandidateCount = GetBorderProvinces(world, 0, map().Commands.CandidateProvinces.data());
    map().Commands.ActingGeneral = g;
    map().Commands.ActingSlot = 1;
    // Cleared so that the selection does not begin with a province left over from the setup.
    map().Selection.SelectedProvince = -1;
    map().BeginMapSelect(kSelectProvinceKind, 212);
  }
  int target = -1, g = -1;
};

TEST_F(PlunderTest, OnlyAKingdomNextToThePlayerCanBeRobbed) {
  // A neighbouring province passes as a candidate, but without an owner there are no goods to
  // take, so the click leaves the selection open.
  world.ProvinceOwners[first] = kNoOwner;
  Hover(first);
  ClickOn(first);
  EXPECT_EQ(map().MapMode, kMapSelection) << "nobody to rob";
  Hover(far);
  ClickOn(far);
  map().OnFrame();
  EXPECT_EQ(map().HintText.text(), "약탈은 불가능합니다");
  struct Case {
    int relation, phrase;
  };
  for (const Case& c : {Case{kRelationNone, 6}, Case{kRelationAlly, 5}}) {
    world.KingdomTable[0].relations[target] = static_cast<uint8_t>(c.relation);
    // The click before this has moved the map to the menu, so each relation needs the selection
    // opened again.
    map().BeginMapSelect(kSelectProvinceKind, 212);
    Hover(second);
    ClickOn(second);
    ASSERT_EQ(map().MapMode, kMapCommandMenu);
    // The acting general answers here in his own words, where for an attack it is the advisor.
    EXPECT_EQ(map().HintText.text(), War(g, c.phrase));
    EXPECT_EQ(map().FaceGeneral, g);
    EXPECT_EQ(map().Buttons.ButtonCodes[0], 611);
    EXPECT_EQ(map().Buttons.ButtonCodes[1], 612);
  }
}

TEST_F(PlunderTest, ASuccessMovesTheGoodsAndShowsTheAmountTaken) {
  // A wide gap in intelligence in the general's favour; the failure test turns it round.
  world.GeneralTable[g].intelligence = 200;
  world.GeneralTable[LordOf(world, target)].intelligence = 0;
  // The loot is in the player's own currency, so this index is used for both kingdoms' goods.
  const int good = world.KingdomTable[0].currency;
  world.KingdomTable[target].goods[good] = 3;  // less than any roll
  const int before = world.KingdomTable[0].goods[good];
  Hover(second);
  ClickOn(second);
  {
    ScriptedRandom random({{11, 0}, {5, 4}, {3, 0}});
    map().DispatchMapCommand(611);
  }
  EXPECT_EQ(map().Commands.ActedFlags[1], 1);
  // The loot is limited to what the target has: 3 leaves it at 0 and not below, the player gains
  // exactly 3, and the page must name 3 and not the rolled amount.
  EXPECT_EQ(world.KingdomTable[target].goods[good], 0);
  EXPECT_EQ(world.KingdomTable[0].goods[good], before + 3);
  ASSERT_EQ(map().Pages.PageCount, 2);
  EXPECT_EQ(map().Pages.ContinuationCode, 611);
  EXPECT_EQ(map().Pages.PageTexts[0].text(), War(g, 7));
  EXPECT_EQ(map().Pages.PageTexts[1].text(),
            KingdomName(world, target) + "에게\n3 " + GoodsNames[good] + "약탈했습니다");
  EXPECT_NE(map().Pages.PagePictures[0], nullptr);
  // Both pages share one picture, so it has to last until the second page is closed.
  EXPECT_EQ(map().Pages.PagePictures[1], map().Pages.PagePictures[0]);
  map().NextMessage();
  map().NextMessage();
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  EXPECT_EQ(map().Pages.PagePictures[0], nullptr) << "the picture goes with the pages";
}

TEST_F(PlunderTest, AFailureCostsMoraleOnTheAdvancedDifficulty) {
  world.GeneralTable[g].intelligence = 0;
  world.GeneralTable[LordOf(world, target)].intelligence = 200;
  world.GeneralTable[g].morale = 40;
  world.DifficultyFlag = 1;
  Hover(second);
  ClickOn(second);
  {
    // With this flag set these draws take morale from 40 to 37. The failure has a single page
    // without a picture, where the success shows two with one.
    ScriptedRandom random({{11, 10}, {3, 0}, {2, 1}});
    map().DispatchMapCommand(611);
  }
  EXPECT_EQ(world.GeneralTable[g].morale, 37);
  ASSERT_EQ(map().Pages.PageCount, 1);
  EXPECT_EQ(map().Pages.PageTexts[0].text(), War(g, 8));
  EXPECT_EQ(map().Pages.PagePictures[0], nullptr);
}

}  // namespace
