// A war's rounds end to end: the real round, talk and movie scenes, with the
// formation, the field battle, the siege and the assault stood in for.
#include <gtest/gtest.h>

#include "battle/movie/battle_movie_scene.h"
#include "battle/talk/battle_talk_scene.h"
#include "war_round_fixture.h"

namespace battle_test {
namespace {

using campaign::TheWorld;

// Runs the real round, talk and movie scenes one after another by clicks and frames, so that only
// the scene after the movie has to be a probe. The tests differ in who owns the province and in
// what the probe does when it is entered.
class WarChainTest : public WarTest {
 protected:
  // The base must come first: its Start clears the war scenes, replaces the world and zeroes the
  // sound switches, and would undo the lines below.
  void SetUp() override {
    WarTest::SetUp();
    battle::RegisterWarScene(WarSceneKind::kTalk, [] { return new battle::BattleTalkScene; });
    battle::RegisterWarScene(WarSceneKind::kMovie, [] { return new battle::BattleMovieScene; });
    Line(kMine, {50, 51}, {100, 300});
    Line(kTheirs, {60, 61}, {150, 400});
    engine::SoundSwitches = engine::kSoundMoviesOff;
  }
  // From the round screen through the talk and the movie.
  void PlayRound() {
    Click(CardX(1), kCardY);
    ASSERT_NE(CurrentAs<battle::BattleTalkScene>(), nullptr);
    // The current scene is looked up anew after each click, because the click that ends the talk
    // also puts another scene in its place.
    while (auto* talk = CurrentAs<battle::BattleTalkScene>()) {
      (void)talk;
      Click(10, 10);
    }
    auto* movie = CurrentAs<battle::BattleMovieScene>();
    ASSERT_NE(movie, nullptr);
    // The movie is stepped one tick of the clock at a time. The pointer is compared before it is
    // used, so a movie that has been left isn't touched, and the cap of 1100 frames keeps a movie
    // that doesn't end from hanging the test.
    for (int i = 0; i < 1100 && CurrentAs<battle::BattleMovieScene>() == movie; ++i) {
      movie->OnFrame();
      engine::SceneManager::Instance().CollectDeferred();
      sys().Advance(1);
    }
  }
  // A stand-in that goes back to the round screen, as the formation's
  // withdrawal and a battle with an outcome do.
  static void BackToRound(const WarStep& step, void (*change)(campaign::WarOpening*)) {
    campaign::WarOpening opening = battle::OpeningOf(step);
    if (change) change(&opening);
    engine::ChangeScene(engine::CreateScene(engine::SceneKind::kBattleRound), engine::kModeBattle, &opening);
  }
};

TEST_F(WarChainTest, AWithdrawalBringsTheRoundBackAndNoMusicOutlivesTheWar) {
  Probe formation, siege;
  formation.then = [](const WarStep& step) { BackToRound(step, nullptr); };
  StandIn(WarSceneKind::kFormation, &formation);
  StandIn(WarSceneKind::kSiege, &siege);
  ASSERT_NE(EnterRound(Opening(Province(true))), nullptr);
  PlayRound();
  // An ASSERT that fails inside PlayRound leaves PlayRound alone, so the probe's count is checked
  // before its other values are read.
  ASSERT_EQ(formation.enters, 1);
  EXPECT_EQ(formation.open_slots, 0) << "the movie closed the round's music";
  auto* round = CurrentAs<battle::BattleRoundScene>();
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(TheWorld().Handover.roundCounter, 1);
  EXPECT_EQ(OpenSlots(), 1) << "the round's music anew, alone";
  EXPECT_TRUE(engine::SoundIsPlaying(round->musicSlot));
  Click(kRetreatX, kRetreatY);
  Click(10, 10);
  ASSERT_EQ(siege.enters, 1);
  EXPECT_EQ(siege.open_slots, 0);
  EXPECT_EQ(siege.playing_slots, 0);
}

TEST_F(WarChainTest, AFieldBattleThatRoutsTheOpponentEndsTheWarInTheSecondRound) {
  Probe field, assault;
  field.then = [](const WarStep& step) {
    BackToRound(step, [](campaign::WarOpening* o) {
      // With no opponent unit able to fight, the round that is entered next finds the war decided
      // for the player.
      for (auto& unit : o->unitsB.units) unit.able = 0;
    });
  };
  StandIn(WarSceneKind::kFieldBattle, &field);
  StandIn(WarSceneKind::kAssault, &assault);
  ASSERT_NE(EnterRound(Opening(Province(false))), nullptr);
  PlayRound();
  ASSERT_EQ(field.enters, 1);
  EXPECT_EQ(field.step.view.cameraX, 209);
  // PlayRound clicks card 1, which is slot 1 of the line {50, 51}, hence general 51.
  EXPECT_EQ(field.step.setup.playerGeneral, 51);
  auto* round = CurrentAs<battle::BattleRoundScene>();
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->warDecided, 1);
  EXPECT_EQ(round->warOutcome, 1);
  Click(10, 10);
  ASSERT_EQ(assault.enters, 1);
  EXPECT_EQ(assault.open_slots, 0);
  EXPECT_EQ(TheWorld().Handover.outcome, 1);
}

}  // namespace
}  // namespace battle_test
