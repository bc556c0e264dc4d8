/*
 * Runs the player's attack on a castle as a small state machine over phase_. A click moves the
 * highlight, a double click on the highlighted button starts the action, and OnFrame then advances
 * it through StepAssault until the rules report a finish. StormStep and PersuasionStep do the
 * reckoning; the scene keeps their verdict in castle_taken_, which the click after the decision
 * passes to the map.
 */
#include "battle/siege/assault_scene.h"

#include "battle/siege/castle_media.h"
#include "battle/siege/castle_texts.h"
#include "campaign/world/growth.h"
#include "platform/system.h"

namespace battle {

CastleAssaultScene::CastleAssaultScene() : CastleAssaultScene(campaign::TheWorld()) {}
CastleAssaultScene::CastleAssaultScene(campaign::World& world)
    : CastleScene(world, CastleRole::kAssault, castle_media::kAssaultButtonSheet, castle_media::kAssaultButtons,
                  "공성전", "아군사") {
  rounds_left_ = 5;
}

// phrase_row_ has to be set before the first call, as it picks the line within the table.
void CastleAssaultScene::Say(int table) { message_ = AssaultLine(table, phrase_row_); }

int CastleAssaultScene::Enter(int, void* param) {
  // Without its screen the assault is not fought: the castle is not taken.
  if (!Load(param)) return FailEntry(campaign::kWarRepelled);
  holds_out_ = step_.castleFlag != 0;
  Say(holds_out_ ? kAssaultEntryHoldsOut : kAssaultEntryRetreating);
  Show();
  return 1;
}

int CastleAssaultScene::OnLButtonDown(int x, int y) {
  if (phase_ == kChoosing) {
    const int hit = ButtonAt(x, y);
    // Talks are refused while the defender holds out, and since a double click must hit the
    // current choice, this check guards their start too.
    if (hit < 0 || hit == choice_ || (hit == 1 && holds_out_)) return 1;
    ShowCell(choice_, 2 * choice_);
    ShowCell(hit, 2 * hit + 1);
    choice_ = hit;
    // Relies on the three chosen-button line tables being numbered in button order.
    Say(kAssaultStormChosen + choice_);
    Redraw();
    return 1;
  }
  if (phase_ == kDecided) {
    // action_ is still set from the double click, so a castle won or lost by talks is told apart
    // from a storm or a withdrawal.
    campaign::GrowthOnConquest(world_, sides_.province, sides_.attackers, castle_taken_ ? 1 : 0,
                               action_ == kPersuasion ? 1 : 0);
    ReturnToMap(castle_taken_ ? campaign::kWarCastleTaken : campaign::kWarRepelled);
  }
  return 1;
}

int CastleAssaultScene::OnLButtonDblClk(int x, int y) {
  if (phase_ != kChoosing || ButtonAt(x, y) != choice_) return 0;
  phase_ = kRunning;
  ShowCell(choice_, 2 * choice_);
  // The talks' elapsed time counts from here, so it must be set before the first StepAssault.
  start_ = platform::Ticks();
  switch (choice_) {
    case 0:
      RunButton(0);
      last_step_ = 0;
      action_ = kStorm;
      StartStorm(CountRounds(world_, sides_));
      break;
    case 1:
      RunButton(1);
      last_step_ = platform::Ticks();
      action_ = kPersuasion;
      step_interval_ = 1500;
      break;
    default:
      castle_taken_ = false;
      Say(kAssaultWithdrawConfirmed);
      Decide(false);
      break;
  }
  Redraw();
  return 1;
}

void CastleAssaultScene::StepAssault() {
  const int button = action_ == kStorm ? 0 : 1;
  const CastleStep step = action_ == kStorm
                              ? StormStep(world_, sides_, world_.DifficultyFlag, &rounds_left_)
                              : PersuasionStep(world_, sides_, world_.DifficultyFlag, platform::Ticks() - start_);
  // Stored even on the final step, but the final message goes by attackers_won, not by who was
  // ahead.
  attacker_leads_ = step.attackers_ahead;
  if (step.finished) {
    castle_taken_ = step.attackers_won;
    StopButton(button);
    Say(castle_taken_ ? kAssaultTaken : kAssaultNotTaken);
    Decide(castle_taken_);
  } else if (action_ == kStorm) {
    Say(attacker_leads_ ? kAssaultStormAhead : kAssaultStormHeldOff);
  } else {
    Say(attacker_leads_ ? kAssaultTalksAhead : kAssaultTalksFirm);
  }
}

// Returns 0 outside the running phase; the button animates each running frame, while the rules
// advance only when a step is due.
int CastleAssaultScene::OnFrame() {
  if (phase_ != kRunning) return 0;
  StepButton(action_ == kStorm ? 0 : 1);
  if (StepDue(platform::Ticks())) StepAssault();
  Redraw();
  return 1;
}

}  // namespace battle
