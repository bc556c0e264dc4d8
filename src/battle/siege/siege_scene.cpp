/*
 * Plays the player's side of a siege: a click picks holding or fleeing, a double click on the
 * picked button settles it, and the computer's answer then runs by itself. OnFrame advances a
 * storm or the talks through StepSiege until Decide ends them, and the next click books the result
 * and returns to the map.
 */
#include "battle/siege/siege_scene.h"

#include "battle/siege/castle_media.h"
#include "battle/siege/castle_texts.h"
#include "campaign/world/growth.h"
#include "platform/system.h"

namespace battle {

SiegeScene::SiegeScene() : SiegeScene(campaign::TheWorld()) {}
SiegeScene::SiegeScene(campaign::World& world)
    : CastleScene(world, CastleRole::kSiege, castle_media::kSiegeButtonSheet, castle_media::kSiegeButtons, "농성전",
                  "적군사") {}

void SiegeScene::Say(int table) { message_ = SiegeLine(table, phrase_row_); }

int SiegeScene::Enter(int, void* param) {
  // Without its screen the siege is not fought: the castle stands.
  if (!Load(param)) return FailEntry(campaign::kWarBeaten);
  last_province_ = step_.castleFlag != 0;
  Say(kSiegeEntry);
  Show();
  return 1;
}

int SiegeScene::OnLButtonDown(int x, int y) {
  if (phase_ == kChoosing) {
    const int hit = ButtonAt(x, y);
    if (hit < 0 || hit == choice_ || (hit == 1 && last_province_)) return 1;
    ShowCell(choice_, 4 * choice_);
    ShowCell(hit, 4 * hit + 1);
    choice_ = hit;
    Say(choice_ == 0 ? kSiegeHoldChosen : kSiegeFleeChosen);
    Redraw();
    return 1;
  }
  if (phase_ == kDecided) {
    // The growth has to be settled before ReturnToMap, which hands the world to the map scene. Any
    // point on the screen will do here, as x and y are not looked at.
    campaign::GrowthOnConquest(world_, sides_.province, sides_.attackers, castle_lost_ ? 1 : 0,
                               enemy_action_ == kEnemyPersuades ? 1 : 0);
    ReturnToMap(castle_lost_ ? campaign::kWarCastleFallen : campaign::kWarBeaten);
  }
  return 1;
}

int SiegeScene::OnLButtonDblClk(int x, int y) {
  // A point off the buttons gives -1, which never equals choice_, so only the picked button
  // confirms.
  if (phase_ != kChoosing || ButtonAt(x, y) != choice_) return 0;
  phase_ = kRunning;
  ShowCell(choice_, 4 * choice_);
  start_ = platform::Ticks();
  if (choice_ == 0) {
    RunButton(0);
    // With last_step_ at 0 the first step is due on the first frame if the tick count itself is
    // above the interval, not a full interval after the choice.
    last_step_ = 0;
    held_ = true;
    enemy_action_ = ChooseEnemyAction(world_, sides_, true);
  } else {
    held_ = false;
    enemy_action_ = ChooseEnemyAction(world_, sides_, false);
  }
  if (enemy_action_ == kEnemyWithdraws) {
    castle_lost_ = false;
    Say(kSiegeWithdrawn);
    Decide(true);
    Redraw();
    return 1;
  }
  step_interval_ = 1500;
  // StartStorm replaces the 1500 just set, which therefore remains the pace of the talks only.
  if (enemy_action_ == kEnemyStorms) StartStorm(CountRounds(world_, sides_));
  RequestFrameEvery(20);
  Redraw();
  return 1;
}

void SiegeScene::StepSiege() {
  if (enemy_action_ == kEnemyStorms) {
    const CastleStep step = StormStep(world_, sides_, world_.DifficultyFlag, &rounds_left_);
    defence_leads_ = !step.attackers_ahead;
    if (step.finished) {
      castle_lost_ = step.attackers_won;
      StopButton(0);
      Say(castle_lost_ ? kSiegeFallen : kSiegeHeld);
      Decide(!castle_lost_);
    } else {
      Say(defence_leads_ ? kSiegeStormAhead : kSiegeStormBehind);
    }
    return;
  }
  const CastleStep step = PersuasionStep(world_, sides_, world_.DifficultyFlag, platform::Ticks() - start_);
  defence_leads_ = !step.attackers_ahead;
  if (step.finished) {
    castle_lost_ = step.attackers_won;
    StopButton(0);
    Say(castle_lost_ ? kSiegeGivenUp : kSiegeTalksRefused);
    Decide(!castle_lost_);
  } else {
    Say(defence_leads_ ? kSiegeTalksAhead : kSiegeTalksBehind);
  }
}

// Redraw follows the step so that the frame in which the siege is decided still shows the final
// message; later calls leave at the phase test.
int SiegeScene::OnFrame() {
  if (phase_ != kRunning) return 0;
  StepButton(0);
  if (StepDue(platform::Ticks())) StepSiege();
  Redraw();
  return 1;
}

}  // namespace battle
