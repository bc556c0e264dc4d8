#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "battle/field/battle_scene.h"
#include "battle/frame_gate.h"
#include "campaign/world/world.h"
#include "headless_fixture.h"

namespace battle_test {

// A field battle over a world of the test's own, between generals 0 (the
// player's, army A) and 1, on the headless clock; nothing loaded.
class FieldTest : public HeadlessTest {
 protected:
  static constexpr int kA = 0, kB = 1;

  void SetUp() override {
    HeadlessTest::SetUp();
    sys().SetTicks(100000);
    battle::ResetBattleFrameGate();
    scene = std::make_unique<battle::BattleScene>();
    scene->SetWorld(&world);
    scene->playerGeneral = kA;
    scene->opponentGeneral = kB;
    scene->playerKingdom = 0;
    scene->opponentKingdom = 1;
    scene->province = 0;
    for (int k = 0; k < campaign::kArmyUnits; ++k) {
      scene->unitsA.units[k] = Unit(k == 0 ? kA : campaign::kEmptyUnit);
      scene->unitsB.units[k] = Unit(k == 0 ? kB : campaign::kEmptyUnit);
    }
    world.DifficultyFlag = 0;
  }
  void TearDown() override {
    scene.reset();
    HeadlessTest::TearDown();
  }

  static battle::BattleUnit Unit(int general) {
    battle::BattleUnit u = {};
    u.general = general;
    u.able = general != campaign::kEmptyUnit;
    return u;
  }

  campaign::General& A() { return world.GeneralTable[kA]; }
  campaign::General& B() { return world.GeneralTable[kB]; }

  // A soldier of army A (side 0) or B at a place, marching.
  battle::Soldier& Put(int side, int row, int col, int x, int state = battle::kSoldierAdvancing) {
    battle::Soldier& s = side == 0 ? scene->soldiersA[row][col] : scene->soldiersB[row][col];
    s = {};
    s.direction = side == 0 ? -1 : 1;
    s.x = x;
    s.state = state;
    s.row = row;
    s.partner = -1;
    s.attack = s.guard = 50;
    s.morale = 50;
    (side == 0 ? scene->rowCountA : scene->rowCountB)[row]++;
    return s;
  }

  campaign::World world = campaign::StartWorld();
  std::unique_ptr<battle::BattleScene> scene;
};

}  // namespace battle_test
