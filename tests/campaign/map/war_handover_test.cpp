// The war from the map's side, played through the real path: the attack
// command, the hand-over to whatever the registry holds for the battle
// round (here a stand-in that decides at once), and the new map scene that
// takes the outcome back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "campaign/front/ending_movie_scene.h"
#include "campaign/front/event_scene.h"
#include "campaign/map/selection_rules.h"
#include "campaign/map/war_rules.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "engine/media/registry.h"
#include "engine/scene/scene_registry.h"
#include "campaign_fixture.h"
#include "map_scene_fixture.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;

// The battle round as the tests see it: it keeps what it was handed, writes
// its outcome into the record and hands back to a new map scene.
struct RoundLog {
  int entered = 0;
  int mode = -1;
  WarOpening opening{};
  BattleHandover record{};
};

// Holds references to the test's world and log, so both must outlive the scene. The log stays
// readable after the scene itself has been replaced.
class RoundStandIn : public engine::Scene {
 public:
  RoundStandIn(World& world, int outcome, RoundLog& log) : world_(world), outcome_(outcome), log_(log) {}
  int Enter(int mode, void* param) override {
    ++log_.entered;
    log_.mode = mode;
    // The opening arrives as an untyped pointer and is copied out by value; with a null pointer
    // the log keeps its zeroed opening.
    if (param) log_.opening = *static_cast<const WarOpening*>(param);
    log_.record = world_.Handover;
    world_.Handover.outcome = outcome_;
    world_.Handover.roundCounter += 1;
    // The change to the new map is asked for inside Enter, so the test regains control with the
    // battle already over. The pointer goes to the record inside the world, which outlives this
    // scene; a local record would not.
    return engine::ChangeScene(new MapScene(world_), engine::kModeCampaign, &world_.Handover);
  }

 private:
  World& world_;
  int outcome_;
  RoundLog& log_;
};

// Sets up one war between the player, kingdom 0, and a neighbour. The target is the province to
// attack, the spare keeps the enemy alive after losing it, and home is the player's province that
// the enemy attacks.
class WarHandoverTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    world.CurrentMonth = 2;
    // Wipes every kingdom's relations, so no treaty of the starting world can change how an attack
    // on the target is classified.
    for (Kingdom& k : world.KingdomTable) std::memset(k.relations, 0, sizeof k.relations);
    // The target: the first border province, held by a kingdom that keeps
    // another province.
    int border[kProvinceCount];
    const int n = GetBorderProvinces(world, 0, border);
    // The array is filled up to the returned count, so border[0] holds a province when n is above
    // zero. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_GT(n, 0);
    target = border[0];
    enemy = world.ProvinceOwners[target];
    ASSERT_TRUE(IsKingdomNumber(enemy));
    // Picks the lowest province that is neither the target nor the player's, then hands it to the
    // enemy. Without it, taking the target could destroy the kingdom and bring in the prisoner
    // pages, which one test sets up on purpose.
    spare = -1;
    for (int p = 0; p < kProvinceCount; ++p)
      if (p != target && world.ProvinceOwners[p] != 0 && spare < 0) spare = p;
    world.ProvinceOwners[spare] = enemy;
    // The scan relies on home still being -1 from its initialiser, which holds because gtest
    // builds a new fixture for each test. The result is the player's lowest province, the one the
    // final battle is expected to name.
    for (int p = 0; p < kProvinceCount; ++p)
      if (world.ProvinceOwners[p] == 0 && home < 0) home = p;
  }
  void TearDown() override {
    // The registered factory captures this fixture, while the registry lives on after it. Clearing
    // the entry keeps a later test from calling a factory whose world and log are gone.
    engine::RegisterScene(engine::SceneKind::kBattleRound, nullptr);
    MapSceneTest::TearDown();
  }
  // The factory takes the outcome by value, so it stays valid after this call returns. Registering
  // again replaces the outcome for the next war.
  void RegisterRound(int outcome) {
    engine::RegisterScene(engine::SceneKind::kBattleRound,
                          [this, outcome] { return new RoundStandIn(world, outcome, log); });
  }
  // Gives null when the current scene is of another kind, such as a story or an ending, so callers
  // check the result before using it.
  MapScene* Current() { return dynamic_cast<MapScene*>(engine::SceneManager::Instance().Current()); }
  // Turns a province into a point the mouse can hit, offset from its marker by 60 across and 2
  // down: a marker at (100, 50) gives (160, 52).
  platform::Point Inside(int p) { return {ProvinceMarkers[p].x + 58 + 2, ProvinceMarkers[p].y + 2}; }

  // The attack command from the menu to the war: the target hovered,
  // clicked and confirmed, the lord's page read.
  MapScene* Attack(int outcome) {
    // The round must be registered before the command runs, because the war looks it up when the
    // last page is read. The returned scene is the new map, while map() still names the old one.
    RegisterRound(outcome);
    map().EnterCommandMode(0);
    EXPECT_EQ(map().DispatchMapCommand(211), 1);
    EXPECT_EQ(map().MapMode, kMapSelection);
    const platform::Point at = Inside(target);
    map().OnMouseMove(at.x, at.y);
    map().OnLButtonDown(at.x, at.y);
    EXPECT_EQ(map().Buttons.ButtonCodes[0], 613);
    map().DispatchMapCommand(613);
    // Confirming does not start the war yet. It opens the lord's page with 613 waiting behind it,
    // and reading that page on the next line runs the hand-over.
    EXPECT_EQ(map().Pages.ContinuationCode, 613);
    map().NextMessage();
    return Current();
  }
  // A computer kingdom's attack on the player's province, as its turn hands
  // it to continuation 613.
  MapScene* Defend(int outcome, int province) {
    RegisterRound(outcome);
    // Writes the state a computer kingdom's turn would leave and skips the turn itself. Turn index
    // 5 and event 59 are marker values: the defence test looks for them in the new map, which
    // shows that they travelled through the record.
    map().Commands.TargetKingdom = enemy;
    map().Commands.TargetProvince = province;
    map().Cycle.CycleStep = kCycleTurns;
    map().Cycle.TurnIndex = 5;
    map().Cycle.PendingEvent = 59;
    map().DispatchContinuation(613);
    return Current();
  }
  void ReadPages(MapScene& m) {
    // Reads on until the map leaves its pages or another scene takes over. The limit of 12 ends
    // the loop if a page keeps coming back, so a fault shows up as a failed check and not as a
    // hang.
    for (int guard = 0; m.MapMode == kMapPages && guard < 12 && Current() == &m; ++guard) m.NextMessage();
  }

  int target = -1, enemy = -1, spare = -1, home = -1;
  RoundLog log;
};

TEST_F(WarHandoverTest, AnAttackHandsTheWarToTheRoundAndTheNewMapTakesItsOutcome) {
  struct Case {
    int outcome;
    const char* first;  // the first page, after the lord's name
    int owner_after;    // 0 the player, 1 the enemy
  };
  // Only outcome 2 gives the province to the player. The texts for 0 and 1, and for 3 and 4,
  // differ by a few characters or a single space before the line break, so they must be kept
  // exactly as they stand.
  const Case cases[] = {
      {0, "님! 우리군은 성을 차지못한채\n퇴각하고 말았습니다", 1},
      {1, "님! 우리군은 성을 차지하지 못한채\n퇴각하고 말았습니다", 1},
      {2, "님!\n싸움은 우리군의 승리입니다", 0},
      {3, "님!\n...유감스럽게도 우리의 패배입니다...", 1},
      {4, "님! \n...유감스럽게도 우리의 패배입니다...", 1},
  };
  const World start = world;
  const std::string lord = GeneralName(world, LordOf(world, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outcome " << c.outcome);
    world = start;
    // The fixture lives through all the cases, so the log is emptied here; otherwise the count of
    // entries would be 2 in the second case.
    log = RoundLog{};
    Enter();
    MapScene* m = Attack(c.outcome);
    ASSERT_EQ(log.entered, 1);
    EXPECT_EQ(log.mode, engine::kModeBattle);
    EXPECT_EQ(log.record.tag, 240);
    EXPECT_EQ(log.record.mode, kWarAttack);
    EXPECT_EQ(log.record.outcome, -1);
    EXPECT_EQ(log.record.roundCounter, 0);
    EXPECT_EQ(log.record.opponentKingdom, enemy);
    EXPECT_EQ(log.record.province, target);
    EXPECT_EQ(log.opening.opponentKingdom, enemy);
    EXPECT_EQ(log.opening.playerKingdom, 0);
    EXPECT_EQ(log.opening.unitsA.units[0].general, world.KingdomTable[0].members[0]);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m, &map()) << "a new map scene";
    // The new map object must know that the player has used this month's attack. The defence test
    // expects 0 at the same point, so the flag depends on who attacked.
    EXPECT_EQ(m->Commands.AttackedThisMonth, 1);
    EXPECT_EQ(m->MapMode, kMapPages);
    EXPECT_EQ(m->Pages.PageCount, 2);
    EXPECT_EQ(m->Pages.ContinuationCode, 1001);
    EXPECT_EQ(m->Pages.PageTexts[0].text(), lord + c.first);
    EXPECT_EQ(m->Pages.PageFaces[0], LordsPeopleFace(world));
    // After a victory the same face speaks on both pages; for every other outcome here the advisor
    // gives the second one.
    EXPECT_EQ(m->Pages.PageFaces[1], c.outcome == 2 ? LordsPeopleFace(world) : m->AdvisorGeneral);
    ReadPages(*m);
    // Ownership is checked after the pages, since continuation 1001, which waits behind them,
    // settles the war.
    EXPECT_EQ(world.ProvinceOwners[target], c.owner_after ? enemy : 0);
    EXPECT_EQ(m->MapMode, kMapCommandMenu) << "back in the player's own turn";
    engine::SceneManager::Instance().ResetForTests();
  }
}

TEST_F(WarHandoverTest, ADefenceResumesTheMonthAtTheNextTurnOrLosesTheProvince) {
  struct Case {
    int outcome;
    int pages;
    int owner_after;  // 0 the player, 1 the enemy
    int pending;
  };
  // Outcome 4 alone costs the player the province, and it also drops the waiting event to -1.
  // Outcome 3 is the player's defeat when attacking, yet here it leaves both the province and
  // event 59 as they were.
  const Case cases[] = {{0, 2, 0, 59}, {1, 2, 0, 59}, {3, 1, 0, 59}, {4, 2, 1, -1}};
  // A second province, so that losing one does not end the game.
  for (int p = 0; p < kProvinceCount; ++p) {
    if (p != home && p != target && p != spare) {
      world.ProvinceOwners[p] = 0;
      break;
    }
  }
  const World start = world;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outcome " << c.outcome);
    world = start;
    Enter();
    MapScene* m = Defend(c.outcome, home);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Commands.AttackedThisMonth, 0);
    EXPECT_EQ(m->Pages.PageCount, c.pages);
    EXPECT_EQ(m->Pages.ContinuationCode, 1001);
    EXPECT_EQ(m->Cycle.TurnIndex, 5);
    EXPECT_EQ(m->Cycle.PendingEvent, c.pending) << "a fallen castle drops the waiting story";
    if (c.outcome == 1) {
      EXPECT_NE(m->Pages.PageTexts[1].text().find("퇴각했습니다"), std::string::npos);
    }
    // Moves the clock between the outcome and the reading of the pages. If the step timer were
    // started when the new map was entered, its start would lag 1234 ticks behind and the check
    // below would fail.
    sys().Advance(1234);
    ReadPages(*m);
    EXPECT_EQ(world.ProvinceOwners[home], c.owner_after ? enemy : 0);
    EXPECT_EQ(m->MapMode, kMapMonthRunning);
    EXPECT_EQ(m->Cycle.CycleStep, kCycleTurns);
    EXPECT_EQ(m->Cycle.StepWait, 0u);
    EXPECT_EQ(m->Cycle.StepStartTick, sys().Ticks()) << "the step timer starts when the month resumes";
    const int index = m->Cycle.TurnIndex;
    // No time has passed and the wait is 0, so this frame must do nothing: the elapsed time has to
    // exceed the wait. One tick later 1 > 0 holds and the turn moves from 5 to 6.
    m->OnFrame();
    EXPECT_EQ(m->Cycle.TurnIndex, index) << "not before the wait has passed";
    sys().Advance(1);
    m->OnFrame();
    EXPECT_EQ(m->Cycle.TurnIndex, index + 1) << "the next kingdom's turn";
    engine::SceneManager::Instance().ResetForTests();
  }
}

TEST_F(WarHandoverTest, LosingTheLastProvinceEndsTheGame) {
  // Leaves the player with home alone, so the single lost defence below takes the last province.
  for (int p = 0; p < kProvinceCount; ++p)
    if (world.ProvinceOwners[p] == 0 && p != home) world.ProvinceOwners[p] = enemy;
  Enter();
  MapScene* m = Defend(4, home);
  ASSERT_NE(m, nullptr);
  // Outcome 4 brings two pages in a defence. Reading both settles the loss, and the same map scene
  // then shows the page that ends the game, with -1 as its continuation.
  m->NextMessage();
  m->NextMessage();
  ASSERT_EQ(Current(), m);
  EXPECT_EQ(m->Pages.ContinuationCode, -1);
  EXPECT_NE(m->Pages.PageTexts[0].text().find("의 지배국이 되었습니다"), std::string::npos);
  EXPECT_NE(m->Pages.PagePictures[0], nullptr) << "event picture 22";
  m->NextMessage();
  auto* ending = dynamic_cast<EndingMovieScene*>(engine::SceneManager::Instance().Current());
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(ending->Won, 0);
}

TEST_F(WarHandoverTest, TakingTheLastForeignProvinceClearsTheGameBeforeAnyKingdomFalls) {
  // The player owns everything except the target, so one victory completes the map. It also takes
  // the enemy's last province, which sets the cleared game against the fall of a kingdom.
  for (int p = 0; p < kProvinceCount; ++p)
    if (p != target) world.ProvinceOwners[p] = 0;
  // Starts the stored value at "0", so that the "1" read at the end can only come from clearing
  // the game.
  engine::RegWriteString("NewGame", "0");
  Enter();
  MapScene* m = Attack(2);
  ASSERT_NE(m, nullptr);
  ReadPages(*m);
  EXPECT_EQ(CountProvinces(world, 0), kProvinceCount);
  EXPECT_NE(world.KingdomTable[enemy].status, kStatusDestroyed) << "GameClear comes first";
  engine::Scene* next = engine::SceneManager::Instance().Current();
  // Both ways are allowed because not every lord has an ending event. With one, the story comes
  // first and carries the movie as its successor; without one, the movie follows directly.
  EXPECT_TRUE(dynamic_cast<EventScene*>(next) || dynamic_cast<EndingMovieScene*>(next));
  if (auto* story = dynamic_cast<EventScene*>(next)) {
    EXPECT_EQ(story->ScriptNumber, LordEndingEvent(world));
    EXPECT_NE(dynamic_cast<EndingMovieScene*>(story->Successor), nullptr);
  }
  char value[8] = {};
  ASSERT_GT(engine::RegReadValue("NewGame", value, sizeof value), 0);
  EXPECT_STREQ(value, "1");
}

TEST_F(WarHandoverTest, AConquestThatDestroysAKingdomLeadsThroughItsPrisonersToTheStoryEvent) {
  world.ProvinceOwners[spare] = 30;  // the enemy keeps nothing else
  for (int p = 0; p < kProvinceCount; ++p)
    if (p != target && world.ProvinceOwners[p] == enemy) world.ProvinceOwners[p] = 30;
  Kingdom& foe = world.KingdomTable[enemy];
  // Empties the enemy's slots so that exactly two generals can be captured. The gap between slots
  // 0 and 3 shows that empty slots are passed over.
  for (int16_t& s : foe.members) s = kNoGeneral;
  foe.members[0] = 150;
  foe.members[3] = 151;
  foe.lordSlot = 0;
  world.GeneralTable[150].loyalty = 0;    // asks to serve
  world.GeneralTable[151].loyalty = 200;  // does not
  // These values fix both answers whatever is drawn. An offer needs 3 x charm plus a draw of 0 to
  // 10 to exceed 5 x loyalty: 150 beats 0 for general 150, while even 160 falls short of 1000 for
  // general 151.
  world.GeneralTable[LordOf(world, 0)].charm = 50;
  Enter();
  MapScene* m = Attack(2);
  ASSERT_NE(m, nullptr);
  m->NextMessage();
  m->NextMessage();
  EXPECT_EQ(world.KingdomTable[enemy].status, kStatusDestroyed);
  EXPECT_EQ(m->Commands.PrisonerKingdom, enemy);
  ASSERT_EQ(m->MapMode, kMapPages);
  EXPECT_EQ(m->Pages.PageCount, 2);
  // As a continuation, 1104 brings up the next prisoner; as a menu command, the same number
  // releases the one on show. The two uses must be kept apart.
  EXPECT_EQ(m->Pages.ContinuationCode, 1104);
  ReadPages(*m);
  // Slot 3 first: no offer, so release, execute or persuade.
  ASSERT_EQ(m->MapMode, kMapCommandMenu);
  EXPECT_EQ(m->Commands.CurrentPrisoner, 151);
  EXPECT_EQ(m->FaceGeneral, 151);
  ASSERT_EQ(m->Buttons.ButtonCount, 3);
  EXPECT_EQ(m->Buttons.ButtonCodes[0], 1104);
  EXPECT_EQ(m->Buttons.ButtonCodes[1], 1103);
  EXPECT_EQ(m->Buttons.ButtonCodes[2], 1107);
  EXPECT_NE(m->HintText.text().find("의 처분은?"), std::string::npos);
  m->DispatchMapCommand(1104);
  EXPECT_EQ(world.GeneralTable[151].kingdom, kKingdomFree);
  ReadPages(*m);
  // Slot 0: he asks to serve; refused, only release and execution remain.
  EXPECT_EQ(m->Commands.CurrentPrisoner, 150);
  ASSERT_EQ(m->Buttons.ButtonCount, 2);
  EXPECT_EQ(m->Buttons.ButtonCodes[0], 1105);
  EXPECT_EQ(m->Buttons.ButtonCodes[1], 1106);
  // Refusing the offer settles nothing yet: the same prisoner stays and the menu is rebuilt with
  // two answers. Persuasion is not among them.
  EXPECT_EQ(m->DispatchMapCommand(1106), 1);
  ASSERT_EQ(m->Buttons.ButtonCount, 2);
  EXPECT_EQ(m->Buttons.ButtonCodes[0], 1104);
  EXPECT_EQ(m->Buttons.ButtonCodes[1], 1103);
  m->DispatchMapCommand(1104);
  ReadPages(*m);
  // The closing page, then the province and the month's story.
  EXPECT_EQ(m->MapMode, kMapCommandMenu);
  EXPECT_EQ(world.ProvinceOwners[target], 0);
  // The event is worked out from the province count after the conquest, so the target has to
  // change hands before the month's story is chosen.
  EXPECT_EQ(m->Cycle.PendingEvent, GetEventNumber(world, CountProvinces(world, 0)));
}

TEST_F(WarHandoverTest, WithoutARoundSceneTheWarStaysOnTheMap) {
  engine::RegisterScene(engine::SceneKind::kBattleRound, nullptr);
  Enter();
  map().Commands.TargetKingdom = enemy;
  map().Commands.TargetProvince = target;
  map().DispatchContinuation(613);
  // The fixture enters its map directly and not through the scene manager, so an empty manager
  // means that no change of scene took place.
  EXPECT_EQ(engine::SceneManager::Instance().Current(), nullptr);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  // A written record carries tag 240. Zero shows that the war was turned down before the record
  // was touched.
  EXPECT_EQ(world.Handover.tag, 0);
  // Nor does a war about nothing, or against no kingdom.
  RegisterRound(2);
  // Each pair spoils one value: the province is -1 in the first, and the kingdom is 42, one past
  // the highest accepted number, in the second. A round is registered this time, so the refusal
  // must come from the values.
  for (auto [k, p] : {std::pair{enemy, -1}, std::pair{42, target}}) {
    map().Commands.TargetKingdom = k;
    map().Commands.TargetProvince = p;
    map().DispatchContinuation(613);
    EXPECT_EQ(log.entered, 0);
    EXPECT_EQ(map().MapMode, kMapCommandMenu);
  }
}

TEST_F(WarHandoverTest, AFinalBattleHandsTheMapMusicToItsStory) {
  RegisterRound(5);
  Enter();
  // The slot number is saved first, because handing the music over sets the map's own field to -1.
  const int music = map().Sounds.MapBgmSlot;
  ASSERT_GE(music, 0);
  // The battle does not start here. The story becomes the current scene with the battle as its
  // successor, so the outcome registered above is not reached in this test.
  map().FinalBattle(76, 40);
  auto* story = dynamic_cast<EventScene*>(engine::SceneManager::Instance().Current());
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->ScriptNumber, 76);
  EXPECT_EQ(story->Music, music);
  EXPECT_NE(engine::SoundSlotKind(music), -1) << "the map's Leave left the slot open";
  EXPECT_EQ(map().Sounds.MapBgmSlot, -1) << "the map neither stops nor closes it";
  EXPECT_EQ(story->SuccessorMode, engine::kModeBattle);
  EXPECT_EQ(world.Handover.mode, kWarFinalBattle);
  EXPECT_EQ(world.Handover.opponentKingdom, 40);
  EXPECT_EQ(world.Handover.province, home) << "the player's lowest province";
  EXPECT_EQ(world.Handover.roundCounter, 0);
  EXPECT_EQ(LastWarOpening().opponentKingdom, 40);
}

TEST_F(WarHandoverTest, AFinalBattlesOutcomeLeadsToItsEnding) {
  struct Case {
    int outcome;
    int won;
  };
  for (const Case& c : {Case{5, 1}, Case{6, 0}}) {
    SCOPED_TRACE(c.outcome);
    world.PlayerKingdom = 0;
    // The record is built by hand as a finished battle would leave it, and passed straight to a
    // new map. The fields not set below stay zero.
    BattleHandover record{};
    record.tag = 240;
    record.mode = kWarFinalBattle;
    record.outcome = c.outcome;
    record.opponentKingdom = 40;
    record.province = home;
    record.cycleStep = kCycleTurns;
    scene_ = std::make_unique<MapScene>(world);
    scene_->Enter(engine::kModeCampaign, &record);
    EXPECT_EQ(map().Pages.PageCount, 1);
    EXPECT_EQ(map().Pages.ContinuationCode, 1002);
    map().NextMessage();
    engine::Scene* next = engine::SceneManager::Instance().Current();
    EndingMovieScene* ending = dynamic_cast<EndingMovieScene*>(next);
    // When a story comes first, the ending is found as its successor; otherwise the current scene
    // is the ending itself. Both forms must carry the same Won value.
    if (auto* story = dynamic_cast<EventScene*>(next)) ending = dynamic_cast<EndingMovieScene*>(story->Successor);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->Won, c.won);
    engine::SceneManager::Instance().ResetForTests();
    scene_.reset();
  }
}

}  // namespace

namespace {

using namespace campaign;

TEST_F(WarHandoverTest, ARecordOutsideTheTablesOnlyReturnsToTheMenu) {
  struct Case {
    int outcome, opponent, province;
  };
  // Each case breaks one field of an otherwise usable record: an outcome past the last one, an
  // undecided outcome, a kingdom above and below the range, and a province one past the last.
  for (const Case& c : {Case{7, 12, 3}, Case{-1, 12, 3}, Case{2, 42, 3}, Case{2, -1, 3}, Case{2, 12, 40}}) {
    SCOPED_TRACE(testing::Message() << c.outcome << " " << c.opponent << " " << c.province);
    const World before = world;
    BattleHandover record{};
    record.tag = 240;
    record.mode = kWarAttack;
    record.outcome = c.outcome;
    record.opponentKingdom = c.opponent;
    record.province = c.province;
    scene_ = std::make_unique<MapScene>(world);
    scene_->Enter(engine::kModeCampaign, &record);
    EXPECT_EQ(map().MapMode, kMapCommandMenu);
    EXPECT_EQ(map().Pages.PageCount, 0);
    EXPECT_TRUE(campaign_test::SameWorld(world, before)) << "no province moves";
    // This map was entered by hand, so the test also has to leave it by hand before destroying it.
    scene_->Leave(0);
    scene_.reset();
  }
}

}  // namespace
