#pragma once

#include "battle/siege/castle_scene.h"

namespace battle {

// The castle assault ("공성전"): the player won the field before another's
// province and stands before its castle: storm the barrier, talk the
// garrison round (not while the defender holds out) or withdraw. Entered
// with a WarStep (mode 4); ends on the map with outcome 2 (taken) or 1.
class CastleAssaultScene : public CastleScene {
 public:
  CastleAssaultScene();
  explicit CastleAssaultScene(campaign::World& world);

  enum Action { kNoAction = 0, kStorm = 1, kPersuasion = 2 };

  int Enter(int mode, void* param) override;
  int OnFrame() override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonDblClk(int x, int y) override;

  int CurrentAction() const { return action_; }
  bool CastleTaken() const { return castle_taken_; }
  bool AttackerLeads() const { return attacker_leads_; }
  bool HoldsOut() const { return holds_out_; }

 private:
  void Say(int table);
  void StepAssault();

  int action_ = kNoAction;
  bool attacker_leads_ = false;
  bool castle_taken_ = false;
  bool holds_out_ = false;
};

}  // namespace battle
