/*
 * Checks the movie shown between the talk and the fighting: how far it plays for each terrain, how
 * it is skipped, and which scene follows. Step builds the war state, EnterMovie makes the scene
 * current with it, and Poll plus FramesUntilGone stand in for the main loop. A movie has to be
 * ended by Poll before frames can start the pause, and the clock has to move for the pause to end.
 * Probes registered with StandIn before the hand-over record what the next scene receives.
 */
#include "battle/movie/battle_movie_scene.h"

#include <gtest/gtest.h>

#include "battle/round/round_media.h"
#include "war_round_fixture.h"

namespace battle_test {
namespace {

using battle::BattleMovieScene;
using campaign::TheWorld;

// The ratios are 72/73 for terrain 0, 141/143 for 4 and 136/155 for 5, while 1 to 3 play in full.
// Numbers outside 0..5 count as terrain 0, so 99 with a length of 146 stops at 146 * 72 / 73 =
// 144.
TEST(MovieFractions, EachTerrainPlaysItsPartAsAnExactRatio) {
  struct Case {
    int terrain;
    double duration, until;
  } cases[] = {
      {0, 73.0, 72.0}, {1, 9.5, 9.5}, {2, 4.0, 4.0}, {3, 2.0, 2.0}, {4, 143.0, 141.0}, {5, 155.0, 136.0},
      {-1, 73.0, 72.0}, {6, 73.0, 72.0}, {99, 146.0, 144.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(battle::PlayedUntil(c.terrain, c.duration), c.until) << c.terrain;
  // A length of 1 yields the bare ratio, here 136 / 155.
  EXPECT_DOUBLE_EQ(battle::PlayedUntil(5, 1.0), 0.8774193548387097);
  EXPECT_DOUBLE_EQ(battle::PlayedUntil(4, 1.0), 0.986013986013986);
  EXPECT_EQ(battle::MovieTerrain(7), 0);
  EXPECT_EQ(battle::MovieTerrain(5), 5);
}

class MovieSceneTest : public WarTest {
 protected:
  // The terrain goes into the world's province table, not into the step, which names just the
  // province. The moveUsed mark serves no purpose in the movie itself; a later test looks for it
  // in the next scene to see that the unit state was carried along.
  WarStep Step(int terrain) {
    const int province = Province(false);
    TheWorld().ProvinceTable[province].terrain = static_cast<int16_t>(terrain);
    WarStep step = {};
    step.setup = {61, kTheirs, province, 52, kMine, 50, 0};
    step.unitsB.units[3].moveUsed[1] = 1;
    return step;
  }
  BattleMovieScene* EnterMovie(WarStep step) {
    if (!engine::ChangeScene(new BattleMovieScene, engine::kModeBattle, &step)) return nullptr;
    return CurrentAs<BattleMovieScene>();
  }
  // The main loop's look at the movie, which ends it past its stop time.
  static void Poll() {
    for (int i = 0; i < 3; ++i) engine::PollMovieEvents();
  }
  // Frames until the scene hands over, the clock moving a millisecond a
  // frame: the pause after the movie is timed by the clock alone.
  int FramesUntilGone(BattleMovieScene* movie, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (CurrentAs<BattleMovieScene>() != movie) return i;
      movie->OnFrame();
      engine::SceneManager::Instance().CollectDeferred();
      sys().Advance(1);
    }
    return -1;
  }
};

// The movie player adds no extension: the files are named as the scene
// opens them.
TEST_F(MovieSceneTest, EveryTerrainsMovieCanBePlayed) {
  for (const char* name : battle::round_media::kBattleMovies) {
    engine::OpenMovie(engine::Media().Data1Movie + name);
    EXPECT_TRUE(engine::CanPlayMovie()) << name;
    engine::CloseMovie();
  }
}

TEST_F(MovieSceneTest, TheTerrainsMoviePlaysInTheBattlefieldAndSetsTheView) {
  BattleMovieScene* movie = EnterMovie(Step(4));
  ASSERT_NE(movie, nullptr);
  EXPECT_TRUE(engine::IsMoviePlaying());
  EXPECT_GT(movie->duration, 0);
  // Terrain 4 stops at 141/143 of whatever length the player reports, so the test doesn't depend
  // on the file's real duration.
  EXPECT_DOUBLE_EQ(movie->stopTime, movie->duration * 141 / 143);
  EXPECT_EQ(movie->view.battlefieldIndex, 4);
  EXPECT_EQ(movie->view.pictureNumber, 4);
  EXPECT_EQ(movie->view.cameraX, 209);
  EXPECT_EQ(movie->view.offsetY, 0);
  EXPECT_EQ(movie->view.viewRect[0], 18);
  EXPECT_EQ(movie->view.viewRect[1], 80);
  EXPECT_EQ(movie->view.viewRect[2], 625);
  EXPECT_EQ(movie->view.viewRect[3], 426);
}

TEST_F(MovieSceneTest, AClickSkipsToTheStopAndTheFormationFollowsASecondLater) {
  Probe formation, field;
  StandIn(WarSceneKind::kFormation, &formation);
  StandIn(WarSceneKind::kFieldBattle, &field);
  // Opened ahead of the scene, so that the formation's open_slots shows whether the movie closed
  // it on leaving.
  const int music = engine::SoundOpen(engine::Media().Data3Sound + "Music\\BGM07.wav");
  engine::SoundPlay(music, 1);
  BattleMovieScene* movie = EnterMovie(Step(9));  // outside 0..5: as 0
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->view.battlefieldIndex, 0);
  // The click alone is not enough: the poll that follows ends the movie, and the next OnFrame sets
  // the time the pause runs to.
  Click(300, 200);
  Poll();
  EXPECT_FALSE(engine::IsMoviePlaying());
  movie->OnFrame();
  ASSERT_NE(movie->PauseUntil(), 0u);
  const int frames = FramesUntilGone(movie, 1200);
  // At one millisecond a frame, a pause of one second takes about 1000 frames. The limit of 1200
  // leaves room for a late hand-over to be seen as a wrong count instead of -1.
  EXPECT_GE(frames, 1000);
  EXPECT_LE(frames, 1002);
  ASSERT_EQ(formation.enters, 1);
  EXPECT_EQ(field.enters, 0);
  EXPECT_EQ(formation.mode, engine::kModeBattle);
  EXPECT_EQ(formation.step.view.cameraX, 209);
  EXPECT_EQ(formation.step.setup.opponentGeneral, 61);
  EXPECT_EQ(formation.step.unitsB.units[3].moveUsed[1], 1);
  EXPECT_EQ(formation.open_slots, 0) << "the movie's Leave ends the music handed down";
}

TEST_F(MovieSceneTest, ReturnSkipsAndOtherKeysDoNot) {
  BattleMovieScene* movie = EnterMovie(Step(1));
  ASSERT_NE(movie, nullptr);
  // The same poll follows both keys, so the difference in outcome comes from the key: 32 leaves
  // the movie running, 13 ends it.
  Key(32);
  Poll();
  EXPECT_TRUE(engine::IsMoviePlaying());
  Key(13);
  Poll();
  EXPECT_FALSE(engine::IsMoviePlaying());
}

TEST_F(MovieSceneTest, WithMoviesOffTheSceneGoesStraightToThePause) {
  // Has to be set before the scene is entered, since entering is what would start the movie.
  engine::SoundSwitches = engine::kSoundMoviesOff;
  Probe field;
  StandIn(WarSceneKind::kFieldBattle, &field);
  BattleMovieScene* movie = EnterMovie(Step(2));
  ASSERT_NE(movie, nullptr);
  EXPECT_FALSE(engine::IsMoviePlaying());
  const int frames = FramesUntilGone(movie, 1200);
  EXPECT_GE(frames, 1000);
  EXPECT_EQ(field.enters, 1) << "without the formation the field battle follows";
}

TEST_F(MovieSceneTest, WithoutFormationOrFieldBattleTheRoundComesBack) {
  // The round that comes back needs generals with soldiers on both sides, so the lines are filled
  // although the movie doesn't use them.
  Line(kMine, {52}, {100});
  Line(kTheirs, {61}, {100});
  BattleMovieScene* movie = EnterMovie(Step(3));
  ASSERT_NE(movie, nullptr);
  Click(1, 1);
  Poll();
  FramesUntilGone(movie, 1200);
  auto* round = CurrentAs<battle::BattleRoundScene>();
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->opponentKingdom, kTheirs);
  EXPECT_EQ(round->province, 4);
}

TEST_F(MovieSceneTest, AMissingBattlefieldLeavesTheFieldBlackAndTheWarGoesOn) {
  UseTreeOf({"Data1/Movie/Battle00", "Data2/Bitmap2/Attack/battle/bg.bmp"});
  BattleMovieScene* movie = EnterMovie(Step(0));
  ASSERT_NE(movie, nullptr);
  EXPECT_FALSE(movie->HasBattlefield());
  EXPECT_TRUE(sys().ShownBoxes().empty()) << "no warning closes the game";
  // The point (100, 200) lies inside the view rectangle, which starts at (18, 80), so black here
  // means the field itself was left empty.
  EXPECT_EQ(sys().Screen().GetPixel(100, 200), 0u);
}

TEST_F(MovieSceneTest, TheBattlefieldShowsFromTheCamerasColumn) {
  UseTreeOf({"Data1/Movie/Battle00", "Data2/Bitmap2/Attack/battle/bg.bmp"});
  // The background doubles as the battlefield picture, under the name that terrain 0 and rain lead
  // to.
  Copy("Data2/Bitmap2/Attack/battle/bg.bmp", "Data2/Bitmap2/Battle/sent00b.BMP");
  WarStep step = Step(0);
  step.setup.weather = 1;  // rain: the "b" picture
  engine::SoundSwitches = engine::kSoundMoviesOff;
  BattleMovieScene* movie = EnterMovie(step);
  ASSERT_NE(movie, nullptr);
  ASSERT_TRUE(movie->HasBattlefield());
  auto picture = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + "Battle\\sent00b.BMP");
  ASSERT_NE(picture, nullptr);
  // The view's left edge, screen column 18, shows picture column 209. For dx = 100, screen (118,
  // 110) must equal picture (309, 30).
  for (int dx : {0, 100, 400})
    EXPECT_EQ(sys().Screen().GetPixel(18 + dx, 80 + 30), picture->GetPixel(209 + dx, 30)) << dx;
}

}  // namespace
}  // namespace battle_test
