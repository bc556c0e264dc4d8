#pragma once

#include "engine/scene/scene.h"

// Stands in for the battle round when a script says "battle OUTCOME": every
// war then ends at once with that outcome, handed back to a new map scene
// through the war record, as the battle scenes hand it back.
class BattleStandIn : public engine::Scene {
 public:
  explicit BattleStandIn(int outcome) : outcome_(outcome) {}
  int Enter(int mode, void* param) override;

 private:
  int outcome_;
};

// Registers the stand-in for the battle round scene.
void RegisterBattleStandIn(int outcome);
