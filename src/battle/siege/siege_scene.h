#pragma once

#include "battle/siege/castle_scene.h"

namespace battle {

// The siege ("농성전"): a computer kingdom that won the field before one of
// the player's provinces stands before its castle. The player holds it or
// flees; the attacker withdraws, talks the garrison round or storms the
// barrier. Entered with a WarStep (mode 4); ends on the map with outcome 3
// (the castle held) or 4 (it fell).
class SiegeScene : public CastleScene {
 public:
  SiegeScene();
  explicit SiegeScene(campaign::World& world);

  int Enter(int mode, void* param) override;
  int OnFrame() override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonDblClk(int x, int y) override;

  int EnemyAction() const { return enemy_action_; }
  bool Held() const { return held_; }
  bool CastleLost() const { return castle_lost_; }
  bool DefenceLeads() const { return defence_leads_; }

 private:
  void Say(int table);
  void StepSiege();

  int enemy_action_ = kEnemyWithdraws;
  bool held_ = false;
  bool defence_leads_ = false;
  bool castle_lost_ = false;
  bool last_province_ = false;
};

}  // namespace battle
