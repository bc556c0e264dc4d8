/*
 * Plays the field battle as a scene: a WarStep goes into Enter, OnFrame runs as the test moves the
 * clock, and a click on the result leaves for the round or for another battle. Phases 0 to 2
 * belong to the special moves, 3 is the melee and 4 the result. The drawing tests skip Enter, set
 * up the view, sheets and rows themselves and read pixels back. In the stage tests FakeEffect
 * takes the place of the real effects, and its static counters tell how the battle treated it.
 * Registered scenes and the effect factory outlive a scene, so each fixture removes what it
 * installed.
 */
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/field/field_media.h"
#include "battle/move_effect.h"
#include "battle/war_scenes.h"
#include "campaign/world/moves.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/picture/pictures.h"
#include "engine/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "field_fixture.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "scripted_random.h"

namespace battle_test {
namespace {

namespace fm = battle::field_media;
using battle::BattleScene;
using battle::Soldier;

// Stands in for the round scene and keeps what it was entered with.
struct RoundProbe : engine::Scene {
  // The counts are static because the battle creates this scene through the registered maker, and
  // no test holds the object.
  static inline int entered = 0;
  static inline battle::WarOpening opening = {};
  int Enter(int mode, void* param) override {
    ++entered;
    EXPECT_EQ(mode, engine::kModeBattle);
    // The opening is copied on entry, so the tests can read it after the battle that passed it has
    // gone.
    opening = *static_cast<battle::WarOpening*>(param);
    return 1;
  }
};

// The field battle over the generated media, entered as the formation scene
// hands it over.
class FieldSceneTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    engine::InitDisplay();
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    battle::ClearWarScenes();
    // A static count carries over from one test to the next unless it is cleared here.
    RoundProbe::entered = 0;
    battle::RegisterWarScene(battle::WarSceneKind::kRound, [] { return new RoundProbe; });
    step.setup = {kB, 1, 0, kA, 0, kA, 0};
    // The armies travel in the step, so they are copied from the ones the base fixture placed in
    // the scene.
    step.unitsA = scene->unitsA;
    step.unitsB = scene->unitsB;
    step.formationA = 0;
    step.formationB = 0;
    step.rivalPair = step.musicSlot = -1;
    A().soldiers = 120;
    B().soldiers = 90;
    A().morale = B().morale = 50;
  }
  void TearDown() override {
    // A test that clicks through the result clears the flag, since the battle has been left by
    // then and must not be left twice.
    if (entered_) scene->Leave(0);
    battle::ClearWarScenes();
    engine::ShutdownSound();
    FieldTest::TearDown();
  }

  int Enter() {
    // The fixed seed makes deployment and melee repeat exactly, so tests that expect a certain
    // outcome hold from run to run.
    engine::SetRandomStateForTests(2024);
    const int r = scene->Enter(engine::kModeBattle, &step);
    // Enter also returns 1 when the battle could not be loaded and the war has already gone on to
    // the round. In that case there is nothing to leave.
    entered_ = r == 1 && RoundProbe::entered == 0;
    return r;
  }
  // Frames 25 ms apart until the result, at most cap of them.
  int RunToResult(int cap) {
    int frames = 0;
    // The cap ends the loop if a melee never reaches its result; the callers then fail on the
    // phase.
    while (scene->phase != 4 && frames < cap) {
      sys().Advance(25);
      scene->OnFrame();
      ++frames;
    }
    return frames;
  }
  // States 1 to 5 are living soldiers. An empty place is 0, and the states above 5 no longer count
  // towards the army.
  int Live(const battle::SoldierGrid& army) {
    int n = 0;
    for (const auto& row : army)
      for (const Soldier& s : row) n += s.state >= 1 && s.state <= 5;
    return n;
  }

  battle::WarStep step = {};
  bool entered_ = false;
};

TEST_F(FieldSceneTest, AWholeBattleIsFoughtToItsResultAndTheRoundGoesOn) {
  A().soldiers = 150;
  A().strength = 90;
  B().soldiers = 25;
  B().strength = 1;
  // Personality 0 makes the rout likely but not certain: it fails when Random(6) gives 0. The
  // fixed seed keeps the outcome the same.
  B().personality = 0;
  ASSERT_EQ(Enter(), 1);
  EXPECT_EQ(scene->phase, 3);  // no special move: straight into the melee
  EXPECT_EQ(scene->totalA, 150);
  EXPECT_EQ(scene->totalB, 25);
  sys().Advance(25);
  ASSERT_EQ(scene->OnFrame(), 1);
  // The gate measures from the last frame that passed, so a call 24 ms later returns 0 and does
  // nothing.
  sys().Advance(24);
  EXPECT_EQ(scene->OnFrame(), 0);  // paced out
  const int frames = RunToResult(4000);
  ASSERT_EQ(scene->phase, 4) << "no result after " << frames << " frames";
  // At the result the generals must already carry their losses, and the grids, the totals and the
  // generals must agree.
  EXPECT_EQ(A().soldiers, Live(scene->soldiersA));
  EXPECT_EQ(B().soldiers, Live(scene->soldiersB));
  EXPECT_EQ(A().soldiers, scene->totalA);
  EXPECT_EQ(B().soldiers, scene->totalB);
  EXPECT_LE(A().soldiers, 150);
  EXPECT_LE(B().soldiers, 25);
  for (int m : {A().morale, B().morale}) {
    EXPECT_GE(m, 0);
    EXPECT_LE(m, 100);
  }
  // The strong army wins: the weak one is wiped out or routed.
  if (B().soldiers < 1)
    EXPECT_EQ(scene->outcome, battle::kFieldBWipedOut);
  else
    EXPECT_EQ(scene->outcome, battle::kFieldBRouted);
  // A rout takes a lead of more than 95 soldiers, so a routed opponent already implies this; for a
  // wiped-out one it is a separate check.
  EXPECT_GT(A().soldiers, 95);

  // A click while the plates still slide is ignored.
  EXPECT_EQ(scene->OnLButtonDown(320, 300), 0);
  // The counters are copied into a vector, so a later change in the world cannot alter the earlier
  // reading.
  auto counters = [this] {
    return std::vector<int32_t>(std::begin(world.GrowthCounters[kA]), std::end(world.GrowthCounters[kA]));
  };
  const std::vector<int32_t> before = counters();
  // Twenty frames, half a second, are enough for both plates to slide to 0.
  for (int k = 0; k < 20; ++k) {
    sys().Advance(25);
    scene->OnFrame();
  }
  EXPECT_EQ(scene->resultSlideX, 0);
  EXPECT_EQ(scene->resultSlideY, 0);
  // The winner grows once, when the banner first shows its text.
  const std::vector<int32_t> grown = counters();
  EXPECT_NE(grown, before);
  // The banner goes on being drawn in these frames, and the winner must not grow again with each
  // of them.
  for (int k = 0; k < 5; ++k) {
    sys().Advance(25);
    scene->OnFrame();
  }
  EXPECT_EQ(counters(), grown);
  EXPECT_EQ(scene->OnLButtonDown(320, 300), 1);
  // The accepted click has left the battle, so TearDown must not leave it again.
  entered_ = false;
  EXPECT_EQ(RoundProbe::entered, 1);
  EXPECT_EQ(RoundProbe::opening.playerKingdom, 0);
  EXPECT_EQ(RoundProbe::opening.opponentKingdom, 1);
  EXPECT_EQ(RoundProbe::opening.unitsA.units[0].general, kA);
}

TEST_F(FieldSceneTest, AnEmptyOpponentIsWipedOutOnTheFirstMeleeFrame) {
  // The battle is still entered and drawn with an army of nobody; the first melee frame finds it
  // empty and goes straight to the result.
  B().soldiers = 0;
  ASSERT_EQ(Enter(), 1);
  EXPECT_EQ(scene->totalB, 0);
  sys().Advance(25);
  scene->OnFrame();
  EXPECT_EQ(scene->phase, 4);
  EXPECT_EQ(scene->outcome, battle::kFieldBWipedOut);
  // The plates slide in; then a click hands the war back to the round.
  for (int k = 0; k < 20; ++k) {
    sys().Advance(25);
    scene->OnFrame();
  }
  // "YOU WIN" in white over the battlefield.
  const platform::Surface& shown = sys().Screen();
  // Pure white is 0xFFFF in 16-bit colour. Counting such pixels where the banner stands shows that
  // its text was drawn, without tying the test to the shape of the letters.
  int white = 0;
  for (int y = 200; y < 260; ++y)
    for (int x = 232; x < 520; ++x) white += shown.GetPixel(x, y) == 0xFFFF;
  EXPECT_GT(white, 300);
  // The click may land anywhere, even far from the banner.
  EXPECT_EQ(scene->OnLButtonDown(10, 10), 1);
  entered_ = false;
  EXPECT_EQ(RoundProbe::entered, 1);
  EXPECT_EQ(RoundProbe::opening.province, 0);
}

TEST_F(FieldSceneTest, AnUndecidedBattleIsFoughtAgainInTheSameFormations) {
  // With 60 soldiers the lead can never pass 95, so a rout is impossible and the battle stays open
  // as long as both armies keep a man.
  A().soldiers = 60;
  B().soldiers = 60;
  step.formationA = 4;
  step.formationB = 5;
  ASSERT_EQ(Enter(), 1);
  RunToResult(4000);
  ASSERT_EQ(scene->phase, 4);
  ASSERT_EQ(scene->outcome, battle::kFieldUndecided);
  for (int k = 0; k < 20; ++k) {
    sys().Advance(25);
    scene->OnFrame();
  }
  EXPECT_EQ(scene->OnLButtonDown(320, 300), 1);
  entered_ = false;
  EXPECT_EQ(RoundProbe::entered, 0);
  // The new battle is a separate scene held by the scene manager, not the one the fixture owns.
  auto* again = dynamic_cast<BattleScene*>(engine::SceneManager::Instance().Current());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, scene.get());
  EXPECT_EQ(again->formationA, 4);
  EXPECT_EQ(again->formationB, 5);
  EXPECT_EQ(again->phase, 3);
  // The second battle deploys the survivors, so the losses of the first are carried over.
  EXPECT_EQ(again->totalA, A().soldiers);
}

TEST_F(FieldSceneTest, KeysAndClicksOutsideTheirPhasesDoNothing) {
  ASSERT_EQ(Enter(), 1);
  // The phase is set by hand to try the input without playing through a move. In phase 1 neither
  // the arrows nor F5 count; in phase 2 F5 does; in phase 3 the arrows move the camera.
  scene->phase = 1;
  EXPECT_EQ(scene->OnKeyDown(static_cast<int>(platform::keys::kLeft)), 0);
  EXPECT_EQ(scene->OnKeyDown(static_cast<int>(platform::keys::kF5)), 0);
  EXPECT_EQ(scene->replayMovie, 0);
  EXPECT_EQ(scene->OnLButtonDown(100, 100), 0);
  scene->phase = 2;
  EXPECT_EQ(scene->OnKeyDown(static_cast<int>(platform::keys::kF5)), 1);
  EXPECT_EQ(scene->replayMovie, 1);
  scene->phase = 3;
  EXPECT_EQ(scene->OnKeyDown(static_cast<int>(platform::keys::kRight)), 1);
  EXPECT_EQ(scene->view.cameraX, 20);
  // The camera stops at 700, and a key that cannot move it further returns 0.
  scene->view.cameraX = 700;
  EXPECT_EQ(scene->OnKeyDown(static_cast<int>(platform::keys::kRight)), 0);
  EXPECT_EQ(scene->OnRButtonUp(1, 1), 0);
}

// A sheet that cannot be read leaves nothing loaded and the game not on a
// black screen: the war goes on with this battle lost.
TEST_F(FieldSceneTest, AMissingSheetLosesTheBattleAndTheWarGoesOn) {
  const std::filesystem::path folder = std::filesystem::path(platform::ProgramFolder()) / "field-no-sheets";
  std::filesystem::create_directories(folder / "Battle");
  // The battlefield picture is the one file supplied, so loading gets past it and fails at the
  // head sheet. The battlefield must then be given up again, which the null checks below confirm.
  std::filesystem::copy_file(std::filesystem::path(platform::ProgramFolder()) / "Data2/Bitmap2/Battle/sent00.BMP",
                             folder / "Battle/sent00.BMP", std::filesystem::copy_options::overwrite_existing);
  engine::Media().Data2Bitmap = folder.string() + "/";
  // Success is reported although the battle never starts, because the round scene has taken over
  // inside this call.
  EXPECT_EQ(Enter(), 1);
  ASSERT_FALSE(sys().ShownBoxes().empty());
  EXPECT_EQ(sys().ShownBoxes().back().text, "Error read head.apj");
  EXPECT_EQ(RoundProbe::entered, 1);
  // The player's unit is the one put out of action; the opponent's stays able, which makes this a
  // lost battle.
  EXPECT_EQ(RoundProbe::opening.unitsA.units[0].able, 0);
  EXPECT_EQ(RoundProbe::opening.unitsB.units[0].able, 1);
  EXPECT_EQ(scene->battlefield, nullptr);
  EXPECT_EQ(scene->rainPicture, nullptr);
  EXPECT_EQ(scene->headSheet.ImageCount, 0);
  std::filesystem::remove_all(folder);
}

// --- the view ---

TEST_F(FieldSceneTest, TheViewFollowsTheCameraWithinThePicture) {
  scene->view = {0, 0, 0, 54, {18, 80, 625, 426}};
  scene->battlefieldWidth = 1024;
  // The camera travels 1400 units, from -700 to 700, and the 607-pixel view can slide 1024 - 607 -
  // 3 = 414 pixels over the picture. At camera 0 that puts the left edge at 700 x 414 / 1400 =
  // 207.
  scene->viewScale = (1024 - 607 - 3) / 1400.0;
  struct Case {
    int camera, left, right, stored;
  };
  // At the far left the view is held 2 pixels inside the picture. A camera beyond the end is also
  // written back, so -900 becomes -700 and the next key starts from there.
  for (const Case c : {Case{-700, 2, 609, -700}, Case{-900, 2, 609, -700}, Case{0, 207, 814, 0},
                       Case{700, 414, 1021, 700}}) {
    scene->view.cameraX = c.camera;
    const platform::Rect r = scene->GetViewRect();
    EXPECT_EQ(r.left, c.left) << c.camera;
    EXPECT_EQ(r.right, c.right) << c.camera;
    EXPECT_EQ(r.top, 54);
    EXPECT_EQ(r.bottom, 400);
    EXPECT_EQ(scene->view.cameraX, c.stored);
  }
  // Now 1400 x 0.3 = 420 would end the view at 1027, three pixels past the picture, so it is moved
  // back to 417.
  scene->viewScale = 0.3;  // a wider travel than the picture: held at its right edge
  scene->view.cameraX = 700;
  const platform::Rect r = scene->GetViewRect();
  EXPECT_EQ(r.right, 1024);
  EXPECT_EQ(r.left, 1024 - 607);
}

TEST_F(FieldSceneTest, APictureShorterThanTheViewIsClippedNotOverread) {
  platform::Surface* back = engine::BackBuffer();
  ASSERT_NE(back, nullptr);
  // The view is 346 pixels high and the picture only 300, so the view begins at -46. Its first 46
  // lines have no picture, and drawing starts at 80 + 46 = 126.
  scene->view = {0, 0, 0, 300 - 346, {18, 80, 625, 426}};
  scene->battlefield = platform::Surface::Create(1024, 300);
  platform::Fill(*scene->battlefield, scene->battlefield->Bounds(), 0x07E0);
  scene->battlefieldWidth = 1024;
  scene->battlefieldHeight = 300;
  scene->viewScale = (1024 - 607 - 3) / 1400.0;
  // The blue ground shows which pixels the drawing left alone. The right and bottom edges are
  // exclusive, so 624 and 425 are the last ones covered.
  platform::Fill(*back, back->Bounds(), 0x001F);
  scene->DrawBattlefield(back);
  EXPECT_EQ(back->GetPixel(100, 80), 0x001Fu);
  EXPECT_EQ(back->GetPixel(100, 125), 0x001Fu);
  EXPECT_EQ(back->GetPixel(100, 126), 0x07E0u);
  EXPECT_EQ(back->GetPixel(624, 425), 0x07E0u);
  EXPECT_EQ(back->GetPixel(625, 425), 0x001Fu);
}

// --- the status panel's bars ---

TEST_F(FieldSceneTest, PowerBarsFillFivePointsACell) {
  struct Case {
    int power, full, partialA, partialB;  // partial -1: none
  };
  // A power of 12 fills 2 cells and leaves 2 points: pattern 20 + 2 = 22 for A and 4 x 2 = 8 for
  // B. From 95 on there are 18 full cells and no partial one. Below zero the bar is empty,
  // although the remainder of -3 by 5 is negative in C++.
  for (const Case c : {Case{94, 18, 24, 16}, Case{95, 18, -1, -1}, Case{500, 18, -1, -1}, Case{0, 0, -1, -1},
                       Case{-7, 0, -1, -1}, Case{-3, 0, -1, -1}, Case{12, 2, 22, 8}}) {
    engine::SpriteSheet sheet;
    // The sheet is built by hand and not loaded, so its number of objects has to be set before the
    // bars are written.
    sheet.ObjectCount = fm::kHeadObjects;
    battle::SetPowerBars(sheet, c.power, c.power);
    for (int k = 0; k < fm::kBarCells; ++k) {
      const int a = sheet.Objects[fm::kBarFirstA + k].Pattern[0];
      const int b = sheet.Objects[fm::kBarFirstB + k].Pattern[0];
      SCOPED_TRACE(testing::Message() << "power " << c.power << " cell " << k);
      if (k < c.full) {
        EXPECT_EQ(a, 38);
        EXPECT_EQ(b, 18);
      } else if (k == c.full && c.partialA >= 0) {
        EXPECT_EQ(a, c.partialA);
        EXPECT_EQ(b, c.partialB);
      } else {
        EXPECT_EQ(a, 20);
        EXPECT_EQ(b, 0);
      }
    }
  }
}

// --- soldiers on the screen ---

TEST_F(FieldSceneTest, TheOpponentsSheetsAreTheCellsMirrored) {
  // Both generals share a race, so the two sets of sheets come from the same pictures and can be
  // compared pixel by pixel.
  B().race = A().race = 10;
  ASSERT_EQ(scene->LoadSoldierSheets(), 1);
  for (int i = 0; i < fm::kSizeClasses; ++i) {
    const platform::Surface* a = scene->sheetsA[i].get();
    const platform::Surface* b = scene->sheetsB[i].get();
    ASSERT_TRUE(a && b);
    const int w = scene->cellSize[i];
    EXPECT_EQ(w, fm::kSoldierSizes[i]);
    EXPECT_GE(a->Width(), 9 * w);
    int differs = 0;
    // Each cell is mirrored on its own and the cells keep their order. In a 32-pixel cell, column
    // 0 of A matches column 31 of B; mirroring the whole sheet would reverse the animation.
    for (int cell = 0; cell < 9; ++cell)
      for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
          // Same shape, mirrored; only the army's colour differs.
          ASSERT_EQ(a->GetPixel(cell * w + x, y) == 0, b->GetPixel(cell * w + w - 1 - x, y) == 0)
              << "size " << w << " cell " << cell;
          differs += a->GetPixel(cell * w + x, y) != b->GetPixel(cell * w + w - 1 - x, y);
        }
    EXPECT_GT(differs, 0) << "the armies look alike at size " << w;
  }
  for (int slot = 0; slot < fm::kFadeSlots; ++slot) {
    ASSERT_TRUE(scene->fadeSheetsA[slot] && scene->fadeSheetsB[slot]);
    EXPECT_EQ(scene->fadeCellWidth[slot], fm::kFadeCellSizes[slot]);
  }
}

TEST_F(FieldSceneTest, ASoldierStandsWhereHisRowPutsHimAndBobsOnlyNearTheMiddle) {
  ASSERT_EQ(scene->LoadSoldierSheets(), 1);
  platform::Surface* back = engine::BackBuffer();
  scene->clipRect = {18, 156, 625, 426};
  scene->view.cameraX = 0;
  scene->DeployArmies();  // the row and bob tables
  // Only the tables filled by the deployment are wanted here; the soldier to be drawn stands in a
  // row of the test's own.
  std::memset(scene->soldiersA, 0, sizeof scene->soldiersA);
  Soldier row[battle::kRowPlaces] = {};
  row[0].direction = -1;
  row[0].y = scene->rowY[29];
  row[0].state = battle::kSoldierStanding;
  platform::Fill(*back, back->Bounds(), 0);
  {
    // A standing soldier does not bob, so drawing him takes no random number even in the middle of
    // the field.
    ScriptedRandom none({});
    EXPECT_EQ(scene->DrawSoldierRow(back, row, 4, 1.0, 29, 0), 1);
  }
  // The 32-pixel cell at (320, 386), cut by the clip rectangle's bottom.
  int inside = 0, outside = 0;
  // With the camera at 0, place 0 is drawn at x 320, and the nearest row's 160 lands at y 386.
  // Coloured pixels elsewhere would mean a wrong place or a wrong cell.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (back->GetPixel(x, y) != 0) (x >= 320 && x < 352 && y >= 386 && y < 426 ? inside : outside)++;
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);

  row[0].state = battle::kSoldierAdvancing;
  row[0].x = 1000;
  {
    ScriptedRandom none({});  // no bob at 1000 or more
    scene->DrawSoldierRow(back, row, 4, 1.0, 29, 0);
  }
  // At 999 a marching soldier still bobs and takes one draw of Random(4). The limit of 1000 holds
  // on both sides, as the case at -1000 shows.
  row[0].x = 999;
  {
    ScriptedRandom bob({{4, 2}});
    scene->DrawSoldierRow(back, row, 4, 1.0, 29, 0);
  }
  row[0].x = -1000;
  {
    ScriptedRandom none({});
    scene->DrawSoldierRow(back, row, 4, 1.0, 29, 0);
  }
}

// Far rows first, and in each row army B before army A: the nearer soldier
// covers the farther one.
TEST_F(FieldSceneTest, RowsAreDrawnFarToNearWithArmyBFirst) {
  platform::Surface* back = engine::BackBuffer();
  scene->clipRect = {18, 156, 625, 426};
  scene->view.cameraX = 0;
  // All size classes get a plain sheet, red for A and blue for B, so the colour of one pixel tells
  // who was drawn last. The colour key 0 occurs in neither and hides nothing.
  for (int i = 0; i < 5; ++i) {
    scene->cellSize[i] = 24;
    scene->sheetsA[i] = platform::Surface::Create(24 * 9, 24);
    scene->sheetsB[i] = platform::Surface::Create(24 * 9, 24);
    platform::Fill(*scene->sheetsA[i], scene->sheetsA[i]->Bounds(), 0xF800);
    platform::Fill(*scene->sheetsB[i], scene->sheetsB[i]->Bounds(), 0x001F);
    scene->sheetsA[i]->SetColorKey(0);
    scene->sheetsB[i]->SetColorKey(0);
  }
  // With all rows at one height the soldiers overlap completely, and just the order of drawing
  // decides who is seen.
  for (int r = 0; r < battle::kDepthRows; ++r) scene->rowY[r] = 100;  // every row on one line
  Put(0, 10, 0, 0, battle::kSoldierStanding).y = 100;
  Put(1, 10, 0, 0, battle::kSoldierStanding).y = 100;
  ScriptedRandom none({});
  scene->DrawAllRows(back);
  EXPECT_EQ(back->GetPixel(330, 330), 0xF800u);  // A over B in the same row
  Put(1, 11, 0, 0, battle::kSoldierStanding).y = 100;
  scene->DrawAllRows(back);
  EXPECT_EQ(back->GetPixel(330, 330), 0x001Fu);  // the nearer row over both
}

TEST(BattleFrameGate, LetsAFrameThroughEvery25msAcrossTheWrap) {
  battle::ResetBattleFrameGate();
  // After a reset the first frame passes whatever the clock says. The refused frame that follows
  // does not move the starting point, so the wait is still counted from here.
  EXPECT_TRUE(battle::PassBattleFrameGate(0xFFFFFFF0u));
  EXPECT_FALSE(battle::PassBattleFrameGate(0xFFFFFFF0u + 24));
  EXPECT_TRUE(battle::PassBattleFrameGate(0xFFFFFFF0u + 25));  // 9 after the wrap
  EXPECT_FALSE(battle::PassBattleFrameGate(20));
  // The last frame passed at 9, so 20 is only 11 ms later and 34 is exactly 25. Unsigned
  // subtraction gives the right distance across the wrap as well.
  EXPECT_TRUE(battle::PassBattleFrameGate(34));
}

// --- media ---

// Every soldier, fading and battlefield picture the battle can open is
// generated at the size the battle reads it at.
TEST_F(FieldSceneTest, EveryPictureTheBattleOpensIsThere) {
  const std::string& folder = engine::Media().Data2Bitmap;
  for (int race = 0; race < fm::kRaces; ++race)
    for (int size : fm::kSoldierSizes) {
      char path[256];
      std::snprintf(path, sizeof path, fm::kSoldierFormat, folder.c_str(), fm::kRaceWords[race], size);
      engine::SurfacePtr p = engine::LoadBitmapSurface(path);
      ASSERT_NE(p, nullptr) << path;
      // The height must match the size exactly because the cells are square; the width may exceed
      // the cells needed.
      EXPECT_EQ(p->Height(), size) << path;
      EXPECT_GE(p->Width(), fm::kSoldierCells * size) << path;
    }
  for (int slot = 0; slot < fm::kFadeSlots; ++slot) {
    char path[256];
    std::snprintf(path, sizeof path, fm::kFadeFormat, folder.c_str(), fm::kFadeLetters[slot]);
    engine::SurfacePtr p = engine::LoadBitmapSurface(path);
    ASSERT_NE(p, nullptr) << path;
    // A fading sheet is one line of eight square cells.
    EXPECT_EQ(p->Width(), 8 * p->Height());
  }
  for (int terrain = 0; terrain < fm::kTerrains; ++terrain)
    for (int weather = 0; weather < 8; ++weather) {
      const std::string path = engine::MakeBattlefieldPath(terrain, weather);
      // The backgrounds are only looked up, not loaded, for each terrain in each of the eight
      // weathers.
      EXPECT_TRUE(engine::MediaFileExists(path)) << path;
    }
  engine::SpriteSheet head;
  ASSERT_TRUE(engine::LoadSpriteSheet(engine::PathPrintf(fm::kHeadSheet, folder.c_str()), &head));
  EXPECT_GE(head.ObjectCount, 42);
  ASSERT_TRUE(head.Images[fm::kHeadPlateImage].Surface);
  EXPECT_GE(head.Images[fm::kHeadPlateImage].PictureWidth, 511);
  EXPECT_GE(head.Images[fm::kHeadPlateImage].PictureHeight, 78);
  engine::FreeSpriteSheet(&head);
}

// --- the special-move stages ---

// An effect that runs three ticks and records what the battle asks of it.
struct FakeEffect : battle::SpecialMoveEffect {
  // The battle deletes the effect when its stage ends, so the record has to live outside the
  // object.
  static inline int made = 0, released = 0, deleted = 0, ticks = 0, setWeather = -1;
  static inline std::vector<int> rows;
  static void Reset() {
    made = released = deleted = ticks = 0;
    setWeather = -1;
    rows.clear();
  }
  static battle::SpecialMoveEffect* Make(int move, BattleScene* battle) {
    EXPECT_EQ(move, battle->currentMove);
    auto* e = new FakeEffect;
    // The maker initialises the effect itself, so Tick can rely on the battle pointer from the
    // first call.
    e->Init(battle);
    ++made;
    return e;
  }
  // Deletion is counted apart from Release, because the battle owes the effect both, once each.
  ~FakeEffect() override { ++deleted; }
  int Init(BattleScene* battle) override {
    battle_ = battle;
    return 1;
  }
  int DrawRow(platform::Surface*, int) override { return 1; }
  int ApplyRow(int row, BattleScene*) override {
    rows.push_back(row);
    return 1;
  }
  // The first two ticks return 1 to go on and the third returns 0 to end the effect. A weather
  // change comes with that last tick, so it is in force when the next stage is considered.
  int Tick() override {
    if (++ticks == 3 && setWeather >= 0) battle_->weather = setWeather;
    return ticks < 3;
  }
  int Release() override {
    ++released;
    return 1;
  }
  BattleScene* battle_ = nullptr;
};

// A move acting on its user's own army (own) or on the enemy's.
int FindMove(bool own) {
  // The search begins at 1 because 0 in a step means that no move was chosen. Without a match the
  // result is -1.
  for (int m = 1; m < campaign::kMoveCount; ++m)
    if (campaign::MoveActsOnOwnArmy(m) == (own ? 1 : 0)) return m;
  return -1;
}

class FieldStageTest : public FieldSceneTest {
 protected:
  void SetUp() override {
    FieldSceneTest::SetUp();
    FakeEffect::Reset();
    // The factory is shared by all battles, so it is installed after the base set-up and taken out
    // again in TearDown.
    BattleScene::InstallEffectFactory(&FakeEffect::Make);
  }
  void TearDown() override {
    BattleScene::InstallEffectFactory(nullptr);
    FieldSceneTest::TearDown();
  }
  // Frames until the melee begins, at most cap.
  void RunToMelee(int cap = 4000) {
    for (int k = 0; k < cap && scene->phase != 3; ++k) {
      sys().Advance(25);
      engine::PollMovieEvents();  // as the main loop does
      scene->OnFrame();
    }
  }
};

TEST_F(FieldStageTest, OnlyTheOpponentsMoveStartsItsStageAtOnce) {
  const int own = FindMove(true), other = FindMove(false);
  ASSERT_GT(own, 0);
  ASSERT_GT(other, 0);
  struct Case {
    int move, camera;
  };
  // The camera turns to the army the move acts on. A move for the opponent's own army looks left
  // to army B at -493, one against the player looks right to army A at 503.
  for (const Case c : {Case{own, -493}, Case{other, 503}}) {
    step.moveA = 0;
    step.moveB = c.move;
    ASSERT_EQ(Enter(), 1);
    EXPECT_EQ(scene->phase, 0);
    EXPECT_EQ(scene->moveStage, 1);
    EXPECT_EQ(scene->currentMove, c.move);
    EXPECT_EQ(scene->view.cameraX, c.camera) << c.move;
    // Arrow keys do nothing before the melee.
    EXPECT_EQ(scene->OnKeyDown(static_cast<int>(platform::keys::kLeft)), 0);
    // Each case needs an unused scene: this one is left, the flag is cleared so TearDown does not
    // leave it again, and the new one gets the world that Enter works on.
    scene->Leave(0);
    entered_ = false;
    scene = std::make_unique<BattleScene>();
    scene->SetWorld(&world);
  }
}

TEST_F(FieldStageTest, AStageRunsItsEffectRowByRowAndThenTheMeleeBegins) {
  step.moveA = FindMove(false);
  ASSERT_EQ(Enter(), 1);
  EXPECT_EQ(scene->phase, 0);
  // A move against the enemy affects the opponent's kingdom when the player uses it.
  EXPECT_EQ(scene->affectedSide, scene->opponentKingdom);
  RunToMelee();
  ASSERT_EQ(scene->phase, 3);
  EXPECT_EQ(FakeEffect::made, 1);
  EXPECT_EQ(FakeEffect::released, 1);
  EXPECT_EQ(FakeEffect::deleted, 1);
  EXPECT_EQ(scene->effect, nullptr);
  EXPECT_EQ(FakeEffect::ticks, 3);
  // Three frames, each over the rows that hold soldiers, far to near.
  ASSERT_FALSE(FakeEffect::rows.empty());
  // The same rows are visited in each of the three frames, so the number of calls divides by
  // three: 60 calls would be 20 rows a frame.
  EXPECT_EQ(FakeEffect::rows.size() % 3, 0u);
  const size_t per = FakeEffect::rows.size() / 3;
  for (size_t k = 1; k < per; ++k) EXPECT_LT(FakeEffect::rows[k - 1], FakeEffect::rows[k]);
  // The rows are chosen by their starting counts, so either army having begun there is enough.
  for (int r : FakeEffect::rows) EXPECT_TRUE(scene->rowStartA[r] > 0 || scene->rowStartB[r] > 0) << r;
  EXPECT_EQ(scene->view.cameraX, 0);
}

// The player's move that turns the weather against the opponent's move
// cancels it, and the opponent keeps it for a later round.
TEST_F(FieldStageTest, AWeatherTheOpponentsMoveCannotUseCancelsIt) {
  int moveB = -1, badWeather = -1;
  // This looks for a move that works in weather 0 but not in some other weather, and keeps that
  // other one for the effect to bring in.
  for (int m = 1; m < campaign::kMoveCount && moveB < 0; ++m)
    for (int w = 1; w < campaign::kClimateCount; ++w)
      if (campaign::GetMoveParams(m).climates[0] && !campaign::GetMoveParams(m).climates[w]) {
        moveB = m;
        badWeather = w;
        break;
      }
  ASSERT_GT(moveB, 0);
  step.moveA = FindMove(false);
  step.moveB = moveB;
  // The move and its used mark share slot 1. Giving the move back means finding it among the
  // general's moves and clearing the mark in the same slot.
  B().moves[1] = static_cast<int16_t>(moveB);
  step.unitsB.units[0].moveUsed[1] = 1;
  FakeEffect::setWeather = badWeather;
  ASSERT_EQ(Enter(), 1);
  RunToMelee();
  ASSERT_EQ(scene->phase, 3);
  // One effect was made, the player's; the opponent's move was dropped before its stage could make
  // a second.
  EXPECT_EQ(FakeEffect::made, 1);  // the opponent's stage never started
  EXPECT_EQ(scene->moveB, -1);
  EXPECT_EQ(scene->weather, badWeather);
  EXPECT_EQ(scene->unitsB.units[0].moveUsed[1], 0);
}

// The opponent's own move that turns the weather against itself is spent
// all the same: he does not get it back after his stage.
TEST_F(FieldStageTest, TheOpponentsOwnWeatherMoveStaysUsed) {
  int moveB = -1, badWeather = -1;
  // The search is the same as for the cancelled move, but here the opponent's own effect brings
  // the bad weather, after his stage has begun.
  for (int m = 1; m < campaign::kMoveCount && moveB < 0; ++m)
    for (int w = 1; w < campaign::kClimateCount; ++w)
      if (campaign::GetMoveParams(m).climates[0] && !campaign::GetMoveParams(m).climates[w]) {
        moveB = m;
        badWeather = w;
        break;
      }
  ASSERT_GT(moveB, 0);
  // The player has no move, so the opponent's stage is the only one and nothing can cancel it
  // beforehand.
  step.moveA = 0;
  step.moveB = moveB;
  B().moves[1] = static_cast<int16_t>(moveB);
  step.unitsB.units[0].moveUsed[1] = 1;
  FakeEffect::setWeather = badWeather;
  ASSERT_EQ(Enter(), 1);
  RunToMelee();
  ASSERT_EQ(scene->phase, 3);
  EXPECT_EQ(FakeEffect::made, 1);
  EXPECT_EQ(scene->weather, badWeather);
  // The mark stays because the move was carried out; only a move that never started is given back.
  EXPECT_EQ(scene->unitsB.units[0].moveUsed[1], 1);
}

// F5 during the effect plays the move's movie again once the effect ends,
// and the stage then goes on to the melee.
TEST_F(FieldStageTest, F5ReplaysTheMoviesAfterTheEffect) {
  step.moveA = FindMove(false);
  ASSERT_EQ(Enter(), 1);
  // F5 is accepted only while the effect runs, so the frames stop as soon as phase 2 begins.
  for (int k = 0; k < 4000 && scene->phase != 2; ++k) {
    sys().Advance(25);
    engine::PollMovieEvents();
    scene->OnFrame();
  }
  ASSERT_EQ(scene->phase, 2);
  // The key just sets a flag; the effect runs to its end before the movie is shown again.
  scene->OnKeyDown(static_cast<int>(platform::keys::kF5));
  EXPECT_EQ(scene->replayMovie, 1);
  RunToMelee();
  EXPECT_EQ(scene->phase, 3);
  EXPECT_EQ(scene->replayMovie, 0);
  // The replay repeats the movie alone: no second effect is made, so the move does not strike
  // twice.
  EXPECT_EQ(FakeEffect::made, 1);
}

TEST_F(FieldStageTest, WithoutAnEffectTheStageStillEnds) {
  // With no factory the battle gets no effect object, and the stage must still end instead of
  // waiting for ticks that never come.
  BattleScene::InstallEffectFactory(nullptr);
  step.moveA = FindMove(true);
  ASSERT_EQ(Enter(), 1);
  EXPECT_EQ(scene->affectedSide, scene->playerKingdom);
  // The player's move on his own army points the camera right, to army A, just as the opponent's
  // move against him does.
  EXPECT_EQ(scene->view.cameraX, 503);
  RunToMelee();
  EXPECT_EQ(scene->phase, 3);
  EXPECT_EQ(FakeEffect::made, 0);
}

}  // namespace
}  // namespace battle_test
