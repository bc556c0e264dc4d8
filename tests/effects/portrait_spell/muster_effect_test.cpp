// The muster: its seven sparks, the flash that follows with the soldiers who
// join, the cap on how many join and how they are counted, the bright sheets
// it shows and takes back, and its sounds.
#include <gtest/gtest.h>

#include <memory>

#include "effects/portrait_spell/muster_effect.h"
#include "portrait/portrait_fixture.h"
#include "scripted_random.h"

namespace portrait_test {
namespace {

using effects::MusterEffect;

// Drives the muster through its phases: 1 while the sparks run, 2 during the flash, 3 after it.
// AddSoldiers is also called directly, so that its draws can be scripted apart from the Ticks.
class MusterTest : public PortraitTest {
 protected:
  std::unique_ptr<MusterEffect> Start() {
    auto e = std::make_unique<MusterEffect>();
    EXPECT_EQ(e->Init(scene.get()), 1);
    return e;
  }
  // Ticks 25 ms apart until the flash starts.
  void RunSparks(MusterEffect& e) {
    // The limit of 400 Ticks, 10 seconds on the test's clock, keeps a phase that does not end from
    // hanging the test.
    for (int k = 0; k < 400 && e.phase == 1; ++k) {
      e.Tick();
      Wait(25);
    }
    ASSERT_EQ(e.phase, 2);
  }
  static bool Playing(const effects::EffectSound& s) { return s.Playing(); }
};

TEST_F(MusterTest, SevenSparksStartAtLeast200MsApartWhileThePictureWaits) {
  B().soldiers = 1000;  // nobody joins
  auto e = Start();
  EXPECT_EQ(e->state, 0);
  EXPECT_EQ(e->phase, 1);
  e->Tick();
  ASSERT_NE(e->sparks[0], nullptr);
  EXPECT_EQ(e->sparks[0]->x, 287);
  EXPECT_EQ(e->sparks[0]->y, 90);
  EXPECT_EQ(e->sparks[1], nullptr);
  // 199 ms and then 1 ms more meet the 200 exactly: unlike the limits worded "more than", this one
  // is reached at equality.
  Wait(199);
  e->Tick();
  EXPECT_EQ(e->sparks[1], nullptr) << "199 ms is less than 200";
  Wait(1);
  e->Tick();
  ASSERT_NE(e->sparks[1], nullptr);
  EXPECT_EQ(e->sparks[1]->x, 376);
  EXPECT_EQ(e->width, e->fullWidth / 2) << "the picture waits until the sparks have run";
  e->DrawRow(engine::BackBuffer(), 29);
  EXPECT_TRUE(NothingOutsideTheView());
  RunSparks(*e);
  EXPECT_EQ(e->state, 1);
  EXPECT_EQ(e->flashOn, 1);
  // Finished sparks stay in their places, so each can still be asked after the flash has begun.
  for (int k = 0; k < MusterEffect::kSparks; ++k) EXPECT_EQ(e->sparks[k]->IsFinished(), 1) << k;
  e->Release();
}

TEST_F(MusterTest, ASparkShowsSixteenCellsOneEveryMoreThan35Ms) {
  // The strip is 16 cells wide and one high, so a cell measures 768 / 16 = 48 each way.
  engine::SurfacePtr art = platform::Surface::Create(16 * 48, 48);
  effects::MusterSpark spark;
  spark.Start(100, 100, art.get(), scene.get());
  EXPECT_EQ(spark.cellWidth, 48);
  EXPECT_EQ(spark.cellHeight, 48);
  Wait(35);
  EXPECT_EQ(spark.Tick(), 1);
  EXPECT_EQ(spark.frame, 0) << "35 ms is not more than 35";
  // Fifteen steps go from cell 0 to cell 15, and the sixteenth runs past the last cell and returns
  // 0. The limit of 40 only guards against a spark that does not end.
  int steps = 0;
  int running = 1;
  while (running && steps < 40) {
    Wait(36);
    running = spark.Tick();
    ++steps;
  }
  EXPECT_EQ(steps, 16);
  EXPECT_EQ(spark.IsFinished(), 1);
  EXPECT_EQ(spark.Tick(), 0);
}

TEST_F(MusterTest, ItsSoundsChangeWhenTheFlashStartsAndAllCloseOnRelease) {
  B().soldiers = 1000;
  auto e = Start();
  // All four sounds are opened by Init, though only one plays during the sparks; the flash later
  // starts two that are already open.
  EXPECT_EQ(OpenSlots(), 4);
  EXPECT_FALSE(Playing(e->sound)) << "the spell's own sound is stopped";
  EXPECT_TRUE(Playing(e->sound17));
  EXPECT_FALSE(Playing(e->sound09));
  EXPECT_FALSE(Playing(e->sound12));
  RunSparks(*e);
  EXPECT_FALSE(Playing(e->sound17));
  EXPECT_TRUE(Playing(e->sound09));
  EXPECT_TRUE(Playing(e->sound12));
  EXPECT_GT(RunToEnd(e.get()), 0);
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(MusterTest, NewSoldiersFillEmptyPlacesFromTheFrontAndTheGeneralCountsTheWholeArmy) {
  struct Case {
    bool onPlayer;
    int x;  // of the first new soldier, in place 3
  };
  for (const Case c : {Case{false, -140 - 90}, Case{true, 100 + 90}}) {
    // Both cases share one scene, so the soldiers and row counts of the first are cleared before
    // the second is laid out.
    for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
      for (auto& row : *grid)
        for (auto& s : row) s = {};
    for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
    const int side = c.onPlayer ? 0 : 1;
    Affect(c.onPlayer);
    for (int l = 0; l < 3; ++l) Put(side, 0, l, 0, battle::kSoldierStanding);
    Put(side, 5, 0, 0, battle::kSoldierStanding);  // beyond where the walk stops
    campaign::General& g = c.onPlayer ? A() : B();
    battle::BattleUnit& unit = (c.onPlayer ? scene->unitsA : scene->unitsB).units[0];
    g.soldiers = 100;
    g.morale = 77;
    // The unit's starting strength is the tightest of the limits here: 102 less the 100 the
    // general counts leaves room for 2.
    unit.startSoldiers = 102;
    scene->strengthA = 41;
    scene->strengthB = 42;
    auto e = Start();
    int added;
    {
      // target 900 + 50 + 100, at most 1000 and the unit's 102: 2 join.
      ScriptedRandom draws({{100, 50}, {1900, 2}, {2, 1}, {1900, 3}, {1900, 0}, {2, 0}});
      // After the draw for the target, each empty place draws out of 1900. Place 3 draws 2 and is
      // filled, its frame taken from the next draw; place 4 draws 3 and stays empty; place 5 draws
      // 0 and is filled. With 2 added the walk ends, so place 6 gets no draw.
      added = e->AddSoldiers();
    }
    EXPECT_EQ(added, 2);
    auto& grid = c.onPlayer ? scene->soldiersA : scene->soldiersB;
    const battle::Soldier& s = grid[0][3];
    EXPECT_EQ(s.state, battle::kSoldierStanding);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.direction, c.onPlayer ? -1 : 1);
    // The two strengths differ, 41 and 42, so a soldier given the other side's value would show.
    // Attack and guard both come from this value, morale from the general.
    EXPECT_EQ(s.attack, c.onPlayer ? 41 : 42);
    EXPECT_EQ(s.guard, c.onPlayer ? 41 : 42);
    EXPECT_EQ(s.morale, 77);
    EXPECT_EQ(s.row, 0);
    EXPECT_EQ(s.frame, 1);
    EXPECT_EQ(s.tinted, 1);
    EXPECT_EQ(grid[0][4].state, 0);
    EXPECT_EQ(grid[0][5].state, battle::kSoldierStanding);
    EXPECT_EQ(grid[0][6].state, 0);
    const int* counts = c.onPlayer ? scene->rowCountA : scene->rowCountB;
    const int* starts = c.onPlayer ? scene->rowStartA : scene->rowStartB;
    // The row's count and its starting count both take in the newcomers: 3 who stood there and 2
    // who joined.
    EXPECT_EQ(counts[0], 5);
    EXPECT_EQ(starts[0], 5);
    // Three met, two new, and the one the walk never reached.
    EXPECT_EQ(g.soldiers, 6);
    // The starting strength is rewritten as well, from 102 to the 6 on the field, and so agrees
    // with the general's count.
    EXPECT_EQ(unit.startSoldiers, 6);
    e->Release();
  }
}

TEST_F(MusterTest, NobodyJoinsAnArmyAtItsStartingStrength) {
  FillRows(1, 0, 1, 10);
  B().soldiers = 100;
  scene->unitsB.units[0].startSoldiers = 100;
  auto e = Start();
  const std::vector<uint8_t> before = SoldierBytes();
  {
    ScriptedRandom draws({{100, 99}});
    // The target is still drawn, 900 + 99 + 100, but the starting strength cuts it to 100, which
    // the general already has. No place is rolled, and the general keeps his 100 although only 20
    // soldiers are on the field.
    EXPECT_EQ(e->AddSoldiers(), 0);
  }
  EXPECT_EQ(SoldierBytes(), before);
  EXPECT_EQ(B().soldiers, 100);
  EXPECT_EQ(scene->unitsB.units[0].startSoldiers, 100);
  EXPECT_EQ(scene->rowCountB[0], 10);
  e->Release();
}

TEST_F(MusterTest, NoMoreThan1000EverJoin) {
  engine::SetRandomStateForTests(12345);
  B().soldiers = 950;
  scene->unitsB.units[0].startSoldiers = 5000;
  auto e = Start();
  // Even the lowest draw gives 900 + 950, far over 1000, and the unit's 5000 does not bind. So
  // 1000 - 950 = 50 join whatever the seed; the seed only fixes which places they take.
  EXPECT_EQ(e->AddSoldiers(), 50);
  EXPECT_EQ(CountState(1, battle::kSoldierStanding), 50);
  EXPECT_EQ(B().soldiers, 50) << "the general now counts the soldiers on the field";
  e->Release();
}

TEST_F(MusterTest, TheBrightSheetsReplaceWhatTheBattleKeptThenGoBack) {
  B().soldiers = 1000;
  scene->tintedB[0] = platform::Surface::Create(4, 4);  // left there by an earlier move
  auto e = Start();
  EXPECT_EQ(scene->tintedInUse, 1);
  ASSERT_NE(e->brightSheets[0], nullptr);
  // Each channel of 200 doubles to 400 and is held at 255.
  EXPECT_EQ(e->brightSheets[0]->GetPixel(3, 3), Rgb565(255, 255, 0)) << "yellow doubled";
  RunSparks(*e);
  const uint32_t start = e->flashStart;
  platform::Surface* bright = e->brightSheets[0].get();
  // The flash turns over every 200 ms. The first lit stretch shows no bright sheets; they go into
  // the scene when the flash comes on again at 400 and come back at 600.
  sys().SetTicks(start + 199);
  e->Tick();
  EXPECT_EQ(e->flashOn, 1);
  sys().SetTicks(start + 200);
  e->Tick();
  EXPECT_EQ(e->flashOn, 0);
  EXPECT_EQ(scene->tintedB[0]->Width(), 4) << "nothing shown yet, nothing taken";
  sys().SetTicks(start + 400);
  e->Tick();
  EXPECT_EQ(e->flashOn, 1);
  // The sheet is moved, not copied: the same surface is now in the scene and the effect's own
  // place is empty. The 4 x 4 sheet that was there is not put back afterwards.
  EXPECT_EQ(scene->tintedB[0].get(), bright);
  EXPECT_EQ(e->brightSheets[0], nullptr);
  sys().SetTicks(start + 600);
  e->Tick();
  EXPECT_EQ(scene->tintedB[0], nullptr);
  EXPECT_EQ(e->brightSheets[0].get(), bright);
  sys().SetTicks(start + 1800);
  e->Tick();
  EXPECT_EQ(e->phase, 2) << "1800 ms is not more than 1800";
  sys().SetTicks(start + 2000);
  e->Tick();
  EXPECT_EQ(e->phase, 3);
  EXPECT_EQ(e->flashOn, 0);
  EXPECT_EQ(scene->tintedInUse, 0);
  EXPECT_EQ(scene->tintedB[0], nullptr);
  // Release while the bright sheets are shown takes them back once.
  e->Release();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(scene->tintedA[i], nullptr);
    EXPECT_EQ(scene->tintedB[i], nullptr);
  }
  EXPECT_EQ(scene->tintedInUse, 0);

  // A second muster is stopped at 400 ms, with its sheets still in the scene. It is destroyed
  // before the check, so neither Release nor the destructor may leave one behind.
  auto early = Start();
  RunSparks(*early);
  sys().SetTicks(early->flashStart + 200);
  early->Tick();
  sys().SetTicks(early->flashStart + 400);
  early->Tick();
  ASSERT_NE(scene->tintedB[0], nullptr);
  early->Release();
  early.reset();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedB[i], nullptr);
}

TEST_F(MusterTest, ItChangesNothingThroughItsRows) {
  FillRows(1, 0, 0, 5);
  auto e = Start();
  const std::vector<uint8_t> before = SoldierBytes();
  // Joining is the work of AddSoldiers, so passing over all the rows must leave every byte of the
  // soldiers alone.
  for (int r = 0; r < battle::kDepthRows; ++r) EXPECT_EQ(e->ApplyRow(r, scene.get()), 1);
  EXPECT_EQ(SoldierBytes(), before);
  e->Release();
}

}  // namespace
}  // namespace portrait_test
