/*
 * Drives the scene where the player picks a general for the next round of a war, and checks what
 * is shown and what is handed on. SetUp gives both sides their generals, a test may replace them
 * with Line, and EnterRound then starts the scene, so changes to the world must come before it.
 * Mouse and key input moves the selection; a click either starts a round or, once the war is
 * decided, leaves the scene. Probes in place of the following scenes keep the step they were
 * given, which is where most hand-over checks look.
 */
#include "battle/round/battle_round_scene.h"

#include <gtest/gtest.h>

#include "campaign/front/event_scene.h"
#include "campaign/map/map_scene.h"
#include "engine/picture/pictures.h"
#include "platform/keys.h"
#include "war_round_fixture.h"

namespace battle_test {
namespace {

using battle::BattleRoundScene;
using battle::kNoSelection;
using battle::kRetreatButton;
using campaign::TheWorld;

class RoundSceneTest : public WarTest {
 protected:
  // Generals 50.. for the player, 60.. for the opponent: no rival pairs.
  void SetUp() override {
    // The base set-up runs first, so that the lines below are laid over its state. With 300 and
    // 400 soldiers, unit 1 is the strongest on either side, and tests that keep these lines rely
    // on that.
    WarTest::SetUp();
    Line(kMine, {50, 51, 52}, {100, 300, 200});
    Line(kTheirs, {60, 61}, {150, 400});
  }
  // Reads the leading general from round_, so it can be used only after EnterRound and while that
  // scene still exists.
  int PhraseRow() { return battle::PhraseRowOf(TheWorld(), round_->leadingGeneral); }
  BattleRoundScene* round_ = nullptr;
};

TEST_F(RoundSceneTest, EnteringShowsBothSidesAndPicksTheStrongest) {
  // Taken before the entry, because the presents counted are those made while entering: 1 + 20 + 1
  // = 22.
  const int presents = sys().PresentCount();
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  // The background, twenty steps of the panels sliding in, the screen.
  EXPECT_EQ(sys().PresentCount() - presents, 22);
  EXPECT_EQ(round_->PlayerCards().count, 3);
  EXPECT_EQ(round_->OpponentCards().count, 2);
  EXPECT_EQ(round_->selectedCard, 1);
  EXPECT_EQ(round_->opponentPick, 1);
  EXPECT_EQ(round_->leadingGeneral, 50);
  EXPECT_EQ(round_->warDecided, 0);
  EXPECT_EQ(round_->advisorText, battle::ChooseGeneralPhrases[PhraseRow()]);
  // The round music plays, and it is the only sound open.
  ASSERT_GE(round_->musicSlot, 0);
  EXPECT_TRUE(engine::SoundIsPlaying(round_->musicSlot));
  EXPECT_EQ(OpenSlots(), 1);
  // The faces are on the screen where the cards go, not the background.
  const platform::Surface& screen = sys().Screen();
  auto face = engine::LoadFace(51, 75);
  ASSERT_NE(face, nullptr);
  // Cards lie 80 pixels apart, so card 1's face begins at 153 + 80 = 233, and its pixel (37, 47)
  // lands on screen (270, 317).
  EXPECT_EQ(screen.GetPixel(153 + 80 + 37, 270 + 47), face->GetPixel(37, 47));
}

TEST_F(RoundSceneTest, CardsWithHolesStandForTheirOwnUnits) {
  // Slots 0, 2 and 3 hold generals: card 1 is unit 2, card 2 unit 3.
  Line(kMine, {50, campaign::kNoGeneral, 52, 53}, {100, 0, 200, 50});
  Probe talk;
  StandIn(WarSceneKind::kTalk, &talk);
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  ASSERT_EQ(round_->PlayerCards().count, 3);
  // selectedCard holds a unit's index and not a card's position: unit 2 has the most soldiers,
  // 200, and stands on card 1.
  EXPECT_EQ(round_->selectedCard, 2);
  Move(CardX(2), kCardY);
  // Unit 3 equals the card count, and is still a unit, not the retreat.
  EXPECT_EQ(round_->selectedCard, 3);
  EXPECT_EQ(round_->advisorText, battle::ChooseGeneralPhrases[PhraseRow()]);
  // The frame sits round the hovered card, not at unit 3's place.
  const platform::Surface& screen = sys().Screen();
  // Card 2 has its edge at 150 + 160 + 1 = 311. Using the unit's index 3 for the position would
  // put the frame at 391, where no card lies.
  const uint32_t framed = screen.GetPixel(150 + 80 * 2 + 1, 268);
  const uint32_t unframed = screen.GetPixel(150 + 80 * 3 + 1, 268);
  EXPECT_NE(framed, unframed);
  // Moving off every card keeps the selection; no empty unit is read.
  Move(CardX(3), kCardY);
  EXPECT_EQ(round_->selectedCard, 3);
  Click(CardX(1), kCardY);
  ASSERT_EQ(talk.enters, 1);
  EXPECT_EQ(talk.step.setup.playerGeneral, 52) << "card 1 sends unit 2's general";
  EXPECT_EQ(talk.step.setup.opponentGeneral, 61);
}

TEST_F(RoundSceneTest, TheOpponentsFrameSitsRoundHisCardNotHisSlot) {
  // Unit 3 is the opponent's strongest; his card is card 1.
  Line(kTheirs, {60, campaign::kNoGeneral, campaign::kNoGeneral, 63}, {100, 0, 0, 400});
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  ASSERT_EQ(round_->opponentPick, 3);
  auto frame = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + "Attack\\battle\\Wakubat1.BMP");
  ASSERT_NE(frame, nullptr);
  const uint32_t edge = frame->GetPixel(1, 209);
  const platform::Surface& screen = sys().Screen();
  // The frame belongs at column 47 + 80 + 1 = 128, round card 1. The two checks after it rule out
  // column 288, where slot 3 would lie, and column 48, which is card 0.
  EXPECT_EQ(screen.GetPixel(47 + 80 * 1 + 1, 27 + 1), edge);
  EXPECT_NE(screen.GetPixel(47 + 80 * 3 + 1, 27 + 1), edge);
  EXPECT_NE(screen.GetPixel(47 + 1, 27 + 1), edge);
}

TEST_F(RoundSceneTest, AGeneralWithoutSoldiersIsDarkenedAndCannotBeChosen) {
  // With 0 and 80 soldiers only card 1 can be chosen. Hover, arrow key and click are tried in turn
  // on card 0, as each could select it by its own path.
  Line(kMine, {50, 51}, {0, 80});
  Probe talk;
  StandIn(WarSceneKind::kTalk, &talk);
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  EXPECT_EQ(round_->unitsA.units[0].able, 0);
  Move(CardX(0), kCardY);
  EXPECT_EQ(round_->selectedCard, 1);
  Key(platform::keys::kLeft);
  EXPECT_EQ(round_->selectedCard, 1) << "the arrow onto an unable card is refused";
  Click(CardX(0), kCardY);
  EXPECT_EQ(talk.enters, 0);
  // Darkened: each channel at most half the face's.
  auto face = engine::LoadFace(50, 75);
  const uint32_t shown = sys().Screen().GetPixel(153 + 37, 270 + 47);
  const uint32_t own = face->GetPixel(37, 47);
  // Compares the bits from 11 up, one channel of the pixel. The extra 1 allows for rounding: a
  // face value of 20 may show as 11 at most.
  EXPECT_LE(shown >> 11, (own >> 11) / 2 + 1);
}

TEST_F(RoundSceneTest, ArrowsReachTheRetreatButtonWhichBlinks) {
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  // The entry selected card 1, the strongest, so two steps to the left are needed to get past card
  // 0 to the button.
  Key(platform::keys::kLeft);  // from card 1 to card 0
  EXPECT_EQ(round_->selectedCard, 0);
  Key(platform::keys::kLeft);
  EXPECT_EQ(round_->selectedCard, kRetreatButton);
  EXPECT_EQ(round_->advisorText, battle::RetreatAskPhrases[PhraseRow()]);
  EXPECT_EQ(round_->blinkOn, 1);
  // Moving the clock changes nothing by itself; the blink is switched by the frame that follows.
  sys().Advance(151);
  round_->OnFrame();
  EXPECT_EQ(round_->blinkOn, 0);
  Key(platform::keys::kRight);
  EXPECT_EQ(round_->selectedCard, 0);
}

TEST_F(RoundSceneTest, AnOpponentWithoutSoldiersLosesTheWarAtOnce) {
  // Nobody on the other side can fight, so the war is already decided on entering, with outcome 1
  // and no opponent picked.
  Line(kTheirs, {60, 61}, {0, 0});
  Probe assault;
  StandIn(WarSceneKind::kAssault, &assault);
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  EXPECT_EQ(round_->warDecided, 1);
  EXPECT_EQ(round_->warOutcome, 1);
  EXPECT_EQ(round_->opponentPick, kNoSelection);
  EXPECT_EQ(round_->advisorText, battle::VictoryPhrases[PhraseRow()]);
  Move(CardX(0), kCardY);
  EXPECT_EQ(round_->selectedCard, kNoSelection) << "a decided war takes no hover";
  // The point is off the cards and the button. In a decided war a click anywhere serves to go on,
  // here to the assault.
  Click(10, 10);
  ASSERT_EQ(assault.enters, 1);
  EXPECT_EQ(assault.mode, engine::kModeBattle);
  EXPECT_EQ(assault.step.setup.province, 4);
  EXPECT_EQ(assault.step.castleFlag, 1);
  EXPECT_EQ(TheWorld().Handover.outcome, 1);
  EXPECT_EQ(assault.open_slots, 0) << "the round's music is closed before the assault";
}

TEST_F(RoundSceneTest, WithoutAbleUnitsThePlayerLosesAndADefenceGoesToTheSiege) {
  Line(kMine, {50}, {0});
  Probe siege;
  StandIn(WarSceneKind::kSiege, &siege);
  round_ = EnterRound(Opening(Province(true)));
  ASSERT_NE(round_, nullptr);
  // Having no able unit gives outcome 3, unlike a retreat, which gives 0. The province is one
  // being defended, so the next click leads to the siege and not to the map.
  EXPECT_EQ(round_->warOutcome, 3);
  EXPECT_EQ(round_->advisorText, battle::DefeatPhrases[PhraseRow()]);
  Click(10, 10);
  ASSERT_EQ(siege.enters, 1);
  EXPECT_EQ(siege.step.castleFlag, 1) << "the player holds one province";
  EXPECT_EQ(siege.open_slots, 0);
}

TEST_F(RoundSceneTest, RetreatingFromAnAttackReturnsToTheMapWithOutcomeZero) {
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  // The first click only decides the war and changes the advisor's text; leaving takes the second.
  Click(kRetreatX, kRetreatY);
  EXPECT_EQ(round_->warDecided, 1);
  EXPECT_EQ(round_->warOutcome, 0);
  EXPECT_EQ(round_->advisorText, battle::RetreatPhrases[PhraseRow()]);
  // Overwritten with a value the scene wouldn't leave there, so the last check proves that the way
  // out to the map wrote the outcome.
  TheWorld().Handover.outcome = -1;
  const int presents = sys().PresentCount();
  Click(10, 10);
  EXPECT_GE(sys().PresentCount() - presents, 24) << "the panels slide out in 24 steps first";
  EXPECT_NE(CurrentAs<campaign::MapScene>(), nullptr);
  EXPECT_EQ(TheWorld().Handover.outcome, campaign::kWarGivenUp);
}

TEST_F(RoundSceneTest, RetreatingFromADefenceLeadsToTheSiege) {
  Probe siege;
  StandIn(WarSceneKind::kSiege, &siege);
  round_ = EnterRound(Opening(Province(true)));
  ASSERT_NE(round_, nullptr);
  Click(kRetreatX, kRetreatY);
  Click(10, 10);
  ASSERT_EQ(siege.enters, 1);
  // With a siege to follow, the plain outcome 0 is passed on. The next test has no siege scene,
  // and the same retreat is then recorded as kWarBeaten.
  EXPECT_EQ(TheWorld().Handover.outcome, 0);
}

TEST_F(RoundSceneTest, WithoutTheSiegeTheDefenceEndsOnTheMapAsHeld) {
  round_ = EnterRound(Opening(Province(true)));
  ASSERT_NE(round_, nullptr);
  Click(kRetreatX, kRetreatY);
  Click(10, 10);
  EXPECT_NE(CurrentAs<campaign::MapScene>(), nullptr);
  EXPECT_EQ(TheWorld().Handover.outcome, campaign::kWarBeaten);
}

TEST_F(RoundSceneTest, ARoundMarksTheMeetingAndCountsItself) {
  Probe talk;
  StandIn(WarSceneKind::kTalk, &talk);
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  // Kept in a local because the click replaces the scene, after which round_ is no longer to be
  // read.
  const int music = round_->musicSlot;
  // Card 2 is not the preselected one, so general 52 in the step shows that the clicked card
  // counts and not the strongest.
  Click(CardX(2), kCardY);
  ASSERT_EQ(talk.enters, 1);
  EXPECT_EQ(talk.mode, engine::kModeBattle);
  EXPECT_EQ(talk.step.setup.playerGeneral, 52);
  EXPECT_EQ(talk.step.setup.opponentGeneral, 61);
  EXPECT_EQ(talk.step.setup.opponentKingdom, kTheirs);
  EXPECT_EQ(talk.step.setup.playerKingdom, kMine);
  EXPECT_EQ(talk.step.setup.leadingGeneral, 50);
  EXPECT_EQ(talk.step.rivalPair, -1);
  EXPECT_EQ(TheWorld().MetFlags[52], 1);
  EXPECT_EQ(TheWorld().MetFlags[61], 1);
  EXPECT_EQ(TheWorld().Handover.roundCounter, 1);
  // The round music goes on into the talk, which owns it now.
  EXPECT_EQ(talk.step.musicSlot, music);
  EXPECT_TRUE(engine::SoundIsPlaying(music));
}

// Generals 0 and 6: rival row 2, no story event, duel music 12 (BGM10).
TEST_F(RoundSceneTest, ARivalPairIsConsumedAndBringsItsDuelMusic) {
  Line(kMine, {0}, {100});
  Line(kTheirs, {6}, {100});
  ASSERT_EQ(battle::FindRivalPair(TheWorld(), 0, 6), 2);
  ASSERT_EQ(TheWorld().RivalPairTable[2].eventFlag, 0);
  Probe talk;
  StandIn(WarSceneKind::kTalk, &talk);
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  const int round_music = round_->musicSlot;
  // The click uses the pair up: both of row 2's generals become -1, which is why the same two
  // generals find no pair when they meet again below.
  Click(CardX(0), kCardY);
  ASSERT_EQ(talk.enters, 1);
  EXPECT_EQ(talk.step.rivalPair, 2);
  EXPECT_EQ(TheWorld().RivalPairTable[2].generalA, -1);
  EXPECT_EQ(TheWorld().RivalPairTable[2].generalB, -1);
  EXPECT_NE(talk.step.musicSlot, round_music);
  EXPECT_EQ(talk.playing_slots, 1) << "the duel music alone plays";
  EXPECT_TRUE(engine::SoundIsPlaying(talk.step.musicSlot));
  EXPECT_EQ(engine::SoundSlotKind(round_music), -1) << "the round's own music was closed";

  // The second meeting: no pair, the round's music.
  engine::SoundCloseAll();
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  const int again = round_->musicSlot;
  Click(CardX(0), kCardY);
  ASSERT_EQ(talk.enters, 2);
  EXPECT_EQ(talk.step.rivalPair, -1);
  EXPECT_EQ(talk.step.musicSlot, again);
  EXPECT_EQ(TheWorld().Handover.roundCounter, 2);
}

// Generals 0 and 29: rival row 0 with a story event and duel music 15.
TEST_F(RoundSceneTest, ARivalsStoryEventPlaysBeforeTheMovie) {
  Line(kMine, {0}, {100});
  Line(kTheirs, {29}, {100});
  ASSERT_EQ(TheWorld().RivalPairTable[0].eventFlag, 1);
  Probe movie, talk;
  StandIn(WarSceneKind::kMovie, &movie);
  StandIn(WarSceneKind::kTalk, &talk);
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  // The event flag puts an event scene in the talk's place, and after it the movie follows
  // directly; the talk probe is there to show that it is passed over.
  Click(CardX(0), kCardY);
  auto* event = CurrentAs<campaign::EventScene>();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->ScriptNumber, -1);
  EXPECT_EQ(event->StopMusic, 0);
  ASSERT_GE(event->Music, 0);
  EXPECT_TRUE(engine::SoundIsPlaying(event->Music));
  const int music = event->Music;
  EXPECT_EQ(talk.enters, 0);
  for (int i = 0; i < 20 && movie.enters == 0; ++i) Click(320, 240);
  ASSERT_EQ(movie.enters, 1);
  EXPECT_EQ(movie.step.setup.playerGeneral, 0);
  EXPECT_EQ(movie.step.setup.opponentGeneral, 29);
  EXPECT_EQ(movie.step.rivalPair, 0);
  EXPECT_TRUE(engine::SoundIsPlaying(music)) << "the duel music plays on into the movie";
}

TEST_F(RoundSceneTest, TheRoundTitleCountsFromTheWarsRecord) {
  // Set before entering, as if four rounds had been fought already.
  TheWorld().Handover.roundCounter = 4;
  round_ = EnterRound(Opening(Province(false)));
  ASSERT_NE(round_, nullptr);
  // Something is drawn at the round number's place over the background.
  auto bg = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + "Attack\\battle\\bg.bmp");
  ASSERT_NE(bg, nullptr);
  int differ = 0;
  for (int y = 206; y < 240; ++y)
    for (int x = 264; x < 340; ++x) differ += sys().Screen().GetPixel(x, y) != bg->GetPixel(x, y);
  // A count of differing pixels shows that a title was drawn there, though not which number it
  // reads.
  EXPECT_GT(differ, 20);
}

// The missing frame picture: the entry fails and keeps nothing.
TEST_F(RoundSceneTest, AFailedEntryReleasesWhatItLoaded) {
  UseTreeOf({"Data2/Bitmap2/Attack/battle/bg.bmp", "Resource/140.BMP", "Resource/141.BMP", "Resource/143.BMP",
             "Data1/Bitmap1/face/75/f75-050.BMP"});
  Line(kMine, {50}, {100});
  Line(kTheirs, {60}, {100});
  campaign::WarOpening opening = Opening(Province(false));
  // Entered directly and not through ChangeScene, so the test keeps the object and can ask what it
  // still holds after the failure. It must then delete it itself.
  auto* round = new BattleRoundScene;
  EXPECT_EQ(round->Enter(engine::kModeBattle, &opening), 0);
  EXPECT_EQ(round->HeldResources(), 0);
  EXPECT_EQ(round->musicSlot, -1);
  EXPECT_EQ(OpenSlots(), 0);
  delete round;
}

TEST_F(RoundSceneTest, AnEntryWithoutAnOpeningFails) {
  BattleRoundScene round;
  // A null opening has to be refused before anything is loaded or read from it.
  EXPECT_EQ(round.Enter(engine::kModeBattle, nullptr), 0);
  EXPECT_EQ(round.HeldResources(), 0);
}

}  // namespace
}  // namespace battle_test
