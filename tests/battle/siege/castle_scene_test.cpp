#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/siege/assault_scene.h"
#include "battle/siege/castle_media.h"
#include "battle/siege/castle_texts.h"
#include "battle/siege/siege_scene.h"
#include "campaign/front/new_game.h"
#include "campaign/map/map_scene.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "headless_fixture.h"
#include "platform/files.h"
#include "scripted_random.h"

namespace battle {
namespace {

namespace cm = castle_media;
using campaign::World;

// Kingdom 0's new game: the player holds province 0, kingdom 1 province 1.
// Each side's front line is one general of 50 무력 and 50 지력 with 1000
// soldiers; province barriers as each test sets them.
constexpr int kPlayer = 0, kOther = 1;
constexpr int kHome = 0, kAway = 1;

class CastleSceneTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setenv("VARNHOLT_SETTINGS", (platform::ProgramFolder() + "castle-scene-test-settings.ini").c_str(), 1);
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    engine::InitDisplay();
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    engine::SetRandomStateForTests(777);
    World& w = world();
    w = World{};
    campaign::InitNewGameState(w);
    campaign::StartNewGame(w, kPlayer, 0);
    OneGeneralFront(kPlayer);
    OneGeneralFront(kOther);
    campaign::BattleHandover& h = w.Handover;
    h = {};
    h.tag = campaign::kBattleHandoverTag;
    h.mode = campaign::kWarAttack;
    h.outcome = campaign::kWarUndecided;
    for (int k = 0; k < campaign::kKingdomCount; ++k) h.turnOrder[k] = k;
    h.cycleStep = 2;
    h.pendingEvent = -1;
    sys().Advance(5000);
  }
  void TearDown() override {
    engine::SceneManager::Instance().ResetForTests();
    engine::ShutdownSound();
    unsetenv("VARNHOLT_SETTINGS");
    HeadlessTest::TearDown();
  }

  static World& world() { return campaign::TheWorld(); }
  void OneGeneralFront(int k) {
    campaign::Kingdom& kingdom = world().KingdomTable[k];
    for (int slot = 1; slot < 5; ++slot) kingdom.members[slot] = campaign::kNoGeneral;
    campaign::General& g = world().GeneralTable[kingdom.members[0]];
    g.strength = 50, g.intelligence = 50, g.soldiers = 1000;
  }
  campaign::General& Front(int k) { return world().GeneralTable[world().KingdomTable[k].members[0]]; }
  void Barrier(int province, int b) { world().ProvinceTable[province].barrier = static_cast<int16_t>(b); }
  int Barrier(int province) const { return world().ProvinceTable[province].barrier; }
  int Row() const { return world().GeneralTable[campaign::LordOf(world(), kPlayer)].phraseRow; }

  WarStep Step(int opponent, int province, int flag) const {
    WarStep step = {};
    step.setup = {-1, opponent, province, -1, kPlayer, campaign::LordOf(world(), kPlayer), 0};
    step.castleFlag = flag;
    world().Handover.opponentKingdom = opponent;
    world().Handover.province = province;
    return step;
  }
  // Enters the scene as the round scene would and hands it back.
  template <typename S>
  S* Begin(int opponent, int province, int flag = 0) {
    WarStep step = Step(opponent, province, flag);
    engine::ChangeScene(new S(world()), engine::kModeBattle, &step);
    return dynamic_cast<S*>(engine::SceneManager::Instance().Current());
  }
  static int ButtonX(const cm::Place& p) { return p.x + p.width / 2; }
  static int ButtonY(const cm::Place& p) { return p.y + p.height / 2; }
  void Frame(uint32_t ms) {
    sys().Advance(ms);
    engine::SceneManager::Instance().Current()->OnFrame();
  }
  // Runs frames a millisecond past each interval until the scene decides.
  int RunToDecision(CastleScene* scene, int limit = 40) {
    int steps = 0;
    while (scene->CurrentPhase() == CastleScene::kRunning && steps < limit) {
      Frame(static_cast<uint32_t>(scene->StepInterval()) + 1);
      ++steps;
    }
    return steps;
  }
  // The click that ends the scene; the map takes over.
  campaign::MapScene* EndOnMap(CastleScene* scene) {
    scene->OnLButtonDown(320, 240);
    engine::SceneManager::Instance().CollectDeferred();
    return dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current());
  }
};

const cm::Place kHold = cm::kSiegeButtonPlaces[0], kFlee = cm::kSiegeButtonPlaces[1];
const cm::Place kStormButton = cm::kAssaultButtonPlaces[0], kPersuadeButton = cm::kAssaultButtonPlaces[1],
                kWithdrawButton = cm::kAssaultButtonPlaces[2];

TEST_F(CastleSceneTest, TheSiegeOpensWithItsCastleFacesAndFirstLine) {
  Barrier(kHome, 9);
  SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
  ASSERT_NE(siege, nullptr);
  EXPECT_EQ(siege->CurrentPhase(), CastleScene::kChoosing);
  EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeEntry, Row()));
  EXPECT_EQ(siege->ButtonCell(0), 1);
  EXPECT_EQ(siege->ButtonCell(1), 4);
  EXPECT_TRUE(siege->Playing(CastleScene::kMusicSound));
  EXPECT_EQ(siege->Sides().attackers, kOther);
  EXPECT_EQ(siege->Sides().defenders, kPlayer);
  // The castle at (216, 189) and the player's face at (16, 48) are drawn
  // over the black: neither corner of them stays black.
  const platform::Surface& screen = sys().Screen();
  EXPECT_NE(screen.GetPixel(cm::kCastleX + 120, cm::kCastleY + 20), 0u);
  EXPECT_NE(screen.GetPixel(cm::kLeftFaceX + 37, cm::kFaceY + 47), 0u);
  EXPECT_NE(screen.GetPixel(cm::kLeaderFaceX + 37, cm::kLeaderFaceY + 47), 0u);
}

// Pixels of a colour (to the screen's precision) in a rectangle.
int CountColour(const platform::Surface& screen, platform::Rect r, int red, int green, int blue) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const platform::ColorRef c = platform::ColorFromPixel(screen.Format(), screen.GetPixel(x, y));
      n += std::abs(platform::RedOf(c) - red) < 8 && std::abs(platform::GreenOf(c) - green) < 8 &&
           std::abs(platform::BlueOf(c) - blue) < 8;
    }
  return n;
}

// The words lie over the plates and the frame: the title in white over its
// plaque, the panel in gold, the line in white in the message box.
TEST_F(CastleSceneTest, TheTextIsDrawnOverTheSheets) {
  for (bool siege : {true, false}) {
    SCOPED_TRACE(siege ? "siege" : "assault");
    CastleScene* scene = siege ? static_cast<CastleScene*>(Begin<SiegeScene>(kOther, kHome))
                               : static_cast<CastleScene*>(Begin<CastleAssaultScene>(kOther, kAway));
    ASSERT_NE(scene, nullptr);
    const platform::Surface& screen = sys().Screen();
    EXPECT_GT(CountColour(screen, {cm::kTitleCentreX - 60, cm::kTitleY, cm::kTitleCentreX + 60, cm::kTitleY + 40},
                          255, 255, 255),
              50);
    EXPECT_GT(CountColour(screen, {99, 51, 250, 83}, 224, 201, 133), 30);
    EXPECT_GT(CountColour(screen, {382, 51, 540, 83}, 224, 201, 133), 30);
    EXPECT_GT(CountColour(screen, {cm::kMessageLeft, cm::kMessageTop, cm::kMessageRight, cm::kMessageBottom}, 255,
                          255, 255),
              30);
  }
}

// A click highlights a choice; fleeing is refused while the player holds
// only this province.
TEST_F(CastleSceneTest, AClickHighlightsAChoiceButFleeingNeedsASecondProvince) {
  struct Case {
    int last_province;
    int choice;
    int hold_cell, flee_cell;
    SiegeText message;
  };
  const Case cases[] = {{0, 1, 0, 5, kSiegeFleeChosen}, {1, 0, 1, 4, kSiegeEntry}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_province ? "last province" : "more provinces");
    SiegeScene* siege = Begin<SiegeScene>(kOther, kHome, c.last_province);
    ASSERT_NE(siege, nullptr);
    siege->OnLButtonDown(ButtonX(kFlee), ButtonY(kFlee));
    EXPECT_EQ(siege->Choice(), c.choice);
    EXPECT_EQ(siege->ButtonCell(0), c.hold_cell);
    EXPECT_EQ(siege->ButtonCell(1), c.flee_cell);
    EXPECT_STREQ(siege->Message(), SiegeLine(c.message, Row()));
  }
  SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
  siege->OnLButtonDown(ButtonX(kFlee), ButtonY(kFlee));
  siege->OnLButtonDown(ButtonX(kHold), ButtonY(kHold));
  EXPECT_EQ(siege->Choice(), 0);
  EXPECT_EQ(siege->ButtonCell(0), 1);
  EXPECT_EQ(siege->ButtonCell(1), 4);
  EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeHoldChosen, Row()));
}

// Only a double click on the highlighted button confirms.
TEST_F(CastleSceneTest, ADoubleClickOnTheCurrentButtonConfirms) {
  Barrier(kHome, 5);
  struct Case {
    const char* name;
    cm::Place at;
    int phase;
  };
  const Case cases[] = {{"the other button", kFlee, CastleScene::kChoosing},
                        {"beside the buttons", {300, 440, 2, 2}, CastleScene::kChoosing},
                        {"the current button", kHold, CastleScene::kRunning}};
  SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
  ASSERT_NE(siege, nullptr);
  ScriptedRandom random({{20, 0}, {20, 0}});  // strong attackers storm a held castle
  for (const Case& c : cases) {
    siege->OnLButtonDblClk(ButtonX(c.at), ButtonY(c.at));
    EXPECT_EQ(siege->CurrentPhase(), c.phase) << c.name;
  }
  EXPECT_TRUE(siege->Held());
  EXPECT_EQ(siege->EnemyAction(), kEnemyStorms);
  EXPECT_EQ(siege->ButtonCell(0), 0);
  EXPECT_TRUE(siege->ButtonRunning(0));
}

// The storm's rounds and pace come from the barrier: 9 gives 11 rounds
// 1090 ms apart, 7 gives 9 rounds 1000 ms apart.
TEST_F(CastleSceneTest, TheStormsPaceFollowsTheBarrier) {
  const int cases[][3] = {{9, 11, 1090}, {7, 9, 1000}, {0, 2, 4500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "barrier " << c[0]);
    Barrier(kHome, c[0]);
    SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
    ASSERT_NE(siege, nullptr);
    ScriptedRandom random({{20, 0}, {20, 0}});
    siege->OnLButtonDblClk(ButtonX(kHold), ButtonY(kHold));
    EXPECT_EQ(siege->RoundsLeft(), c[1]);
    EXPECT_EQ(siege->StepInterval(), c[2]);
    EXPECT_TRUE(siege->Playing(CastleScene::kStormSound));
  }
}

// A whole storm: the first step at once, then one step each time more than
// the interval has passed, the barrier and the attackers' soldiers written
// to the world as they go; the castle falls with the barrier and the map
// comes back with outcome 4.
TEST_F(CastleSceneTest, AWholeStormFromTheDoubleClickToTheMap) {
  Barrier(kHome, 9);
  SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
  ASSERT_NE(siege, nullptr);
  {
    std::vector<ScriptedDraw> draws = {{20, 0}, {20, 7}};
    for (int k = 0; k < 9; ++k) draws.push_back({15, 0});  // c = 15: 21 soldiers a step
    ScriptedRandom random(draws);
    siege->OnLButtonDblClk(ButtonX(kHold), ButtonY(kHold));
    Frame(0);
    EXPECT_EQ(Barrier(kHome), 8);
    EXPECT_EQ(Front(kOther).soldiers, 979);
    EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeStormBehind, Row()));
    Frame(1090);
    EXPECT_EQ(Barrier(kHome), 8) << "a step waits until more than the interval has passed";
    Frame(1);
    EXPECT_EQ(Barrier(kHome), 7);
    EXPECT_EQ(RunToDecision(siege), 7);
  }
  EXPECT_EQ(siege->CurrentPhase(), CastleScene::kDecided);
  EXPECT_TRUE(siege->CastleLost());
  EXPECT_EQ(Barrier(kHome), 0);
  EXPECT_EQ(Front(kOther).soldiers, 1000 - 9 * 21);
  EXPECT_EQ(siege->RoundsLeft(), 2);
  EXPECT_FALSE(siege->ButtonRunning(0));
  EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeFallen, Row()));
  EXPECT_FALSE(siege->Playing(CastleScene::kMusicSound));
  EXPECT_FALSE(siege->Playing(CastleScene::kStormSound));
  EXPECT_TRUE(siege->Playing(CastleScene::kLostSound));
  Frame(5000);
  EXPECT_EQ(Barrier(kHome), 0) << "nothing steps once decided";
  ASSERT_NE(EndOnMap(siege), nullptr);
  EXPECT_EQ(world().Handover.outcome, campaign::kWarCastleFallen);
  EXPECT_EQ(engine::SceneManager::Instance().Mode(), engine::kModeCampaign);
}

// Attackers without soldiers withdraw from a held castle at once: the
// decision comes inside the double click, and the music still stops and
// the held castle's sound still plays.
TEST_F(CastleSceneTest, AnImmediateWithdrawalStillChangesTheSound) {
  Front(kOther).soldiers = 0;
  Barrier(kHome, 4);
  SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
  ASSERT_NE(siege, nullptr);
  {
    ScriptedRandom random({{20, 3}});
    siege->OnLButtonDblClk(ButtonX(kHold), ButtonY(kHold));
  }
  EXPECT_EQ(siege->CurrentPhase(), CastleScene::kDecided);
  EXPECT_EQ(siege->EnemyAction(), kEnemyWithdraws);
  EXPECT_FALSE(siege->CastleLost());
  EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeWithdrawn, Row()));
  EXPECT_FALSE(siege->Playing(CastleScene::kMusicSound));
  EXPECT_TRUE(siege->Playing(CastleScene::kHeldSound));
  EXPECT_EQ(Barrier(kHome), 4);
  ASSERT_NE(EndOnMap(siege), nullptr);
  EXPECT_EQ(world().Handover.outcome, campaign::kWarBeaten);
}

// Fleeing before strong attackers whose talks win the garrison over.
TEST_F(CastleSceneTest, TheGarrisonTalkedRoundGivesTheCastleUp) {
  Barrier(kHome, 0);
  world().GeneralTable[campaign::LordOf(world(), kPlayer)].charm = 20;
  SiegeScene* siege = Begin<SiegeScene>(kOther, kHome);
  ASSERT_NE(siege, nullptr);
  siege->OnLButtonDown(ButtonX(kFlee), ButtonY(kFlee));
  {
    // Strong, then r = 19: the lord's temper x 5 + 0 falls short of 30.
    world().GeneralTable[campaign::LordOf(world(), kPlayer)].personality = 2;
    ScriptedRandom random({{20, 0}, {20, 19},
                           // Steps at 0, 1501 and 3002 ms inside the window, then at 4503 past it.
                           {10, 0}, {1, 0}, {2000, 1999},
                           {10, 0}, {1, 0}, {2000, 1999},
                           {10, 0}, {1, 0}, {2000, 0},
                           {10, 0}, {1, 0}, {2000, 0}, {10, 0}, {15, 0}});
    siege->OnLButtonDblClk(ButtonX(kFlee), ButtonY(kFlee));
    EXPECT_EQ(siege->EnemyAction(), kEnemyPersuades);
    EXPECT_FALSE(siege->Held());
    EXPECT_EQ(siege->StepInterval(), 1500);
    // The first step is due at once, its window counted from the start.
    Frame(0);
    Frame(1501);
    EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeTalksBehind, Row()));
    Frame(1501);
    EXPECT_EQ(siege->CurrentPhase(), CastleScene::kRunning) << "3002 ms lie inside a window of 3500";
    Frame(1501);
    EXPECT_EQ(siege->CurrentPhase(), CastleScene::kDecided);
  }
  EXPECT_TRUE(siege->CastleLost());
  EXPECT_STREQ(siege->Message(), SiegeLine(kSiegeGivenUp, Row()));
  // The conquest's growth goes to the attacker, with the talks' bonus.
  World expected = world();
  campaign::GrowthOnConquest(expected, kHome, kOther, 1, 1);
  ASSERT_NE(EndOnMap(siege), nullptr);
  EXPECT_EQ(0, std::memcmp(world().GrowthCounters, expected.GrowthCounters, sizeof expected.GrowthCounters));
  EXPECT_EQ(world().Handover.outcome, campaign::kWarCastleFallen);
}

TEST_F(CastleSceneTest, TheAssaultOffersPersuasionOnlyWhenTheDefenderDoesNotHoldOut) {
  struct Case {
    int holds_out;
    AssaultText entry;
    int choice;
  };
  const Case cases[] = {{0, kAssaultEntryRetreating, 1}, {1, kAssaultEntryHoldsOut, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holds_out ? "holds out" : "retreating");
    CastleAssaultScene* assault = Begin<CastleAssaultScene>(kOther, kAway, c.holds_out);
    ASSERT_NE(assault, nullptr);
    EXPECT_STREQ(assault->Message(), AssaultLine(c.entry, Row()));
    EXPECT_EQ(assault->Sides().attackers, kPlayer);
    assault->OnLButtonDown(ButtonX(kPersuadeButton), ButtonY(kPersuadeButton));
    EXPECT_EQ(assault->Choice(), c.choice);
    EXPECT_EQ(assault->ButtonCell(1), c.choice == 1 ? 3 : 2);
    assault->OnLButtonDown(ButtonX(kWithdrawButton), ButtonY(kWithdrawButton));
    EXPECT_EQ(assault->Choice(), 2);
    EXPECT_EQ(assault->ButtonCell(0), 0);
    EXPECT_EQ(assault->ButtonCell(2), 5);
    EXPECT_STREQ(assault->Message(), AssaultLine(kAssaultWithdrawChosen, Row()));
  }
}

// Withdrawal: no step, no draw, table 3, outcome 1.
TEST_F(CastleSceneTest, WithdrawingFromTheAssaultGivesOneWithoutAStep) {
  Barrier(kAway, 6);
  CastleAssaultScene* assault = Begin<CastleAssaultScene>(kOther, kAway);
  ASSERT_NE(assault, nullptr);
  assault->OnLButtonDown(ButtonX(kWithdrawButton), ButtonY(kWithdrawButton));
  {
    ScriptedRandom random({});
    assault->OnLButtonDblClk(ButtonX(kWithdrawButton), ButtonY(kWithdrawButton));
    Frame(5000);
  }
  EXPECT_EQ(assault->CurrentPhase(), CastleScene::kDecided);
  EXPECT_STREQ(assault->Message(), AssaultLine(kAssaultWithdrawConfirmed, Row()));
  EXPECT_FALSE(assault->Playing(CastleScene::kMusicSound));
  EXPECT_TRUE(assault->Playing(CastleScene::kLostSound));
  EXPECT_EQ(Barrier(kAway), 6);
  EXPECT_EQ(Front(kPlayer).soldiers, 1000);
  ASSERT_NE(EndOnMap(assault), nullptr);
  EXPECT_EQ(world().Handover.outcome, campaign::kWarRepelled);
}

// A barrier of 0 is taken at the first storm step, the attackers still
// standing.
TEST_F(CastleSceneTest, AWholeAssaultStormsABarrierOfNothing) {
  Barrier(kAway, 0);
  CastleAssaultScene* assault = Begin<CastleAssaultScene>(kOther, kAway);
  ASSERT_NE(assault, nullptr);
  {
    ScriptedRandom random({{15, 4}});
    assault->OnLButtonDblClk(ButtonX(kStormButton), ButtonY(kStormButton));
    EXPECT_EQ(assault->CurrentAction(), CastleAssaultScene::kStorm);
    EXPECT_EQ(assault->RoundsLeft(), 2);
    EXPECT_EQ(RunToDecision(assault), 1);
  }
  EXPECT_TRUE(assault->CastleTaken());
  EXPECT_EQ(Front(kPlayer).soldiers, 999);
  EXPECT_STREQ(assault->Message(), AssaultLine(kAssaultTaken, Row()));
  EXPECT_TRUE(assault->Playing(CastleScene::kHeldSound));
  World expected = world();
  campaign::GrowthOnConquest(expected, kAway, kPlayer, 1, 0);
  ASSERT_NE(EndOnMap(assault), nullptr);
  EXPECT_EQ(0, std::memcmp(world().GrowthCounters, expected.GrowthCounters, sizeof expected.GrowthCounters));
  EXPECT_EQ(world().Handover.outcome, campaign::kWarCastleTaken);
}

// The talks' first step comes an interval after the double click.
TEST_F(CastleSceneTest, AWholeAssaultTalksTheGarrisonRound) {
  Barrier(kAway, 1);
  world().GeneralTable[campaign::LordOf(world(), kOther)].charm = 40;
  CastleAssaultScene* assault = Begin<CastleAssaultScene>(kOther, kAway);
  ASSERT_NE(assault, nullptr);
  assault->OnLButtonDown(ButtonX(kPersuadeButton), ButtonY(kPersuadeButton));
  {
    // 40 + (r4 + 10) against 50 + r3 + 10 + 1.
    ScriptedRandom random({{10, 0}, {10, 0}, {2000, 1999},
                           {10, 0}, {10, 0}, {2000, 1999},
                           {10, 0}, {10, 0}, {2000, 0}, {10, 0}, {15, 10}});
    assault->OnLButtonDblClk(ButtonX(kPersuadeButton), ButtonY(kPersuadeButton));
    EXPECT_TRUE(assault->ButtonRunning(1));
    Frame(1500);
    EXPECT_STREQ(assault->Message(), AssaultLine(kAssaultPersuadeChosen, Row())) << "no step before the interval";
    Frame(1);
    EXPECT_STREQ(assault->Message(), AssaultLine(kAssaultTalksAhead, Row()));
    EXPECT_EQ(RunToDecision(assault), 2);
  }
  EXPECT_TRUE(assault->CastleTaken());
  EXPECT_FALSE(assault->ButtonRunning(1));
  EXPECT_EQ(Barrier(kAway), 1);
  World expected = world();
  campaign::GrowthOnConquest(expected, kAway, kPlayer, 1, 1);
  ASSERT_NE(EndOnMap(assault), nullptr);
  EXPECT_EQ(0, std::memcmp(world().GrowthCounters, expected.GrowthCounters, sizeof expected.GrowthCounters));
  EXPECT_EQ(world().Handover.outcome, campaign::kWarCastleTaken);
}

// A scene that cannot load its sheets lets go of what it loaded, and the
// war still ends on the map: the siege with the castle held, the assault
// with the castle not taken.
TEST_F(CastleSceneTest, AFailedEntryStillReturnsToTheMap) {
  const std::string data2 = engine::Media().Data2Bitmap;
  struct Case {
    bool siege;
    int outcome;
  };
  for (const Case c : {Case{true, campaign::kWarBeaten}, Case{false, campaign::kWarRepelled}}) {
    SCOPED_TRACE(c.siege ? "siege" : "assault");
    world().Handover.outcome = campaign::kWarUndecided;
    WarStep step = Step(kOther, c.siege ? kHome : kAway, 0);
    std::unique_ptr<CastleScene> scene;
    if (c.siege)
      scene = std::make_unique<SiegeScene>(world());
    else
      scene = std::make_unique<CastleAssaultScene>(world());
    engine::Media().Data2Bitmap = platform::ProgramFolder() + "no-such-folder/";
    EXPECT_EQ(scene->Enter(engine::kModeBattle, &step), 0);
    engine::Media().Data2Bitmap = data2;
    EXPECT_FALSE(scene->HoldsMedia());
    EXPECT_NE(dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current()), nullptr);
    EXPECT_EQ(world().Handover.outcome, c.outcome);
  }
}

TEST_F(CastleSceneTest, LeaveLetsGoOfEverythingAndSilencesTheScene) {
  CastleAssaultScene* assault = Begin<CastleAssaultScene>(kOther, kAway);
  ASSERT_NE(assault, nullptr);
  EXPECT_TRUE(assault->HoldsMedia());
  assault->OnLButtonDblClk(ButtonX(kStormButton), ButtonY(kStormButton));
  EXPECT_TRUE(assault->Playing(CastleScene::kStormSound));
  assault->Leave(0);
  EXPECT_FALSE(assault->HoldsMedia());
  EXPECT_FALSE(assault->Playing(CastleScene::kMusicSound));
  EXPECT_FALSE(assault->Playing(CastleScene::kStormSound));
}

}  // namespace
}  // namespace battle
