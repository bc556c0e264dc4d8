// The formation screen: entry, the panel's drawing and slides, input, and the
// hand-over to the field battle or back to the round.
#include "battle/formation/formation_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/field/battle_scene.h"
#include "battle/field/field_media.h"
#include "battle/field/matchup_tables.h"
#include "battle/formation/formation_media.h"
#include "battle/formation/formation_rules.h"
#include "battle/formation/formation_texts.h"
#include "battle/frame_gate.h"
#include "battle/panel_texts.h"
#include "battle/war_scenes.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/moves.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/shell/message_box.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace battle {
namespace {

namespace fo = formation_media;
namespace fm = field_media;
using platform::Rect;

// The left edge of the part of the battlefield picture on show. DrawScreen and SlideOut cut the
// picture with this constant, and Enter copies it into view.cameraX, which Fight hands on with the
// view.
constexpr int kCameraX = 209;
// Pixels a panel piece moves per drawn step, sideways or down.
constexpr int kSlideStep = 30;
constexpr Rect kAdvisorRect{173, 398, 503, 448};

// `rect` serves twice: it is the piece's cut-out in the composed panel and its resting place on
// the screen.
struct Slide {
  Rect rect;
  int from;  // x for the slide in
};
// The order matters, as SlideOut picks pieces by index: 0 is the strip across the top, 1 and 2
// stand at the left and right, 3 and 4 at the bottom. The farthest ways in are 640 pixels, so the
// slide in takes 22 steps of 30.
constexpr Slide kSlides[5] = {
    {{0, 0, 636, 156}, -640},   {{40, 171, 202, 337}, 600}, {{220, 171, 587, 367}, 860},
    {{36, 353, 140, 473}, -410}, {{145, 374, 566, 473}, -300},
};

const char* NameOf(const char* name) { return name ? name : ""; }

// The text with a line break wherever a line would run past `width`: at the
// last space or full-width comma that still fits, else where it stops fitting.
std::string WrapToWidth(platform::DrawContext& dc, const char* text, int width) {
  // Works on bytes of double-byte text, measuring the growing line after each character. `out`
  // collects finished lines, `line` the one being filled.
  std::string out;
  std::string line;
  size_t breakAt = std::string::npos;  // in line: where the next break would go
  for (const char* p = text; *p;) {
    // A lead byte and its trail byte are taken together, so a break cannot split a character. The
    // test of p[1] keeps a lone lead byte at the end from carrying p past the terminator.
    const int n = (static_cast<unsigned char>(*p) >= 0x81 && p[1]) ? 2 : 1;
    if (*p == '\n') {
      out += line + "\n";
      line.clear();
      breakAt = std::string::npos;
      ++p;
      continue;
    }
    line.append(p, n);
    p += n;
    // A line holding a single character is left alone even when too wide, since cutting before
    // that character would put out an empty line.
    if (dc.TextExtent(line).cx > width && line.size() > static_cast<size_t>(n)) {
      // The character just added is the one that did not fit. With "ab cd" overflowing at the d,
      // breakAt is 3, so "ab " goes out and "cd" starts the next line; without a break point the
      // cut falls just before the d.
      const size_t cut = breakAt != std::string::npos ? breakAt : line.size() - n;
      out += line.substr(0, cut) + "\n";
      line.erase(0, cut);
      while (!line.empty() && line[0] == ' ') line.erase(0, 1);
      // The old position counted from the start of the line that has just gone out, so it means
      // nothing in the remainder.
      breakAt = std::string::npos;
    }
    // The break goes behind the space, which therefore stays at the end of the upper line.
    if (line.size() >= 1 && line.back() == ' ') breakAt = line.size();
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\xA3\xAC") == 0) breakAt = line.size();
  }
  return out + line;
}

// Stops exactly on the target, which the slide loops rely on, as they end by comparing for
// equality. From 600 towards 40 the eighteenth step gives 60 and the nineteenth 40, not 30.
int StepToward(int now, int target) {
  if (now < target) return std::min(now + kSlideStep, target);
  return std::max(now - kSlideStep, target);
}

}  // namespace

// The flicker is drawn a battle frame apart: drawn every millisecond it
// would only cost the processor, the eye sees no difference.
FormationScene::FormationScene() : world_(&campaign::TheWorld()) { RequestFrameEvery(kBattleFrameMs); }

// Fight and Withdraw have already called Leave when the scene ends in the usual way, so Leave has
// to bear being called twice.
FormationScene::~FormationScene() { Leave(0); }

// Also the fallback number of the battlefield picture in Enter. An unknown province counts as
// terrain 0.
int FormationScene::Terrain() const {
  const campaign::Province* p = campaign::FindProvince(world(), setup.province);
  return p ? p->terrain : 0;
}

// Loads everything, runs the whole slide in and draws the first full screen before it returns 1. A
// missing battlefield or sheet releases what was loaded so far and returns 0.
int FormationScene::Enter(int, void* param) {
  // A click made before the screen was there (during the movie's pause) is
  // not a choice on it.
  start_ = platform::Ticks();
  engine::SceneManager::Instance().SetInputIgnoreTime(start_);
  // Without a param the scene works with the setup, armies and view already in its fields.
  if (param) {
    const WarStep& step = *static_cast<const WarStep*>(param);
    setup = step.setup;
    unitsA = step.unitsA;
    unitsB = step.unitsB;
    view = step.view;
  }
  // viewRect holds left, top, right, bottom. An empty or inverted one means no view came along, so
  // the terrain picks the picture and a view of 607 by 346 pixels is set.
  if (view.viewRect[2] <= view.viewRect[0] || view.viewRect[3] <= view.viewRect[1]) {
    view.battlefieldIndex = view.pictureNumber = Terrain();
    view.viewRect[0] = 18, view.viewRect[1] = 80, view.viewRect[2] = 625, view.viewRect[3] = 426;
  }
  const int terrain = Terrain();
  playerUnit = UnitOf(unitsA, setup.playerGeneral);
  // Has to come before the first drawing and the first Return: the move buttons, the advisor's
  // line and the choice on Return read these states from the unit.
  WriteMoveStatus(world(), unitsA.units[playerUnit], setup.weather, terrain);
  opponentUnit = UnitOf(unitsB, setup.opponentGeneral);
  BattleUnit& theirs = unitsB.units[opponentUnit];
  WriteMoveStatus(world(), theirs, setup.weather, terrain);
  // Follows WriteMoveStatus because it edits the states that call has just written.
  if (OpensLockedSlots(setup.opponentGeneral))
    for (int& s : theirs.moveStatus)
      if (s == campaign::kMoveLocked) s = campaign::kMoveUsable;

  battlefield = engine::LoadBitmapSurface(engine::MakeBattlefieldPath(view.battlefieldIndex, setup.weather));
  if (!battlefield) {
    Leave(0);
    return 0;
  }
  const std::string& bitmaps = engine::Media().Data2Bitmap;
  // Settled before the sheets are read, since it picks the command sheet, and kept for the rest of
  // the scene. Exactly 100 soldiers already give the nine commands; a general who is not found
  // gets the five.
  bigArmy = 0;
  if (const campaign::General* g = campaign::FindGeneral(world(), setup.playerGeneral))
    bigArmy = g->soldiers >= kBigArmySoldiers ? 1 : 0;
  struct SheetToRead {
    const char* format;
    engine::SpriteSheet* sheet;
    const char* error;
  } const sheets[] = {
      {fm::kHeadSheet, &headSheet, "Error read head.apj"},
      {fo::kFormationSheet, &formationSheet, "Error read tairetu.apj"},
      {bigArmy ? fo::kNineSheet : fo::kFiveSheet, &commandSheet, "Error read shapes"},
      {fo::kMoveSheet, &moveSheet, "Error read buttons"},
      {fm::kMessageSheet, &messageSheet, "Error read message box"},
  };
  for (const SheetToRead& s : sheets) {
    if (!engine::LoadSpriteSheet(engine::PathPrintf(s.format, bitmaps.c_str()), s.sheet)) {
      engine::ShowMessageBox(s.error, "Error");
      // Frees the sheets read before the failing one as well.
      Leave(0);
      return 0;
    }
    for (int k = 0; k < s.sheet->ObjectCount; ++k) engine::StartSprite(&s.sheet->Objects[k], 1, 0);
  }

  faceA = engine::LoadFace(setup.playerGeneral, 75);
  faceB = engine::LoadFace(setup.opponentGeneral, 75);
  faceLeader = engine::LoadFace(setup.leadingGeneral, 75);
  panelFont = platform::Font::Create("굴림", -14);
  bannerFont = platform::Font::Create("굴림", -16);

  // With no formation set, DrawPanel leaves out the four formation pictures, so the panel slides
  // in without them.
  playerFormation = opponentFormation = kNoFormation;
  moveMode = 0;
  selectedMove = 0;
  selectedCommand = 0;
  view.cameraX = kCameraX;
  view.offsetY = 0;
  musicSlot = engine::SoundOpen(engine::PathPrintf(fo::kMusic, engine::Media().Data3Sound.c_str()));

  SlideIn();

  // In the five-command menu command 0 is the withdrawal, so the scene opens on command 2 there.
  selectedCommand = bigArmy ? 0 : 2;
  playerFormation = CommandFormation(bigArmy, selectedCommand);
  // The candidates must be listed before the draw on the next line, which needs at least one of
  // them. OnFrame goes on drawing from the same list.
  candidateCount = OpponentFormationChoices();
  opponentFormation = opponentCandidates[engine::Random(candidateCount)];

  // The music starts when the slide in is over. A negative slot means there is none to play.
  if (musicSlot >= 0) engine::SoundPlay(musicSlot, 1);
  Redraw();
  return 1;
}

// Can run again after it has run: the pointers are reset to null and the music slot goes back to
// -1, so the sound is not closed twice.
int FormationScene::Leave(int) {
  battlefield.reset();
  panelFont.reset();
  bannerFont.reset();
  faceA.reset();
  faceB.reset();
  faceLeader.reset();
  if (musicSlot >= 0) engine::SoundClose(musicSlot);
  musicSlot = -1;
  for (engine::SpriteSheet* s : {&headSheet, &formationSheet, &commandSheet, &moveSheet, &messageSheet})
    engine::FreeSpriteSheet(s);
  return 1;
}

// Refills opponentCandidates and returns its size. The rule of the same name needs the battle::
// prefix, as the member hides it. A general who is not found counts as having intelligence 0 and
// no soldiers.
int FormationScene::OpponentFormationChoices() {
  const campaign::General* a = campaign::FindGeneral(world(), setup.playerGeneral);
  const campaign::General* b = campaign::FindGeneral(world(), setup.opponentGeneral);
  opponentCandidates = battle::OpponentFormationChoices(b ? b->intelligence : 0,
                                                        unitsB.units[opponentUnit].restrictedRounds,
                                                        a ? a->soldiers : 0, b ? b->soldiers : 0);
  return static_cast<int>(opponentCandidates.size());
}

// Each call may draw random numbers, so OnKeyDown calls it once per Return and keeps the answer.
int FormationScene::OpponentMoveSlot() {
  return battle::OpponentMoveSlot(world(), setup.opponentGeneral, setup.playerGeneral, setup.weather,
                                  unitsB.units[opponentUnit]);
}

// The flicker of the opponent's formation. It is more than show: when neither side uses a move,
// the formation standing here at the moment of Return is the one the opponent fights in.
int FormationScene::OnFrame() {
  if (candidateCount <= 0) return 0;
  const int c = opponentCandidates[engine::Random(candidateCount)];
  // A draw that repeats the formation on show changes nothing on the screen, so the redraw is
  // saved.
  if (c != opponentFormation) {
    opponentFormation = c;
    Redraw();
  }
  return 1;
}

// The field goes first because DrawScreen clears the whole surface; the panel is then laid over
// it.
void FormationScene::Redraw() {
  platform::Surface* back = engine::BackBuffer();
  DrawScreen(back);
  DrawPanel(back);
  engine::Present();
}

int FormationScene::OnMouseMove(int, int) { return 1; }

// Gives the command's number in the menu, not the sprite object's. The two differ with five
// commands, where kFiveObjects translates. -1 means no command lies under the point.
int FormationScene::CommandAt(int x, int y) {
  const int count = CommandCount(bigArmy);
  for (int c = 0; c < count; ++c) {
    const int object = bigArmy ? c : fo::kFiveObjects[c];
    if (object < commandSheet.ObjectCount && engine::SpriteHitTest(&commandSheet.Objects[object], x, y)) return c;
  }
  return -1;
}

int FormationScene::OnLButtonDown(int x, int y) {
  if (moveMode) {
    for (int i = 0; i < 3 && i < moveSheet.ObjectCount; ++i) {
      if (!engine::SpriteHitTest(&moveSheet.Objects[i], x, y)) continue;
      if (i != selectedMove) {
        selectedMove = i;
        Redraw();
      }
      return 1;
    }
  }
  const int c = CommandAt(x, y);
  if (c < 0 || c == selectedCommand) return 0;
  // The command and its formation change together, here and in OnKeyDown, so the picture and the
  // later fight agree with the menu.
  selectedCommand = c;
  playerFormation = CommandFormation(bigArmy, c);
  Redraw();
  return 1;
}

// Counts as Return on the button that is already selected; the first click of the pair has
// normally selected it through OnLButtonDown.
int FormationScene::OnLButtonDblClk(int x, int y) {
  if (moveMode) {
    if (selectedMove >= 0 && selectedMove < moveSheet.ObjectCount &&
        engine::SpriteHitTest(&moveSheet.Objects[selectedMove], x, y))
      return OnKeyDown(static_cast<int>(platform::keys::kReturn));
    return 0;
  }
  if (selectedCommand >= 0 && CommandAt(x, y) == selectedCommand)
    return OnKeyDown(static_cast<int>(platform::keys::kReturn));
  return 0;
}

// Leaves move mode. Outside it Escape is no menu key and nothing happens.
int FormationScene::OnRButtonUp(int, int) { return OnKeyDown(static_cast<int>(platform::keys::kEscape)); }

int FormationScene::OnKeyDown(int key) {
  namespace keys = platform::keys;
  if (key == static_cast<int>(keys::kReturn)) {
    // The opponent decides first, so a refused Return has still drawn.
    const int s = OpponentMoveSlot();
    const campaign::General* b = campaign::FindGeneral(world(), setup.opponentGeneral);
    // A usable move puts the opponent in a basic formation, 3 from 100 soldiers up and 8 below.
    // This happens before the player's choice is judged, so it holds even if Return is refused,
    // until OnFrame draws again.
    if (s >= 0 && s <= 2) opponentFormation = b && b->soldiers > 99 ? 3 : 8;
    switch (DecideReturn(bigArmy, moveMode, selectedCommand, selectedMove, unitsA.units[playerUnit])) {
      case ReturnChoice::kRefuse: return 0;
      case ReturnChoice::kFightWithMove:
        // A special move is fought in the basic formation for the army's size, so playerFormation
        // is passed over.
        Fight(selectedMove, s, bigArmy ? 3 : 8, opponentFormation);
        return 1;
      case ReturnChoice::kMoveMode:
        moveMode = 1;
        selectedMove = 0;
        Redraw();
        return 1;
      case ReturnChoice::kWithdraw:
        // Comes before Withdraw, which already hands over to the next scene.
        campaign::GrowthOnBattle(world(), setup.opponentGeneral, setup.playerGeneral);
        Withdraw();
        return 1;
      case ReturnChoice::kFight:
        // Slot -1 stands for no move, so the player's unit has no slot marked as used.
        Fight(-1, s, playerFormation, opponentFormation);
        return 1;
    }
    return 0;
  }
  if (moveMode) {
    // Adding 2 modulo 3 is one step up with wrap-around: 0 goes to 2, and 2 goes to 1.
    if (key == static_cast<int>(keys::kEscape)) moveMode = 0;
    else if (key == static_cast<int>(keys::kUp)) selectedMove = (selectedMove + 2) % 3;
    else if (key == static_cast<int>(keys::kDown)) selectedMove = (selectedMove + 1) % 3;
    else return 0;
    Redraw();
    return 1;
  }
  // NextCommand takes -1 as starting from no command.
  if (selectedCommand < 0 || selectedCommand > 8) selectedCommand = -1;
  CommandKey k;
  if (key == static_cast<int>(keys::kLeft)) k = kCommandLeft;
  else if (key == static_cast<int>(keys::kUp)) k = kCommandUp;
  else if (key == static_cast<int>(keys::kRight)) k = kCommandRight;
  else if (key == static_cast<int>(keys::kDown)) k = kCommandDown;
  else return 0;
  selectedCommand = NextCommand(bigArmy, selectedCommand, k);
  playerFormation = CommandFormation(bigArmy, selectedCommand);
  Redraw();
  return 1;
}

void FormationScene::Fight(int playerSlot, int opponentSlot, int playerFormationIn, int opponentFormationIn) {
  // SlideOut draws with the sheets, fonts and battlefield that Leave releases, so the two cannot
  // change places.
  SlideOut();
  Leave(0);
  engine::SoundPrime();
  WarStep step = {};
  step.setup = setup;
  step.view = view;
  step.rivalPair = -1;
  // Leave has closed this scene's music, so no slot is passed on.
  step.musicSlot = -1;
  // Settles one side's round in its unit: marks the slot as used, takes one off a running
  // restriction and returns the move's number. It returns 0 without a slot or when the general is
  // not found.
  auto take = [&](BattleArmy& army, int unit, int general, int slot) {
    BattleUnit& u = army.units[unit];
    int move = 0;
    if (slot >= 0 && slot <= 2) {
      u.moveUsed[slot] = 1;
      if (const campaign::General* g = campaign::FindGeneral(world(), general)) move = g->moves[slot];
    }
    if (u.restrictedRounds > 0) --u.restrictedRounds;
    return move;
  };
  // Both calls must come before the armies are copied into the step, or the field battle would
  // miss the used slots and the shortened restrictions.
  step.moveA = take(unitsA, playerUnit, setup.playerGeneral, playerSlot);
  step.moveB = take(unitsB, opponentUnit, setup.opponentGeneral, opponentSlot);
  step.formationA = playerFormationIn;
  // The formation passed in stands unless the opponent really has a move; then MoveFormation
  // decides by his soldiers.
  if (step.moveB != 0) {
    const campaign::General* b = campaign::FindGeneral(world(), setup.opponentGeneral);
    opponentFormationIn = MoveFormation(b ? b->soldiers : 0);
  }
  step.formationB = opponentFormationIn;
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  engine::Scene* next = CreateWarScene(WarSceneKind::kFieldBattle);
  // If the field battle scene cannot be made, the war goes back to the round, with an opening
  // built from the same step. `opening` and `step` are locals, so ChangeScene has to be done with
  // the pointer before this returns.
  if (!next) {
    WarOpening opening = OpeningOf(step);
    engine::ChangeScene(engine::CreateScene(engine::SceneKind::kBattleRound), engine::kModeBattle, &opening);
    return;
  }
  engine::ChangeScene(next, engine::kModeBattle, &step);
}

// Like Fight, it slides out before releasing the media, and changes the units before copying them
// into the step.
void FormationScene::Withdraw() {
  SlideOut();
  Leave(0);
  unitsA.units[playerUnit].able = 0;
  // A withdrawal uses up a round of restriction on both sides, just as a fight does.
  for (BattleUnit* u : {&unitsA.units[playerUnit], &unitsB.units[opponentUnit]})
    if (u->restrictedRounds > 0) --u->restrictedRounds;
  WarStep step = {};
  step.setup = setup;
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  WarOpening opening = OpeningOf(step);
  engine::Scene* next = CreateWarScene(WarSceneKind::kRound);
  // Second way to a round scene, tried when CreateWarScene gives none.
  if (!next) next = engine::CreateScene(engine::SceneKind::kBattleRound);
  engine::ChangeScene(next, engine::kModeBattle, &opening);
}

// --- drawing ---

void FormationScene::DrawScreen(platform::Surface* surface) {
  if (!surface) return;
  platform::Fill(*surface, surface->Bounds(), 0);
  if (!battlefield) return;
  const int w = view.viewRect[2] - view.viewRect[0], h = view.viewRect[3] - view.viewRect[1];
  // Source and target have the same size, so nothing is stretched. The default view shows columns
  // 209 to 816 and the top 346 rows of the picture.
  platform::Blit(*surface, view.viewRect[0], view.viewRect[1], *battlefield, {kCameraX, 0, kCameraX + w, h});
}

// Draws over whatever is on the surface and clears nothing, so it serves both the back buffer and
// the keyed surface of ComposePanel.
void FormationScene::DrawPanel(platform::Surface* surface) {
  if (!surface) return;
  campaign::World& w = world();
  campaign::General* ga = campaign::FindGeneral(w, setup.playerGeneral);
  campaign::General* gb = campaign::FindGeneral(w, setup.opponentGeneral);
  // This writes to the world's own records, so drawing the panel caps the generals' morale for
  // good. It comes before the power sum, which uses morale.
  for (campaign::General* g : {ga, gb})
    if (g && g->morale > 100) g->morale = 100;

  // Combat power before the formations are settled: no formation term.
  const int terrain = Terrain();
  // Whole-number divisions: strength 80, morale 99 and 260 soldiers give 80 + 19 + 5 = 104, plus
  // the side's bonus.
  auto power = [&](const campaign::General* g, const campaign::General* enemy, bool armyA) {
    if (!g) return 0;
    return g->strength + g->morale / 5 + g->soldiers / 50 +
           SideBonus(g->race, terrain, setup.weather, enemy ? enemy->race : 0, -1, -1, armyA);
  };
  // Has to come before the head sheet is drawn, as it sets that sheet's bars.
  SetPowerBars(headSheet, power(ga, gb, true), power(gb, ga, false));
  // Drawn from the last object to the first, so object 0 ends up on top.
  for (int k = headSheet.ObjectCount - 1; k >= 0; --k) engine::DrawSprite(surface, &headSheet, &headSheet.Objects[k]);

  // Formation pictures: the player's on objects 0 and 2, the opponent's on 1
  // and 3.
  for (int k = formationSheet.ObjectCount - 1; k >= 0; --k) {
    engine::SpriteObject& o = formationSheet.Objects[k];
    if (k <= 3) {
      const bool player = k % 2 == 0;
      const int f = player ? playerFormation : opponentFormation;
      // An unset formation skips the object altogether, drawing included.
      if (f < 0 || f >= fo::kFormations) continue;
      o.PatternIndex = 0;
      // Patterns lie in pairs, the opponent's first and the player's second, with the large ones
      // further on by kLargeOffset. Picture 4 is pattern 8 for the opponent and 9 for the player,
      // before that offset.
      o.Pattern[0] = 2 * fo::kPictureOf[f] + (player ? 1 : 0) + (k >= 2 ? fo::kLargeOffset : 0);
    }
    engine::DrawSprite(surface, &formationSheet, &o);
  }

  const BattleUnit& mine = unitsA.units[playerUnit];
  if (moveMode) {
    for (int i = 0; i < 3 && i < moveSheet.ObjectCount; ++i) {
      engine::SpriteObject& o = moveSheet.Objects[i];
      const bool usable = mine.moveStatus[i] == campaign::kMoveUsable && !mine.moveUsed[i];
      o.PatternIndex = 0;
      // Three patterns per button, one further for a usable move and one further for the selected
      // one. Button 1, usable and selected, shows 3 + 1 + 1 = 5.
      o.Pattern[0] = 3 * i + (usable ? 1 : 0) + (i == selectedMove ? 1 : 0);
    }
    for (int k = moveSheet.ObjectCount - 1; k >= 0; --k) engine::DrawSprite(surface, &moveSheet, &moveSheet.Objects[k]);
  } else {
    const int count = CommandCount(bigArmy);
    for (int c = 0; c < count; ++c) {
      const int object = bigArmy ? c : fo::kFiveObjects[c];
      if (object >= commandSheet.ObjectCount) continue;
      // A selected command that the restriction closes stays unlit; the advisor's line then gives
      // the reason.
      const bool lit = c == selectedCommand && CommandAllowed(bigArmy, c, mine.restrictedRounds, false);
      int pattern;
      // Patterns come in pairs, unlit then lit. With nine commands command 4 has 8 and 9. The
      // five-command sheet has its own layout: objects 0 and 1 are fixed cases, and from there on
      // an object 8 would give 4 and 5.
      if (bigArmy) pattern = 2 * c;
      else if (object == 0) pattern = 10;
      else if (object == 1) pattern = 2;
      else pattern = 2 * object - 12;
      engine::SpriteObject& o = commandSheet.Objects[object];
      o.PatternIndex = 0;
      o.Pattern[0] = pattern + (lit ? 1 : 0);
    }
    for (int k = commandSheet.ObjectCount - 1; k >= 0; --k)
      engine::DrawSprite(surface, &commandSheet, &commandSheet.Objects[k]);
  }
  for (int k = 0; k < messageSheet.ObjectCount; ++k) {
    engine::StartSprite(&messageSheet.Objects[k], 1, 0);
    engine::DrawSprite(surface, &messageSheet, &messageSheet.Objects[k]);
  }

  auto face = [&](const engine::SurfacePtr& f, int x, int y) {
    if (f) platform::Blit(*surface, x, y, *f, f->Bounds());
  };
  face(faceB, 16, 48);
  face(faceA, 549, 48);
  face(faceLeader, 51, 367);

  // Without the font the pictures still appear, but all text is left out, the advisor's line
  // included.
  if (!panelFont) return;
  platform::DrawContext dc(*surface);
  dc.SetFont(panelFont.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const unsigned centred = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;
  DrawPanelTexts(dc, w, terrain, setup.weather, setup.opponentKingdom, setup.opponentGeneral, setup.playerKingdom,
                 setup.playerGeneral);
  // Opponent first, to match the order of kPanelValueX.
  const campaign::General* gs[2] = {gb, ga};
  for (int side = 0; side < 2; ++side) {
    if (!gs[side]) continue;
    char soldiers[16];
    std::snprintf(soldiers, sizeof soldiers, "%d", gs[side]->soldiers);
    engine::TextOutShadow(dc, kPanelValueX[side], 99, soldiers, -1);
  }

  // The move buttons carry the names of the general's moves.
  if (moveMode && ga) {
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    for (int i = 0; i < 3 && i < moveSheet.ObjectCount; ++i) {
      const engine::SpriteObject& o = moveSheet.Objects[i];
      const int m = ga->moves[i];
      // GetMoveParams is asked only for a real move number; an empty slot shows a dash.
      const char* name = campaign::IsMoveNumber(m) ? NameOf(campaign::GetMoveParams(m).name) : "-";
      engine::DrawShadowText(dc, name, -1, {o.X + 8, o.Y + 20, o.X + o.Width - 8, o.Y + o.Height - 4}, centred);
    }
  }
  DrawAdvisorLine(dc);
}

// In move mode the advisor speaks about the selected slot, otherwise about the selected command.
// Without a leading general the phrases of row 0 are used.
void FormationScene::DrawAdvisorLine(platform::DrawContext& dc) {
  if (!bannerFont) return;
  const campaign::General* leader = campaign::FindGeneral(world(), setup.leadingGeneral);
  const int row = leader ? leader->phraseRow : 0;
  dc.SetFont(bannerFont.get());
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  const unsigned left = platform::kTextLeft;
  char text[512];
  if (moveMode) {
    const campaign::General* ga = campaign::FindGeneral(world(), setup.playerGeneral);
    const BattleUnit& mine = unitsA.units[playerUnit];
    const int slot = std::clamp(selectedMove, 0, 2);
    const int m = ga ? ga->moves[slot] : 0;
    const char* name = campaign::IsMoveNumber(m) ? NameOf(campaign::GetMoveParams(m).name) : "";
    const int status = mine.moveStatus[slot];
    // Tested before the status, because a used slot can still carry the status usable.
    if (mine.moveUsed[slot]) {
      std::snprintf(text, sizeof text, "%s%s", name, MoveUsedPhrase(row));
    } else if (status == campaign::kMoveLocked || status == campaign::kMoveNone) {
      std::snprintf(text, sizeof text, "%s", NoMovePhrase(row));
    } else if (status == campaign::kMoveUsable) {
      std::snprintf(text, sizeof text, "%s%s\n%s", name, MoveUsePhrase(row),
                    NameOf(campaign::SpecialMoveDescriptions[m].text));
    } else {
      std::snprintf(text, sizeof text, "%s%s", name, MoveNotUsablePhrase(row));
    }
    // A long description runs on to a third line, still inside the box.
    const std::string wrapped = WrapToWidth(dc, text, kAdvisorRect.Width());
    engine::DrawShadowTextLines(dc, wrapped.c_str(), -1, {kAdvisorRect.left, kAdvisorRect.top, kAdvisorRect.right, 468},
                                left, 2);
    return;
  }
  const int restricted = unitsA.units[playerUnit].restrictedRounds;
  // Asked with move mode off, as that mode would open every command and hide the restriction.
  if (!CommandAllowed(bigArmy, selectedCommand, restricted, false)) {
    engine::DrawShadowTextLines(dc, RestrictedPhrase(row), -1, kAdvisorRect, left, 2);
    return;
  }
  const char* phrase = CommandPhrase(bigArmy, selectedCommand, row);
  if (selectedCommand == kMoveCommand) {
    engine::DrawShadowTextLines(dc, phrase, -1, kAdvisorRect, left, 2);
    return;
  }
  // The second line stands under the text after the label.
  const char* br = std::strchr(phrase, '\n');
  // A phrase of one line needs no indent and is drawn as it is.
  if (!br) {
    engine::TextOutShadow(dc, kAdvisorRect.left, kAdvisorRect.top, phrase, -1);
    return;
  }
  const int first = static_cast<int>(br - phrase);
  engine::TextOutShadow(dc, kAdvisorRect.left, kAdvisorRect.top, phrase, first);
  // Length of the label in bytes, two double-byte characters for command 2 of the nine and three
  // otherwise. The min below keeps the measured label within the first line.
  const int indentBytes = bigArmy && selectedCommand == 2 ? 4 : 6;
  const platform::Size label = dc.TextExtent(std::string_view(phrase, std::min(indentBytes, first)));
  const platform::Size line = dc.TextExtent(std::string_view(phrase, first));
  engine::TextOutShadow(dc, kAdvisorRect.left + label.cx, kAdvisorRect.top + line.cy + 2, br + 1, -1);
}

// --- slides ---

std::unique_ptr<platform::Surface> FormationScene::ComposePanel() {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return nullptr;
  auto panel = platform::Surface::Create(fm::kScreenWidth, fm::kScreenHeight, back->Format());
  if (!panel) return nullptr;
  // Blue marks what the panel leaves empty, and the field shows through there when the pieces are
  // copied with the colour key. The colour is converted to the surface's pixel format first, so
  // that fill and key match.
  const uint32_t blue = platform::PixelFromColor(panel->Format(), platform::Rgb(0, 0, 255));
  platform::Fill(*panel, panel->Bounds(), blue);
  panel->SetColorKey(blue);
  DrawPanel(panel.get());
  return panel;
}

void FormationScene::SlideIn() {
  platform::Surface* back = engine::BackBuffer();
  std::unique_ptr<platform::Surface> panel = ComposePanel();
  // Without the surfaces the slide is skipped, and Enter's Redraw still brings up the finished
  // screen.
  if (!back || !panel) return;
  int x[5];
  for (int i = 0; i < 5; ++i) x[i] = kSlides[i].from;
  for (bool moving = true; moving;) {
    moving = false;
    for (int i = 0; i < 5; ++i) {
      x[i] = StepToward(x[i], kSlides[i].rect.left);
      // The loop runs until the last piece has arrived; pieces that got there earlier stay put, as
      // StepToward no longer moves them.
      moving |= x[i] != kSlides[i].rect.left;
    }
    // The field is drawn afresh for each step, which wipes the pieces from their last positions.
    DrawScreen(back);
    for (int i = 0; i < 5; ++i)
      platform::Blit(*back, x[i], kSlides[i].rect.top, *panel, kSlides[i].rect, platform::kBlitColorKey);
    engine::Present();
  }
}

void FormationScene::SlideOut() {
  // Stops the music but keeps the slot, which Leave closes afterwards.
  if (musicSlot >= 0) engine::SoundStop(musicSlot);
  platform::Surface* back = engine::BackBuffer();
  std::unique_ptr<platform::Surface> panel = ComposePanel();
  if (!back || !panel) return;
  // Left, right, down, down.
  int pos[4] = {kSlides[1].rect.left, kSlides[2].rect.left, kSlides[3].rect.top, kSlides[4].rect.top};
  // The left piece is 162 pixels wide, so at -210 it is wholly off the screen. The right one has
  // the longest way sideways, 440 pixels or 15 steps.
  const int target[4] = {-210, 660, fm::kScreenHeight, fm::kScreenHeight};
  // Starts below the top strip, which ends at 156. That strip has no slide out and is not redrawn,
  // so it must not be wiped.
  const Rect below{0, 159, fm::kScreenWidth, fm::kScreenHeight};
  const int w = view.viewRect[2] - view.viewRect[0], h = view.viewRect[3] - view.viewRect[1];
  for (bool moving = true; moving;) {
    moving = false;
    for (int i = 0; i < 4; ++i) {
      pos[i] = StepToward(pos[i], target[i]);
      moving |= pos[i] != target[i];
    }
    platform::Fill(*back, below, 0);
    if (battlefield) {
      // Rows of the picture hidden above the cleared area. With the view's top at 80 it is 159 -
      // 80 = 79, which keeps the field in line with where DrawScreen put it.
      const int skip = below.top - view.viewRect[1];
      platform::Blit(*back, view.viewRect[0], below.top, *battlefield, {kCameraX, skip, kCameraX + w, h});
    }
    platform::Blit(*back, pos[0], kSlides[1].rect.top, *panel, kSlides[1].rect, platform::kBlitColorKey);
    platform::Blit(*back, pos[1], kSlides[2].rect.top, *panel, kSlides[2].rect, platform::kBlitColorKey);
    platform::Blit(*back, kSlides[3].rect.left, pos[2], *panel, kSlides[3].rect, platform::kBlitColorKey);
    platform::Blit(*back, kSlides[4].rect.left, pos[3], *panel, kSlides[4].rect, platform::kBlitColorKey);
    engine::Present();
  }
}

}  // namespace battle
