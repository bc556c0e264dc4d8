// Where each particle strikes: its rows around its own, its span around its
// x, its threshold, the state it gives and whether it tints.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effect_fixture.h"
#include "effects/particle/earth_particle.h"
#include "effects/particle/fire_particle.h"
#include "effects/particle/ice_particle.h"
#include "effects/particle/lightning_particle.h"
#include "scripted_random.h"

namespace effects_test {
namespace {

using namespace effects::particle;

constexpr int kRow = 15, kX = 0;

struct StrikeCase {
  const char* family;
  int firstRow, lastRow;  // relative to the particle's row
  int left, right;        // relative to its x, inclusive
  int threshold;
  bool tints;
  std::function<void(battle::BattleScene*)> strike;  // a striking particle at (kX, kRow)
};

class ParticleStrikeTest : public EffectTest {};

TEST_F(ParticleStrikeTest, EachParticleStrikesItsRowsAndSpanBelowItsThreshold) {
  const StrikeCase cases[] = {
      {"earth", -3, 2, -32, 128, 2, true,
       [](battle::BattleScene* b) {
         EffectParticle p;
         p.x = kX, p.row = kRow, p.state = 1, p.battle = b;
         p.Strike();
       }},
      {"fire", -5, 1, -64, 128, 20, true,
       [](battle::BattleScene* b) {
         FireParticle p;
         p.x = kX, p.row = kRow, p.state = 2, p.battle = b;
         p.Strike();
       }},
      {"ice", -4, 3, -32, 128, 8, false,
       [](battle::BattleScene* b) {
         IceParticle p;
         p.x = kX, p.row = kRow, p.state = 1, p.battle = b;
         p.Strike();
       }},
      {"lightning", -2, 1, -32, 128, 9, false,
       [](battle::BattleScene* b) {
         LightningParticle p;
         p.x = kX, p.row = kRow, p.state = 2, p.battle = b;
         p.Strike();
       }},
  };
  for (const StrikeCase& c : cases) {
    SCOPED_TRACE(c.family);
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountB[r] = 0;
      for (auto& s : scene->soldiersB[r]) s = {};
    }
    // Each row from 6 below to 6 above: a soldier just outside each end of
    // the span and one on each end.
    const int xs[4] = {kX + c.left - 1, kX + c.left, kX + c.right, kX + c.right + 1};
    for (int r = kRow - 6; r <= kRow + 6; ++r)
      for (int k = 0; k < 4; ++k) Put(1, r, k, xs[k], battle::kSoldierStanding).morale = 40;  // f = 2 + 50
    Affect(false);
    std::vector<ScriptedDraw> draws;
    for (int r = kRow + c.firstRow; r <= kRow + c.lastRow; ++r) {
      draws.push_back({52, c.threshold - 1});  // on the left end: struck
      draws.push_back({52, c.threshold});      // on the right end: spared
    }
    {
      ScriptedRandom script(draws);
      c.strike(scene.get());
    }
    for (int r = kRow - 6; r <= kRow + 6; ++r) {
      const bool inRows = r >= kRow + c.firstRow && r <= kRow + c.lastRow;
      for (int k = 0; k < 4; ++k) {
        const battle::Soldier& s = scene->soldiersB[r][k];
        const bool struck = inRows && k == 1;
        EXPECT_EQ(s.state, struck ? battle::kSoldierFlung : battle::kSoldierStanding) << "row " << r << " x " << xs[k];
        EXPECT_EQ(s.tinted, struck && c.tints ? 1 : 0) << "row " << r << " x " << xs[k];
      }
    }
  }
}

TEST_F(ParticleStrikeTest, ParticlesStrikeOnlyInTheirStrikingState) {
  FillRows(1, 10, 20, 10, -40);
  Affect(false);
  ScriptedRandom none({});
  EffectParticle earth;
  earth.x = 0, earth.row = kRow, earth.battle = scene.get();
  FireParticle fire;
  fire.x = 0, fire.row = kRow, fire.battle = scene.get();
  IceParticle ice;
  ice.x = 0, ice.row = kRow, ice.battle = scene.get();
  LightningParticle bolt;
  bolt.x = 0, bolt.row = kRow, bolt.battle = scene.get();
  for (int state : {0, 2}) {
    earth.state = state, ice.state = state;
    earth.Strike();
    ice.Strike();
  }
  for (int state : {0, 1, 3}) {
    fire.state = state, bolt.state = state;
    fire.Strike();
    bolt.Strike();
  }
  EXPECT_EQ(CountState(1, battle::kSoldierFlung), 0);
}

}  // namespace
}  // namespace effects_test
