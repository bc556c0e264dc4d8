// The prisoners of a fallen kingdom on the map: the question each one gets
// and the page each answer ends in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/war_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/kingdom_rolls.h"
#include "map_scene_fixture.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;

// Sets up one foe kingdom whose sole member is the prisoner, so a single call deals with exactly
// one man. The lord's charm is fixed, which leaves the scripted draw and the prisoner's loyalty to
// decide whether he offers to serve.
class PrisonersTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    Kingdom& foe = world.KingdomTable[kFoe];
    for (int16_t& m : foe.members) m = kNoGeneral;
    foe.members[2] = kPrisoner;
    world.GeneralTable[kPrisoner].soldiers = 250;
    world.GeneralTable[LordOf(world, 0)].charm = 30;  // 90 + R(11) against loyalty x 5
    Enter();
    // PrisonerDecision is handed an answer code and no kingdom, so tests that start from an answer
    // need the map to know the kingdom beforehand.
    map().Commands.PrisonerKingdom = kFoe;
  }
  // With false the call goes straight to the next prisoner; true, used in the last test, first
  // announces the fall on pages.
  void Ask(std::vector<ScriptedDraw> draws) {
    ScriptedRandom random(draws);
    map().KingdomDestroyed(kFoe, false);
  }
  // Cuts the list at ButtonCount, since entries beyond it do not belong to the present question.
  std::vector<int> Codes() {
    return {map().Buttons.ButtonCodes.begin(), map().Buttons.ButtonCodes.begin() + map().Buttons.ButtonCount};
  }
  const char* Phrase(int table, int entry, int g) {
    return AdvisorPhrase(table, entry, world.GeneralTable[g].phraseRow);
  }
  // Fills the free slots with one and the same general; the test needs the army to be full, not
  // its members to be sensible.
  void FillArmy() {
    for (int16_t& m : world.KingdomTable[0].members)
      if (m < 0 || m >= 230) m = 100;
  }
  static constexpr int kFoe = 30, kPrisoner = 150;
};

TEST_F(PrisonersTest, TheQuestionDependsOnTheOfferAndTheArmysRoom) {
  // 18 x 5 = 90, and the offer needs more than that: a draw of 0 gives 90 and no offer, a draw of
  // 1 gives 91 and he asks to serve.
  world.GeneralTable[kPrisoner].loyalty = 18;  // 90 against 90 + r
  Ask({{11, 0}});
  EXPECT_EQ(Codes(), (std::vector<int>{1104, 1103, 1107})) << "no offer: release, execute, persuade";
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  EXPECT_EQ(map().FaceGeneral, kPrisoner);
  EXPECT_EQ(map().Commands.CurrentPrisoner, kPrisoner);
  EXPECT_EQ(world.KingdomTable[kFoe].members[2], kNoGeneral) << "each prisoner is taken once";
  // Asking emptied the slot, so he has to be put back before he can be asked about again.
  world.KingdomTable[kFoe].members[2] = kPrisoner;
  Ask({{11, 1}});
  EXPECT_EQ(Codes(), (std::vector<int>{1105, 1106})) << "he asks to serve";
  EXPECT_EQ(map().HintText.text(), Phrase(kAdvisorWar, 15, kPrisoner));
  // A full army: no offer, no draw for it, and no persuasion.
  FillArmy();
  world.KingdomTable[kFoe].members[2] = kPrisoner;
  Ask({});
  EXPECT_EQ(Codes(), (std::vector<int>{1104, 1103}));
}

TEST_F(PrisonersTest, EachAnswerEndsInItsPageAndBringsTheNext) {
  const int lord = LordOf(world, 0);
  // One answer: its button code, the draws it uses, and the speaker, text and kingdom it must
  // leave behind. Kingdom 0 is the player's.
  struct Case {
    int code;
    std::vector<ScriptedDraw> draws;
    int face;
    std::string text;
    int kingdom;
  };
  world.GeneralTable[kPrisoner].loyalty = 30;
  // Persuasion (1107) is the one answer here that draws. Its two rows differ in the first draw
  // alone: 10 wins him over, 0 fails, and then the lord speaks and the prisoner goes free.
  const Case cases[] = {
      {1105, {}, kPrisoner, GeneralName(world, kPrisoner) + "가 동료가 되었습니다", 0},
      {1103, {}, kPrisoner, Phrase(kAdvisorWar, 13, kPrisoner), kKingdomExecuted},
      {1104, {}, kPrisoner, Phrase(kAdvisorWar, 14, kPrisoner), kKingdomFree},
      {1107, {{11, 10}, {20, 0}}, kPrisoner, Phrase(kAdvisorPersonnel, 11, kPrisoner), 0},    // 100 > 95
      {1107, {{11, 0}, {20, 0}}, lord, Phrase(kAdvisorDiplomacy, 13, lord), kKingdomFree},   // 90 < 95
  };
  const World start = world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    world = start;
    // Resetting the world does not reset the map scene, so the prisoner being decided on is set
    // again for each answer.
    map().Commands.CurrentPrisoner = kPrisoner;
    {
      ScriptedRandom random(c.draws);
      EXPECT_EQ(map().PrisonerDecision(c.code), 1);
    }
    ASSERT_EQ(map().MapMode, kMapPages);
    EXPECT_EQ(map().Pages.PageCount, 1);
    EXPECT_EQ(map().Pages.PageFaces[0], c.face);
    EXPECT_EQ(map().Pages.PageTexts[0].text(), c.text);
    EXPECT_EQ(map().Pages.ContinuationCode, c.code);
    EXPECT_EQ(world.GeneralTable[kPrisoner].kingdom, c.kingdom);
  }
  // The refusal asks again, without persuasion and without a page.
  EXPECT_EQ(map().PrisonerDecision(1106), 1);
  EXPECT_EQ(Codes(), (std::vector<int>{1104, 1103}));
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

TEST_F(PrisonersTest, TheFallAnnouncesTheLoopAndTheLastPrisonerClosesIt) {
  const int advisor = map().AdvisorGeneral;
  world.ProvinceOwners[0] = kFoe;
  map().KingdomDestroyed(kFoe, true);
  EXPECT_EQ(world.KingdomTable[kFoe].status, kStatusDestroyed);
  EXPECT_EQ(world.GeneralTable[kPrisoner].kingdom, kKingdomFree) << "every member loose";
  // The generals are already free at this point, but the loop that follows finds its prisoners
  // through these slots; emptying them here would leave nobody to ask about.
  EXPECT_EQ(world.KingdomTable[kFoe].members[2], kPrisoner) << "the slots stay filled";
  ASSERT_EQ(map().Pages.PageCount, 2);
  EXPECT_EQ(map().Pages.PageTexts[0].text(),
            KingdomName(world, kFoe) + "(은)는 멸망" + Phrase(kAdvisorPolitics, 19, advisor));
  EXPECT_EQ(map().Pages.PageTexts[1].text(), std::string("포로처분") + Phrase(kAdvisorPolitics, 17, advisor));
  // The pages lead on with the code that releasing a prisoner also uses, so both paths arrive at
  // the next prisoner.
  EXPECT_EQ(map().Pages.ContinuationCode, 1104);
  // Stands for the last prisoner having been dealt with: the next call finds no one and closes the
  // loop with code 1102.
  world.KingdomTable[kFoe].members[2] = kNoGeneral;
  map().KingdomDestroyed(kFoe, false);
  ASSERT_EQ(map().Pages.PageCount, 1);
  EXPECT_EQ(map().Pages.PageTexts[0].text(), std::string("포로처분을 종료") + Phrase(kAdvisorPolitics, 19, advisor));
  EXPECT_EQ(map().Pages.ContinuationCode, 1102);
}

}  // namespace
