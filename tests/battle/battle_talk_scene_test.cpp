/*
 * Checks the exchange of words between two generals before the movie: who speaks, in which order,
 * where the text appears, and what is passed on. Step decides the kind of talk through the
 * province and the rival row, and EnterTalk makes the scene current. Each click or key moves one
 * line ahead, and the one after the last line leaves for the movie, or for the round when no movie
 * scene is registered.
 */
#include "battle/talk/battle_talk_scene.h"

#include <gtest/gtest.h>

#include "war_round_fixture.h"

namespace battle_test {
namespace {

using battle::BattleTalkScene;
using campaign::TheWorld;

class TalkSceneTest : public WarTest {
 protected:
  // The defence flag picks the province, and with it who opens: the player's general when
  // defending, the opponent when attacking. A rival of -1 asks for stock lines, and a musicSlot of
  // -1 means no music is handed over.
  WarStep Step(int opponent, int player, bool defence, int rival) {
    WarStep step = {};
    step.setup = {opponent, kTheirs, Province(defence), player, kMine, 50, 0};
    step.rivalPair = rival;
    step.musicSlot = -1;
    return step;
  }
  BattleTalkScene* EnterTalk(WarStep step) {
    if (!engine::ChangeScene(new BattleTalkScene, engine::kModeBattle, &step)) return nullptr;
    return CurrentAs<BattleTalkScene>();
  }
};

TEST_F(TalkSceneTest, StockLinesAreClickedThroughToTheMovie) {
  Probe movie;
  StandIn(WarSceneKind::kMovie, &movie);
  WarStep step = Step(61, 187, true, -1);
  // A mark with no effect on the talk, looked for again in the movie's step to show that unit
  // state passes through unchanged.
  step.unitsA.units[1].restrictedRounds = 2;
  step.musicSlot = engine::SoundOpen(engine::Media().Data3Sound + "Music\\BGM07.wav");
  ASSERT_GE(step.musicSlot, 0);
  engine::SoundPlay(step.musicSlot, 1);
  BattleTalkScene* talk = EnterTalk(step);
  ASSERT_NE(talk, nullptr);
  ASSERT_EQ(talk->lines.count, 2);
  EXPECT_EQ(talk->pageIndex, 0);
  // 187 defends: his own line first, with its "!".
  EXPECT_STREQ(talk->lines.texts[0], "어리석은자여...\n내손에 죽거라!");
  EXPECT_EQ(talk->lines.speakers[1], 61);
  Click(10, 10);
  EXPECT_EQ(talk->pageIndex, 1);
  EXPECT_EQ(movie.enters, 0);
  Key(13);  // any key acts as a click
  ASSERT_EQ(movie.enters, 1);
  EXPECT_EQ(movie.mode, engine::kModeBattle);
  EXPECT_EQ(movie.step.setup.playerGeneral, 187);
  EXPECT_EQ(movie.step.setup.opponentGeneral, 61);
  EXPECT_EQ(movie.step.unitsA.units[1].restrictedRounds, 2);
  // The talk leaves the music it was handed playing for the movie to close.
  EXPECT_EQ(movie.step.musicSlot, step.musicSlot);
  EXPECT_TRUE(engine::SoundIsPlaying(step.musicSlot));
}

TEST_F(TalkSceneTest, TheOpponentsLinesShowAtTheTop) {
  BattleTalkScene* talk = EnterTalk(Step(61, 52, false, -1));  // an attack: the opponent first
  ASSERT_NE(talk, nullptr);
  ASSERT_EQ(talk->lines.speakers[0], 61);
  const platform::Surface& screen = sys().Screen();
  // Counts the pixels that the first line adds in a band 50 rows high. Page -1 draws the scene
  // without a line for comparison, and the page is then set back to 0, so the function can be
  // called again.
  auto changed = [&](int top) {
    auto blank = platform::Surface::Create(640, 480);
    talk->pageIndex = -1;
    talk->Draw(blank.get(), 1);
    talk->pageIndex = 0;
    int n = 0;
    for (int y = top; y < top + 50; ++y)
      for (int x = 156; x < 480; ++x) n += screen.GetPixel(x, y) != blank->GetPixel(x, y);
    return n;
  };
  EXPECT_GT(changed(44), 30);
  // The lower band has to stay unchanged while the opponent speaks; without this, text drawn in
  // both places would pass.
  EXPECT_EQ(changed(396), 0);
}

TEST_F(TalkSceneTest, ARivalPairSpeaksItsSection) {
  // Row 2 holds generals 0 and 6; general 0 opens.
  BattleTalkScene* talk = EnterTalk(Step(6, 0, false, 2));
  ASSERT_NE(talk, nullptr);
  ASSERT_EQ(talk->lines.count, 3);
  EXPECT_EQ(talk->lines.speakers[0], 0);
  EXPECT_EQ(talk->lines.speakers[1], 6);
  EXPECT_EQ(talk->lines.speakers[2], 0);
  EXPECT_NE(std::string(talk->lines.texts[0]).find('\n'), std::string::npos);
}

TEST_F(TalkSceneTest, ASectionOfTheSecondFileIsFound) {
  // Generals 6 and 0 are not what selects the section: the row number 170 does, and the first
  // speaker is taken from that row.
  BattleTalkScene* talk = EnterTalk(Step(6, 0, false, 170));
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->lines.count, 3);
  EXPECT_EQ(talk->lines.speakers[0], campaign::kRivalPairStart[170].generalA);
}

TEST_F(TalkSceneTest, GeneralsOutsideTheTableSayNothingAndTheFirstClickLeaves) {
  Probe movie;
  StandIn(WarSceneKind::kMovie, &movie);
  BattleTalkScene* talk = EnterTalk(Step(999, 52, false, -1));
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->lines.count, 0);
  Click(10, 10);
  EXPECT_EQ(movie.enters, 1);
}

TEST_F(TalkSceneTest, WithoutTheMovieTheRoundComesBack) {
  Line(kMine, {52}, {100});
  Line(kTheirs, {61}, {100});
  BattleTalkScene* talk = EnterTalk(Step(61, 52, false, -1));
  ASSERT_NE(talk, nullptr);
  // Two clicks for the two stock lines: the first turns to page 1, the second leaves.
  Click(10, 10);
  Click(10, 10);
  EXPECT_NE(CurrentAs<battle::BattleRoundScene>(), nullptr);
}

TEST_F(TalkSceneTest, AFailedEntryReleasesWhatItLoaded) {
  // The background and both faces exist, so the entry fails only after some pictures could be
  // loaded, and those must be released again.
  UseTreeOf({"Data2/Bitmap2/Attack/battle/bg.bmp", "Data1/Bitmap1/face/75/f75-052.BMP",
             "Data1/Bitmap1/face/75/f75-061.BMP"});
  WarStep step = Step(61, 52, false, -1);
  BattleTalkScene talk;
  EXPECT_EQ(talk.Enter(engine::kModeBattle, &step), 0);
  EXPECT_EQ(talk.HeldResources(), 0);
}

}  // namespace
}  // namespace battle_test
