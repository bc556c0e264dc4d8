// The melee: pairing, fights and queueing row by row, the end test, the
// result with its morale changes, and the penalties special moves leave.
#include <algorithm>

#include "battle/field/battle_scene.h"
#include "battle/field/matchup_tables.h"
#include "campaign/world/world.h"
#include "engine/random.h"

namespace battle {
namespace {

campaign::General* Gen(campaign::World& w, int g) { return campaign::FindGeneral(w, g); }

int RaceOf(campaign::World& w, int g) {
  const campaign::General* p = Gen(w, g);
  return p ? p->race : 0;
}

int TerrainOf(campaign::World& w, int province) {
  const campaign::Province* p = campaign::FindProvince(w, province);
  return p ? p->terrain : 0;
}

int16_t ClampMorale(int v) { return static_cast<int16_t>(std::clamp(v, 0, 100)); }

BattleUnit* FirstUnitOf(BattleArmy& army, int general) {
  for (BattleUnit& u : army.units)
    if (u.general == general) return &u;
  return nullptr;
}

// Marching soldiers close behind an engaged comrade wait a step.
void Queue(Soldier* row, bool armyA) {
  // Army A marches towards smaller x, so its followers stand at larger x, and for B the reverse.
  // With an engaged A soldier at 300, one at 325 waits and becomes the new mark, one at 354 waits
  // behind him, and one at 400 breaks the chain.
  bool held = false;
  int m = 0;
  for (int c = 0; c < kRowPlaces; ++c) {
    Soldier& s = row[c];
    if (s.state == kSoldierEngaged || s.state == kSoldierFighting || s.state == kSoldierQueued) {
      held = true;
      m = s.x;
    } else if (s.state == kSoldierAdvancing && held) {
      if ((armyA ? s.x - m : m - s.x) <= 30) {
        s.state = kSoldierQueued;
        m = s.x;
      } else {
        held = false;
      }
    }
  }
}

}  // namespace

int BattleScene::CombatPower(bool armyA) const {
  campaign::World& w = world();
  const int g = armyA ? playerGeneral : opponentGeneral;
  const campaign::General* p = Gen(w, g);
  if (!p) return 0;
  // A missing enemy general reads as race 0, which is a real table row, so the bonus is still
  // looked up.
  const int own = RaceOf(w, g), enemy = RaceOf(w, armyA ? opponentGeneral : playerGeneral);
  return p->strength + p->morale / 5 + p->soldiers / 50 +
         SideBonus(own, TerrainOf(w, province), weather, enemy, formationA, formationB, armyA);
}

// Resolves only fights whose pairs were made in an earlier call: pairing leaves both men engaged,
// and StepSoldiers must turn them to fighting in between.
void BattleScene::MeleeRows() {
  campaign::World& w = world();
  const int raceA = RaceOf(w, playerGeneral), raceB = RaceOf(w, opponentGeneral);
  const int terrain = TerrainOf(w, province);
  // The race and formation terms are the same for every pair.
  const int sA = SideBonus(raceA, terrain, weather, raceB, formationA, formationB, true);
  // The formations stay in A, B order for both sides because the table is indexed that way; the
  // last argument picks the side's bonus.
  const int sB = SideBonus(raceB, terrain, weather, raceA, formationA, formationB, false);
  const bool advanced = w.DifficultyFlag == 1;

  for (int r = 0; r < kDepthRows; ++r) {
    Soldier* a = soldiersA[r];
    Soldier* b = soldiersB[r];
    // Pairing. The scan over B goes on after a pairing, so a later B soldier
    // in the window takes A's partner and the earlier one is left fighting
    // alone: the game's behaviour, and the battle still ends.
    for (int i = 0; i < kRowPlaces; ++i) {
      if (a[i].state != kSoldierAdvancing) continue;
      a[i].partner = -1;
      for (int j = 0; j < kRowPlaces; ++j) {
        if (b[j].state != kSoldierAdvancing) continue;
        // A stands to the right of B: a B soldier at 300 pairs with an A soldier from 330 to 345.
        if (b[j].x + 30 <= a[i].x && a[i].x <= b[j].x + 45) {
          a[i].state = kSoldierEngaged;
          b[j].state = kSoldierEngaged;
          a[i].partner = j;
          b[j].partner = i;
        }
      }
    }
    // Fights.
    for (int i = 0; i < kRowPlaces; ++i) {
      if (a[i].state != kSoldierFighting) continue;
      const int m = a[i].partner;
      // The range test comes first because partner may be -1. Both men must name each other and
      // both be fighting, otherwise A marches on.
      if (m < 0 || m >= kRowPlaces || b[m].partner != i || b[m].state != kSoldierFighting) {
        SetSoldierState(&a[i], kSoldierAdvancing);
        continue;
      }
      int vA = a[i].attack + a[i].morale / 10;
      const int vB = b[m].attack + b[m].morale / 10;
      if (advanced) {
        vA -= engine::Random(3);
        vA -= engine::Random(3);
      }
      // The higher the value, the rarer the fall: attack 40, morale 80 and bonus 12 give (40 + 8 +
      // 12) / 5 = 12, one chance in twelve. The floor of 2 caps the risk at one in two. The sides
      // draw separately, so both, one or neither may be flung.
      const int wA = std::max((vA + sA) / 5, 2);
      const int wB = std::max((vB + sB) / 5, 2);
      SetSoldierState(&a[i], engine::Random(wA) == 0 ? kSoldierFlung : kSoldierAdvancing);
      SetSoldierState(&b[m], engine::Random(wB) == 0 ? kSoldierFlung : kSoldierAdvancing);
      a[i].partner = -1;
      b[m].partner = -1;
    }
    // Runs after pairing and fights so that it sees the pairs just made and the survivors who
    // march again.
    Queue(a, true);
    Queue(b, false);
  }
}

// True once A's rearmost man is at least 100 to the left of B's rearmost. With maxA 150, minB 260
// has passed and 240 has not. The extremes only widen from row to row, so the first overlap
// settles it; an empty army keeps its start value and counts as passed.
int BattleScene::ArmiesPassed() {
  int minB = 10000, maxA = -10000;
  for (int r = 0; r < kDepthRows; ++r) {
    if (rowCountB[r] > 0)
      for (const Soldier& s : soldiersB[r])
        if (s.state != 0) minB = std::min(minB, s.x);
    if (rowCountA[r] > 0)
      for (const Soldier& s : soldiersA[r])
        if (s.state != 0) maxA = std::max(maxA, s.x);
    if (minB - 100 < maxA) return 0;
  }
  return 1;
}

int BattleScene::SizeClass(int n) {
  if (n <= 0) return -1;
  if (n < 100) return 0;
  if (n < 300) return 1;
  if (n < 500) return 2;
  if (n < 700) return 3;
  return 4;
}

void BattleScene::DecideResult() {
  campaign::World& w = world();
  campaign::General* pa = Gen(w, playerGeneral);
  campaign::General* pb = Gen(w, opponentGeneral);
  totalA = totalB = 0;
  // Must come before the counts are read: it drops men still being flung or fading, and corrects
  // rows that lost blown-up men.
  RecountRows();
  int i = 0, j = 0;
  for (int r = 0; r < kDepthRows; ++r) {
    if (rowCountA[r] == 0 && rowCountB[r] != 0) ++i;
    if (rowCountB[r] == 0 && rowCountA[r] != 0) ++j;
    totalA += rowCountA[r];
    totalB += rowCountB[r];
  }
  if (pa) pa->soldiers = static_cast<int16_t>(totalA);
  if (pb) pb->soldiers = static_cast<int16_t>(totalB);

  int dA, dB;
  if (i == j) {
    dA = engine::Random(4);
    dB = engine::Random(4);
  } else {
    // Rows held alone decide morale: with j 15 and i 3, a is 2, so A gains 2 or 3 and B loses 1 or
    // 2. A lead under five rows gives a = 0, and each side gains 0 or 1.
    const int a = (j - i) / 5;
    dA = a;
    dB = -a;
    if (a > 0) {
      dA += engine::Random(2);
      dB += 1 - engine::Random(2);
    } else {
      dA += 1 - engine::Random(2);
      dB += engine::Random(2);
    }
  }
  if (pa) pa->morale = ClampMorale(static_cast<int16_t>(pa->morale + dA));
  if (pb) pb->morale = ClampMorale(static_cast<int16_t>(pb->morale + dB));
  // The rolled change is kept, not the clamped one, so it can exceed what morale really moved.
  resultDeltaA_ = dA;
  resultDeltaB_ = dB;

  outcome = kFieldUndecided;
  const int leftA = pa ? pa->soldiers : 0;
  const int leftB = pb ? pb->soldiers : 0;
  if (leftB < 1) outcome = kFieldBWipedOut;
  // Tested last, so when both armies are empty the result is A's defeat. A missing general counts
  // as no soldiers.
  if (leftA < 1) outcome = kFieldAWipedOut;
  // B routs with 1 to 14 men left when A has at least 96 more, for example 106 against 10, and a
  // draw beats his personality.
  if (outcome == kFieldUndecided && leftB < 15 && leftA - leftB > 95 &&
      (pb ? pb->personality : 0) < engine::Random(6)) {
    outcome = kFieldBRouted;
    if (BattleUnit* u = FirstUnitOf(unitsB, opponentGeneral)) u->able = 0;
  }
  if (outcome != kFieldUndecided) ApplyMoralePenalties();
}

void BattleScene::ApplyMoralePenalties() {
  for (int side = 0; side < 2; ++side) {
    const int g = side == 0 ? playerGeneral : opponentGeneral;
    BattleUnit* u = FirstUnitOf(side == 0 ? unitsA : unitsB, g);
    if (!u || u->moralePenalty == 0) continue;
    if (campaign::General* p = Gen(world(), g)) {
      int16_t m = static_cast<int16_t>(p->morale - u->moralePenalty);
      if (m < 0) m = 1;  // exactly 0 stays 0
      if (m > 100) m = 100;
      p->morale = m;
    }
    // Cleared even if the general is not found, so a penalty is never applied twice.
    u->moralePenalty = 0;
  }
}

// Here a nonzero side means army A, the opposite of StepSoldiers, where 0 is A.
void BattleScene::AddRestrictedRounds(int side, int amount) {
  if (amount <= 0) return;
  BattleUnit* u = side != 0 ? FirstUnitOf(unitsA, playerGeneral) : FirstUnitOf(unitsB, opponentGeneral);
  if (u) u->restrictedRounds += amount;
}

// Only collects the amount on the unit; morale itself changes in ApplyMoralePenalties once a
// battle is decided.
void BattleScene::AddMoralePenalty(int general, int amount) {
  BattleUnit* u = FirstUnitOf(unitsA, general);
  if (!u) u = FirstUnitOf(unitsB, general);
  if (u) u->moralePenalty += amount;
}

}  // namespace battle
