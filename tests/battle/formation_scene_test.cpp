/*
 * Drives the formation screen, where a player picks a formation, a move or a withdrawal, and
 * checks what it hands to the next scene. The fixture fills a WarStep, Enter passes it to a new
 * FormationScene, and keys, clicks or direct handler calls follow. Two probes stand in for the
 * field battle and the round and record what arrives there. Generals live in the global TheWorld,
 * so tests set them and the step before entering. Where chance decides, a ScriptedRandom supplies
 * the draws.
 */
#include "battle/formation/formation_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/field/battle_scene.h"
#include "battle/formation/formation_media.h"
#include "campaign/world/moves.h"
#include "platform/keys.h"
#include "scripted_random.h"
#include "war_round_fixture.h"

namespace battle_test {
namespace {

using battle::FormationScene;
using campaign::TheWorld;
namespace keys = platform::keys;
namespace fo = battle::formation_media;

// What the round scene is entered with after a withdrawal.
struct OpeningProbe {
  int enters = 0;
  campaign::WarOpening opening = {};
};

// The results go into a probe owned by the fixture, so a test can read them without holding a
// pointer to the scene.
class OpeningProbeScene : public engine::Scene {
 public:
  explicit OpeningProbeScene(OpeningProbe* probe) : probe_(probe) {}
  int Enter(int, void* param) override {
    ++probe_->enters;
    // Copied, because the pointer need only be good during this call. A null param still counts as
    // an entry and leaves the opening as it was.
    if (param) probe_->opening = *static_cast<const campaign::WarOpening*>(param);
    return 1;
  }

 private:
  OpeningProbe* probe_;
};

// The player's general 0 (unit 2 of his army) against general 1 (unit 1 of
// the opponent's) over a plain province, in normal weather; moves 1..3 are
// usable there.
class FormationTest : public WarTest {
 protected:
  static constexpr int kPlayer = 0, kOpp = 1;

  void SetUp() override {
    WarTest::SetUp();
    StandIn(WarSceneKind::kFieldBattle, &field);
    // Each creation makes a new scene, but all of them write to the one probe. The factory
    // captures the fixture and is good only while it lives.
    battle::RegisterWarScene(WarSceneKind::kRound, [this] { return new OpeningProbeScene(&round); });
    province = Province(false);
    // Slot 0 holds move 1 and slot 1 holds move 2. With one move unlocked, slot 0 is open, slot 1
    // is locked and slot 2 is empty.
    General(kPlayer, 120, 50, {1, 2, 0}, 1, 0);
    General(kOpp, 150, 6, {0, 0, 0}, 0, 0);
    TheWorld().GeneralTable[kPlayer].kingdom = kMine;
    TheWorld().GeneralTable[kOpp].kingdom = kTheirs;
    // In order: the opponent's general and kingdom, the province, the player's general and
    // kingdom, the leading general, and the weather.
    step.setup = {kOpp, kTheirs, province, kPlayer, kMine, kPlayer, 0};
    // A zeroed step would name general 0 in every slot, and general 0 is the player's here. The
    // slots are emptied first so that each general stands in one unit only.
    for (int k = 0; k < campaign::kArmyUnits; ++k) {
      step.unitsA.units[k].general = step.unitsB.units[k].general = campaign::kEmptyUnit;
    }
    step.unitsA.units[2].general = kPlayer;
    step.unitsA.units[2].able = 1;
    step.unitsB.units[1].general = kOpp;
    step.unitsB.units[1].able = 1;
    // The camera position 209 and the right edge 625 are odd enough to be recognised when the
    // tests look for them in the scene and in the step handed on.
    step.view = {0, 0, 209, 0, {18, 80, 625, 426}};
    step.rivalPair = step.musicSlot = -1;
  }
  // Reads three moves without a size check, so the list needs at least three entries. The kingdom
  // is left alone, so a test can reshape a general after SetUp without changing his side.
  static void General(int g, int soldiers, int intelligence, std::vector<int> moves, int unlocked, int morale) {
    campaign::General& x = TheWorld().GeneralTable[g];
    x.soldiers = static_cast<int16_t>(soldiers);
    x.intelligence = static_cast<int16_t>(intelligence);
    for (int i = 0; i < 3; ++i) x.moves[i] = static_cast<int16_t>(moves[i]);
    x.unlockedMoves = static_cast<int16_t>(unlocked);
    x.morale = static_cast<int16_t>(morale);
  }
  // The step goes in by address, so changes made up to this call count. Null means the change of
  // scene failed, which is why callers assert first. Treat a pointer from an earlier Enter as
  // stale.
  FormationScene* Enter() {
    if (!engine::ChangeScene(new FormationScene, engine::kModeBattle, &step)) return nullptr;
    return CurrentAs<FormationScene>();
  }
  // Centre of command c's button.
  static std::pair<int, int> Button(bool nine, int c) {
    // The place is a column and a row. Column 2 starts two strides, that is two buttons and two
    // gaps, right of the grid's edge, and half a button more reaches the centre.
    const int* place = nine ? fo::kNinePlace[c] : fo::kFivePlace[c];
    const int stride = fo::kButtonSize + fo::kButtonGap;
    return {fo::kGridX + place[0] * stride + fo::kButtonSize / 2, fo::kGridY + place[1] * stride + fo::kButtonSize / 2};
  }
  // The plain click comes first, as Windows sends it, so the button is already selected when the
  // double click arrives. If the double click leaves the screen, its old pointer must not be used
  // again.
  void DoubleClick(int x, int y) {
    Click(x, y);
    engine::SceneManager::Instance().Route({platform::MessageKind::kLButtonDblClk, platform::Ticks(), x, y});
    engine::SceneManager::Instance().CollectDeferred();
  }

  Probe field;
  OpeningProbe round;
  WarStep step = {};
  int province = 0;
};

// The limit is checked from both sides: 100 soldiers give nine commands, 99 give five, and 0 falls
// in with the five. The layout is settled on entry, so each row enters anew.
TEST_F(FormationTest, AHundredSoldiersGetTheNineCommandsAndFewerTheFive) {
  struct Case {
    int soldiers;
    // The layout flag, the command selected on entry and the formation that command stands for.
    // The same command number means different formations in the two layouts.
    int big, command, formation;
  } cases[] = {{100, 1, 0, 3}, {99, 0, 2, 8}, {250, 1, 0, 3}, {0, 0, 2, 8}};
  for (const Case& c : cases) {
    TheWorld().GeneralTable[kPlayer].soldiers = static_cast<int16_t>(c.soldiers);
    FormationScene* f = Enter();
    ASSERT_NE(f, nullptr) << c.soldiers;
    EXPECT_EQ(f->bigArmy, c.big) << c.soldiers;
    EXPECT_EQ(f->selectedCommand, c.command) << c.soldiers;
    EXPECT_EQ(f->playerFormation, c.formation) << c.soldiers;
    EXPECT_EQ(f->moveMode, 0);
    EXPECT_EQ(f->view.cameraX, 209);
  }
}

TEST_F(FormationTest, EntryFindsBothUnitsAndWritesTheirMoveStatus) {
  General(kOpp, 150, 50, {1, 2, 3}, 0, 0);
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->playerUnit, 2);
  EXPECT_EQ(f->opponentUnit, 1);
  const int* a = f->unitsA.units[2].moveStatus;
  const int* b = f->unitsB.units[1].moveStatus;
  // One value per slot: 0 for the open move 1, 1 for move 2, which is still locked, and 4 for the
  // slot without a move.
  EXPECT_EQ(std::vector<int>(a, a + 3), (std::vector<int>{0, 1, 4}));
  // All three slots hold a move, but none is unlocked.
  EXPECT_EQ(std::vector<int>(b, b + 3), (std::vector<int>{1, 1, 1}));
  // The opponent's formation is one of his candidates (b >= 100, a >= 100, a < b).
  EXPECT_EQ(f->opponentCandidates, (std::vector<int>{6, 3}));
  // No draws are scripted for this entry, so either candidate may come up.
  EXPECT_TRUE(f->opponentFormation == 6 || f->opponentFormation == 3);
}

// The moves and the unlocked count of 0 are those that read as locked in the entry test. For
// generals 186 and 187 on the opponent's side they read 0, open.
TEST_F(FormationTest, TheStoryOpponentsLockedMovesAreOpen) {
  for (int g : {186, 187}) {
    General(g, 150, 50, {1, 2, 3}, 0, 0);
    step.setup.opponentGeneral = g;
    step.unitsB.units[1].general = g;
    FormationScene* f = Enter();
    ASSERT_NE(f, nullptr);
    const int* b = f->unitsB.units[1].moveStatus;
    EXPECT_EQ(std::vector<int>(b, b + 3), (std::vector<int>{0, 0, 0})) << g;
  }
  // The player's own locked slots stay locked whoever he is.
  step.setup.playerGeneral = 186;
  // General 186 still has the moves and the unlocked count of 0 from the loop, so only his side
  // differs. The unit is changed along with the setup so that the entry can find him.
  step.unitsA.units[2].general = 186;
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->unitsA.units[2].moveStatus[1], campaign::kMoveLocked);
}

TEST_F(FormationTest, ReturnHandsTheFieldBattleBothFormationsAndTheStep) {
  General(kOpp, 150, 50, {0, 0, 0}, 0, 0);
  step.unitsA.units[2].restrictedRounds = 0;
  step.unitsB.units[1].restrictedRounds = 2;
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  // The same 150 soldiers and intelligence 50 give 6 and 3 in the entry test. The restriction
  // takes 6 away.
  EXPECT_EQ(f->opponentCandidates, (std::vector<int>{3}));  // restricted: the simple choice
  Key(keys::kRight);  // command 3, formation 0
  EXPECT_EQ(f->selectedCommand, 3);
  Key(keys::kReturn);
  ASSERT_EQ(field.enters, 1);
  EXPECT_EQ(field.mode, engine::kModeBattle);
  const WarStep& s = field.step;
  EXPECT_EQ(s.formationA, 0);
  EXPECT_EQ(s.formationB, 3);
  // 0 stands for no move in the step.
  EXPECT_EQ(s.moveA, 0);
  EXPECT_EQ(s.moveB, 0);
  EXPECT_EQ(s.setup.opponentGeneral, kOpp);
  EXPECT_EQ(s.setup.playerGeneral, kPlayer);
  EXPECT_EQ(s.setup.province, province);
  EXPECT_EQ(s.view.cameraX, 209);
  EXPECT_EQ(s.view.viewRect[2], 625);
  // Handing the step on counts one restricted round off, 2 to 1. A count of 0 stays 0 and does not
  // go below it.
  EXPECT_EQ(s.unitsB.units[1].restrictedRounds, 1);
  EXPECT_EQ(s.unitsA.units[2].restrictedRounds, 0);
  EXPECT_EQ(s.unitsA.units[2].able, 1);
  EXPECT_EQ(round.enters, 0);
  EXPECT_EQ(OpenSlots(), 0);  // the screen's music closed
}

TEST_F(FormationTest, AMoveIsUsedOnceAndItsUserFightsInTheBasicFormation) {
  TheWorld().GeneralTable[kPlayer].soldiers = 99;  // five commands
  General(kOpp, 150, 6, {2, 0, 0}, 3, 0);           // sure to strike at once
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  // Five commands start on command 2, so one step up reaches the moves.
  Key(keys::kUp);  // command 1: the moves
  EXPECT_EQ(f->selectedCommand, 1);
  // The first Return only opens the list of moves. The second uses the selected one, slot 0.
  Key(keys::kReturn);
  EXPECT_EQ(f->moveMode, 1);
  EXPECT_EQ(field.enters, 0);
  Key(keys::kReturn);
  ASSERT_EQ(field.enters, 1);
  const WarStep& s = field.step;
  // The step carries the move's number, not its slot: slot 0 holds move 1 for the player and move
  // 2 for the opponent. The used mark goes by slot.
  EXPECT_EQ(s.moveA, 1);
  EXPECT_EQ(s.unitsA.units[2].moveUsed[0], 1);
  // A move leaves no choice of formation. Its user gets the one his soldiers start with, 8 for 99
  // men and 3 for 150.
  EXPECT_EQ(s.formationA, 8);
  EXPECT_EQ(s.moveB, 2);
  EXPECT_EQ(s.unitsB.units[1].moveUsed[0], 1);
  EXPECT_EQ(s.formationB, 3);  // 150 soldiers

  // The field battle reads what it was handed.
  battle::BattleScene battleScene;
  battleScene.TakeStep(s);
  EXPECT_EQ(battleScene.moveA, 1);
  EXPECT_EQ(battleScene.moveB, 2);
  EXPECT_EQ(battleScene.formationA, 8);
  EXPECT_EQ(battleScene.formationB, 3);
  step = s;
  // The step's 0 for no move becomes -1 inside the field battle.
  step.moveB = 0;
  battleScene.TakeStep(step);
  EXPECT_EQ(battleScene.moveB, -1);
}

// Return draws for the opponent before it judges the player's choice, so a refusal still uses up a
// draw. Judging first would shift every later draw.
TEST_F(FormationTest, ARefusedReturnHasStillDrawnTheOpponentsMove) {
  TheWorld().GeneralTable[kPlayer].soldiers = 99;
  General(kOpp, 60, 14, {1, 0, 0}, 3, 0);  // a strike weighed by Random(3)
  step.unitsA.units[2].restrictedRounds = 1;
  step.unitsA.units[2].moveUsed[1] = 0;
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  Key(keys::kLeft);  // command 3: restricted
  EXPECT_EQ(f->selectedCommand, 3);
  {
    // The block confines the script to this one Return: a draw of 2 from Random(3).
    ScriptedRandom r({{3, 2}});
    // Called directly to see the result, where 0 means the key was refused.
    EXPECT_EQ(f->OnKeyDown(static_cast<int>(keys::kReturn)), 0);
  }
  // The opponent's move fixed his formation even though nothing was fought.
  EXPECT_EQ(f->opponentFormation, 8);
  // A locked move and a used one are refused as well, each after its draw.
  f->moveMode = 1;
  // Slot 1 is locked, since general 0 has one move unlocked. Its used mark is 0, so the lock alone
  // refuses it.
  f->selectedMove = 1;
  {
    ScriptedRandom r({{3, 0}});
    EXPECT_EQ(f->OnKeyDown(static_cast<int>(keys::kReturn)), 0);
  }
  f->selectedMove = 0;
  // Slot 0 is open, so only the used mark can refuse it.
  f->unitsA.units[2].moveUsed[0] = 1;
  {
    ScriptedRandom r({{3, 0}});
    EXPECT_EQ(f->OnKeyDown(static_cast<int>(keys::kReturn)), 0);
  }
  EXPECT_EQ(field.enters, 0);
}

TEST_F(FormationTest, WithdrawingEndsTheGeneralsWarAndCountsAsALostDuel) {
  step.unitsA.units[2].restrictedRounds = 3;
  step.unitsB.units[1].restrictedRounds = 1;
  // Taken before entry, because the counters are global and the test looks at the change and not
  // at a total.
  const int loyaltyBefore = TheWorld().GrowthCounters[kOpp][4];
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  Key(keys::kDown);  // command 5: withdraw
  EXPECT_EQ(f->selectedCommand, 5);
  Key(keys::kReturn);
  EXPECT_EQ(field.enters, 0);
  ASSERT_EQ(round.enters, 1);
  const campaign::WarOpening& o = round.opening;
  EXPECT_EQ(o.opponentKingdom, kTheirs);
  EXPECT_EQ(o.province, province);
  EXPECT_EQ(o.playerKingdom, kMine);
  // Only the withdrawing unit loses its able mark; the opponent's unit can fight on.
  EXPECT_EQ(o.unitsA.units[2].able, 0);
  EXPECT_EQ(o.unitsB.units[1].able, 1);
  // A withdrawal counts restricted rounds off as a fight does: 3 to 2 and 1 to 0.
  EXPECT_EQ(o.unitsA.units[2].restrictedRounds, 2);
  EXPECT_EQ(o.unitsB.units[1].restrictedRounds, 0);
  // The opponent's general is credited with the duel: his counter 4 goes up by one.
  EXPECT_EQ(TheWorld().GrowthCounters[kOpp][4], loyaltyBefore + 1);
}

TEST_F(FormationTest, EscapeAndTheRightButtonLeaveTheMovesAndNothingElse) {
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  // With no list of moves open, Escape is refused and the selection stays.
  EXPECT_EQ(f->OnKeyDown(static_cast<int>(keys::kEscape)), 0);
  EXPECT_EQ(f->selectedCommand, 0);
  Key(keys::kUp);
  Key(keys::kReturn);
  ASSERT_EQ(f->moveMode, 1);
  Key(keys::kUp);  // wraps to the last slot
  EXPECT_EQ(f->selectedMove, 2);
  Key(keys::kDown);
  EXPECT_EQ(f->selectedMove, 0);
  // The moves stand in a single column, so Left has nowhere to go.
  EXPECT_EQ(f->OnKeyDown(static_cast<int>(keys::kLeft)), 0);
  Key(keys::kEscape);
  EXPECT_EQ(f->moveMode, 0);
  // Leaving the list keeps the moves command selected, so Return opens it again at once.
  Key(keys::kReturn);
  ASSERT_EQ(f->moveMode, 1);
  f->OnRButtonUp(5, 5);
  EXPECT_EQ(f->moveMode, 0);
  EXPECT_EQ(field.enters, 0);
}

TEST_F(FormationTest, AClickSelectsACommandAndADoubleClickFightsInIt) {
  struct Case {
    int soldiers, command, formation;
  } cases[] = {{120, 4, 2}, {120, 8, 6}, {50, 3, 9}, {50, 4, 7}};
  for (const Case& c : cases) {
    TheWorld().GeneralTable[kPlayer].soldiers = static_cast<int16_t>(c.soldiers);
    // The probe is reset for each row, so that an entry count of 1 belongs to this row alone.
    field = {};
    FormationScene* f = Enter();
    ASSERT_NE(f, nullptr);
    // The layout must be chosen by the same limit of 100 as on the screen, or the click lands on
    // another command's place.
    const auto [x, y] = Button(c.soldiers >= 100, c.command);
    Click(x, y);
    EXPECT_EQ(f->selectedCommand, c.command) << c.soldiers << " " << c.command;
    EXPECT_EQ(f->playerFormation, c.formation);
    EXPECT_EQ(field.enters, 0);
    DoubleClick(x, y);
    ASSERT_EQ(field.enters, 1) << c.soldiers << " " << c.command;
    EXPECT_EQ(field.step.formationA, c.formation);
  }
}

TEST_F(FormationTest, AClickOnAMoveButtonSelectsItsSlot) {
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  f->OnKeyDown(static_cast<int>(keys::kUp));
  f->OnKeyDown(static_cast<int>(keys::kReturn));
  ASSERT_EQ(f->moveMode, 1);
  const int x = fo::kMoveButtonX + 20;
  // Slot 2 holds no move and can still be selected. Whether a move may be used is only judged when
  // it is played.
  Click(x, fo::kMoveButtonY + 2 * fo::kMoveButtonStep + 10);
  EXPECT_EQ(f->selectedMove, 2);
  Click(x, fo::kMoveButtonY + 10);
  EXPECT_EQ(f->selectedMove, 0);
  DoubleClick(x, fo::kMoveButtonY + 10);
  ASSERT_EQ(field.enters, 1);
  EXPECT_EQ(field.step.moveA, 1);
  // The basic formation for 120 soldiers, as with a move chosen by key.
  EXPECT_EQ(field.step.formationA, 3);
}

// The click that skipped the movie's pause is older than the screen.
TEST_F(FormationTest, InputFromBeforeTheScreenIsDropped) {
  // The clock is set before Enter, so the screen's time of entry is known. The messages stamped
  // 49999 and 49990 below are older than it and must have no effect.
  sys().SetTicks(50000);
  const auto [x, y] = Button(true, 4);
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  engine::SceneManager::Instance().Route({platform::MessageKind::kLButtonDown, 49999, x, y});
  EXPECT_EQ(f->selectedCommand, 0);
  engine::SceneManager::Instance().Route({platform::MessageKind::kKeyDown, 49990, 0, 0, keys::kReturn});
  EXPECT_EQ(field.enters, 0);
  Click(x, y);
  EXPECT_EQ(f->selectedCommand, 4);
}

TEST_F(FormationTest, TheOpponentsFormationFlickersAmongItsCandidates) {
  TheWorld().GeneralTable[kPlayer].soldiers = 99;
  General(kOpp, 150, 50, {0, 0, 0}, 0, 0);
  FormationScene* f = Enter();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->opponentCandidates, (std::vector<int>{6, 3}));
  // Scripted after Enter, so the entry's own draws do not use it up. Each frame draws Random(2) as
  // an index into the candidates: 0 shows 6 and 1 shows 3.
  ScriptedRandom r({{2, 0}, {2, 1}, {2, 1}, {2, 0}});
  const int seen[4] = {6, 3, 3, 6};
  for (int want : seen) {
    f->OnFrame();
    EXPECT_EQ(f->opponentFormation, want);
  }
}

// A sheet that cannot be read is named, and the screen keeps nothing loaded.
TEST_F(FormationTest, AMissingSheetIsNamedAndNothingStaysLoaded) {
  struct Case {
    // The only files the tree will hold. Each row gets further through the loading before a file
    // is missing.
    std::vector<std::string> files;
    const char* box;  // null: none of the screen's own
  } cases[] = {
      {{}, nullptr},
      {{"Data2/Bitmap2/Battle/sent00.BMP"}, "Error read head.apj"},
      {{"Data2/Bitmap2/Battle/sent00.BMP", "Data2/Bitmap2/Attack/head.apj", "Data2/Bitmap2/Attack/headback.BMP",
        "Data2/Bitmap2/Attack/headbar.BMP", "Data2/Bitmap2/Attack/headttl.BMP", "Data2/Bitmap2/Attack/headinfo.BMP",
        "Data2/Bitmap2/Attack/headgage.BMP"},
       "Error read tairetu.apj"},
  };
  for (const Case& c : cases) {
    UseTreeOf(c.files);
    // Boxes pile up over the rows, so only those shown after this point belong to the row.
    const size_t boxes = sys().ShownBoxes().size();
    // Entered by hand and not through ChangeScene, so the scene is still there to be examined
    // after Enter has failed.
    auto f = std::make_unique<FormationScene>();
    EXPECT_EQ(f->Enter(engine::kModeBattle, &step), 0);
    if (c.box) {
      ASSERT_EQ(sys().ShownBoxes().size(), boxes + 1);
      EXPECT_EQ(sys().ShownBoxes().back().text, c.box);
    } else {
      // Only the picture loader's own complaint: the screen adds none.
      for (size_t i = boxes; i < sys().ShownBoxes().size(); ++i)
        EXPECT_EQ(sys().ShownBoxes()[i].text.rfind("Error read", 0), std::string::npos) << sys().ShownBoxes()[i].text;
    }
    EXPECT_EQ(f->battlefield, nullptr);
    // The last row fails after the head sheet was available, so what had been loaded by then must
    // be released again.
    EXPECT_EQ(f->headSheet.ImageCount, 0);
    EXPECT_EQ(f->headSheet.ObjectCount, 0);
    EXPECT_EQ(f->panelFont, nullptr);
    EXPECT_EQ(f->musicSlot, -1);
    platform::RemoveTree(tree_);
    tree_.clear();
  }
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// The generated sheets hold every picture the screen shows: a different
// shape of soldiers for each formation and side.
TEST_F(WarTest, EachFormationHasAPictureOfItsOwnForEachSide) {
  engine::SpriteSheet sheet;
  ASSERT_TRUE(engine::LoadSpriteSheet(engine::Media().Data2Bitmap + "Attack\\tairetu.apj", &sheet));
  ASSERT_GE(sheet.ObjectCount, 4);
  const engine::SheetImage& image = sheet.Images[sheet.Objects[2].Image];
  ASSERT_NE(image.Surface, nullptr);
  ASSERT_GE(image.CellCount, fo::kPictureCells);
  auto cell = [&](int n) {
    std::vector<uint16_t> px;
    // Cells are numbered row by row. In a sheet of 4 columns, cell 6 lies in column 2 of row 1.
    const int x0 = (n % image.Columns) * image.UnitWidth, y0 = (n / image.Columns) * image.UnitHeight;
    for (int y = 0; y < image.UnitHeight; ++y)
      for (int x = 0; x < image.UnitWidth; ++x) px.push_back(image.Surface->Row16(y0 + y)[x0 + x]);
    return px;
  };
  std::vector<std::vector<uint16_t>> seen;
  for (int f = 0; f < fo::kFormations; ++f)
    for (int side = 0; side < 2; ++side) {
      // The two sides of a formation lie next to each other: picture 3 takes cells 6 and 7 past
      // the offset.
      std::vector<uint16_t> px = cell(fo::kLargeOffset + 2 * fo::kPictureOf[f] + side);
      // A cell whose darkest and brightest values are equal is one flat colour and shows nothing.
      EXPECT_NE(*std::min_element(px.begin(), px.end()), *std::max_element(px.begin(), px.end())) << f;
      // Compared with every earlier cell, so no two pictures match across formations or sides.
      for (const auto& other : seen) EXPECT_NE(px, other) << "formation " << f << " side " << side;
      seen.push_back(std::move(px));
    }
  engine::FreeSpriteSheet(&sheet);
}

}  // namespace
}  // namespace battle_test
