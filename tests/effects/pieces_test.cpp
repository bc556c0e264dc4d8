// The pieces every family shares: projection, the strike rule, the effect
// pieces' frames, and the art and sound holders.
#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "effects/pieces/effect_art.h"
#include "effects/pieces/effect_piece.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/picture/bitmap_surface.h"
#include "scripted_random.h"

namespace effects_test {
namespace {

using battle::kSoldierStanding;

TEST_F(EffectTest, ProjectionScalesAroundTheCameraByRow) {
  scene->view.cameraX = 100;
  struct Case {
    int world_x, row, screen_x, ground;
  };
  // Row 6: scale (6/29 + 1) / 2 = 0.6034..; rowY[6] = 21 * 160 / 435 = 7.
  const Case cases[] = {
      {100, 0, 320, 226},  {300, 0, 420, 226},  {-100, 0, 220, 226},  {-101, 0, 219, 226},
      {-100, 6, 199, 233}, {300, 6, 440, 233},  {-100, 29, 120, 386}, {300, 29, 520, 386},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(effects::ProjectX(*scene, c.world_x, c.row), c.screen_x) << c.world_x << " row " << c.row;
    EXPECT_EQ(effects::GroundY(*scene, c.row), c.ground) << c.row;
  }
  // The whole sum is truncated: 319.5 gives 319.
  scene->view.cameraX = 0;
  EXPECT_EQ(effects::ProjectX(*scene, -1, 0), 319);
  EXPECT_DOUBLE_EQ(effects::RowScale(0), 0.5);
  EXPECT_DOUBLE_EQ(effects::RowScale(29), 1.0);
}

TEST_F(EffectTest, TheAffectedArmyAndTheMirrorFollowTheAffectedSide) {
  Affect(false);
  effects::AffectedArmy b = effects::AffectedArmyOf(*scene);
  EXPECT_FALSE(b.armyA);
  EXPECT_EQ(b.rows, scene->soldiersB);
  EXPECT_EQ(b.units, &scene->unitsB);
  EXPECT_FALSE(effects::IsMirrored(*scene));
  Affect(true);
  effects::AffectedArmy a = effects::AffectedArmyOf(*scene);
  EXPECT_TRUE(a.armyA);
  EXPECT_EQ(a.rowCount, scene->rowCountA);
  EXPECT_TRUE(effects::IsMirrored(*scene));
}

TEST_F(EffectTest, TheStrikeRollsEachStandingSoldierInTheSpanOnce) {
  FillRows(1, 3, 3, 10);  // army B, row 3: x 0, -20, ..., -180
  scene->soldiersB[3][2].state = battle::kSoldierFighting;  // not standing: skipped
  scene->soldiersB[3][4].morale = 0;
  scene->soldiersB[3][4].guard = 0;  // a bound of 0 is rolled as 1
  scene->soldiersB[3][5].morale = 19;
  scene->soldiersB[3][5].guard = -3;  // below 0 as well
  Affect(false);
  // Span [-120, -20]: places 1..6; place 2 is fighting.
  ScriptedRandom draws({{52, 0}, {52, 9}, {1, 0}, {1, 0}, {52, 0}});
  const int struck = effects::StrikeRow(*scene, 3, -120, -20, 5, battle::kSoldierFlung, 1);
  EXPECT_EQ(struck, 4);
  const int states[10] = {1, 6, 4, 1, 6, 6, 6, 1, 1, 1};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(scene->soldiersB[3][c].state, states[c]) << c;
  EXPECT_EQ(scene->soldiersB[3][1].tinted, 1);
  EXPECT_EQ(scene->soldiersB[3][3].tinted, 0);
  // A row whose count is 0 is not examined; neither is army A.
  scene->rowCountB[3] = 0;
  EXPECT_EQ(effects::StrikeRow(*scene, 3, -1000, 1000, 100, battle::kSoldierStunned), 0);
  EXPECT_EQ(effects::StrikeRow(*scene, 30, -1000, 1000, 100, battle::kSoldierStunned), 0);
}

// Spans reaching off the field strike the rows on it, in order, and sum them.
TEST_F(EffectTest, StrikingSeveralRowsSkipsRowsOffTheField) {
  FillRows(1, 0, battle::kDepthRows - 1, 1);
  Affect(false);
  struct Case {
    int first, last, struck;
  };
  for (const Case& c : {Case{-3, 1, 2}, Case{28, 33, 2}, Case{5, 4, 0}, Case{10, 12, 3}}) {
    EXPECT_EQ(effects::StrikeRows(*scene, c.first, c.last, -10, 10, 1000, battle::kSoldierStunned), c.struck)
        << c.first << ".." << c.last;
  }
  for (int r = 0; r < battle::kDepthRows; ++r) {
    const bool hit = r <= 1 || r >= 28 || (r >= 10 && r <= 12);
    EXPECT_EQ(scene->soldiersB[r][0].state, hit ? battle::kSoldierStunned : battle::kSoldierStanding) << r;
  }
}

// A sheet of 8 x 2 cells of 16 x 10, each cell filled with its number + 1.
engine::SurfacePtr NumberedSheet() {
  auto s = platform::Surface::Create(128, 20);
  for (int cell = 0; cell < 16; ++cell)
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 16; ++x) s->SetPixel((cell % 8) * 16 + x, (cell / 8) * 10 + y, cell + 1);
  s->SetColorKey(0);
  return s;
}

TEST_F(EffectTest, APieceShowsCellsFiveToFourteenThenFinishes) {
  auto art = NumberedSheet();
  auto back = platform::Surface::Create(640, 480);
  effects::EffectPiece piece;
  ASSERT_EQ(piece.Start(0, 29, 1, art.get(), scene.get()), 1);
  EXPECT_EQ(piece.GetState(), 1);
  EXPECT_EQ(piece.y, effects::GroundY(*scene, 29) - 10);  // stands on its row's ground line
  std::vector<uint32_t> shown;
  for (int step = 0; step < 10; ++step) {
    platform::Fill(*back, back->Bounds(), 0);
    ASSERT_EQ(piece.Draw(back.get()), 1);
    shown.push_back(back->GetPixel(320 + 8, piece.y + 5));
    Wait(100);
    EXPECT_EQ(piece.Step(), 1) << "100 ms is not enough";
    Wait(1);
    EXPECT_EQ(piece.Step(), step < 9 ? 1 : 0);
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(piece.IsFinished(), 1);
  EXPECT_EQ(piece.loops, 1);
  Wait(125);
  EXPECT_EQ(piece.Step(), 0);  // finished pieces do not step
}

TEST_F(EffectTest, APieceNearTheFarRowsStandsHalfACellAboveRowZerosGround) {
  auto art = platform::Surface::Create(8 * 40, 2 * 60);  // cells 40 x 60
  effects::EffectPiece piece;
  for (int row : {0, 1, 5, 12}) {
    piece.Start(0, row, 0, art.get(), scene.get());
    const int ground = effects::GroundY(*scene, row) - 60, floor = effects::GroundY(*scene, 0) - 30;
    EXPECT_EQ(piece.y, std::max(ground, floor)) << row;
  }
  piece.Start(0, 0, 0, art.get(), scene.get());
  EXPECT_EQ(piece.y, 226 - 30);
}

TEST_F(EffectTest, PiecesOutsideTheViewDrawNothingAndTrailsIgnoreTheCamera) {
  auto art = NumberedSheet();
  auto back = platform::Surface::Create(640, 480);
  platform::Fill(*back, back->Bounds(), 0);
  effects::EffectPiece far_left;
  far_left.Start(-2000, 29, 0, art.get(), scene.get());
  EXPECT_EQ(far_left.Draw(back.get()), 0);
  effects::TrailPiece trail;
  trail.Start(100, 150, 0, art.get(), scene.get());
  EXPECT_EQ(trail.y, 150);
  scene->view.cameraX = 5000;  // a trail sits on the screen, not the field
  ASSERT_EQ(trail.Draw(back.get()), 1);
  EXPECT_EQ(back->GetPixel(100, 150), 6u);
  // Cut by the view's left edge at 18: its first columns are not drawn.
  effects::TrailPiece cut;
  cut.Start(10, 150, 0, art.get(), scene.get());
  platform::Fill(*back, back->Bounds(), 0);
  ASSERT_EQ(cut.Draw(back.get()), 1);
  EXPECT_EQ(back->GetPixel(17, 150), 0u);
  EXPECT_EQ(back->GetPixel(18, 150), 6u);
}

TEST_F(EffectTest, ArtAndSoundHoldersLetGoOnce) {
  effects::EffectArt art;
  EXPECT_FALSE(art);
  EXPECT_EQ(art.Width(), 0);
  art.Reset();
  art.Reset();  // nothing to free, twice

  effects::EffectSound sound;
  EXPECT_EQ(sound.slot(), -1);
  sound.Play(true);  // a closed slot plays nothing and does not fail
  sound.Stop();
  EXPECT_FALSE(sound.Playing());
  EXPECT_FALSE(sound.OpenPath(engine::Media().Data1Sound + "SE\\SE\\no such sound.wav"));
  EXPECT_EQ(sound.slot(), -1);
  ASSERT_TRUE(sound.OpenPath(engine::Media().Data1Sound + "SE\\se\\no.wav"));
  const int slot = sound.slot();
  EXPECT_GE(slot, 0);
  sound.Close();
  sound.Close();
  EXPECT_EQ(sound.slot(), -1);
  // The closed slot is free for the next sound, which the holder's second
  // Close must not touch.
  effects::EffectSound other;
  ASSERT_TRUE(other.OpenPath(engine::Media().Data1Sound + "SE\\se\\no.wav"));
  sound.Close();
  ASSERT_GE(other.slot(), 0);
  EXPECT_NE(engine::SoundSlotKind(other.slot()), -1) << "the other sound's slot is still open";
  other.Play(false);
  EXPECT_EQ(engine::SoundIsPlaying(other.slot()), 1);
}

}  // namespace
}  // namespace effects_test
