/*
 * Holds the reckoning for a castle fight, shared by the siege and the assault through
 * CastleSides::role. The attackers' five front slots are summed up by FrontLineOf, and the storm
 * and the talks weigh that sum against the province's barrier. CountRounds fixes how long a storm
 * may last and StormInterval its pace; StormStep is then called once a round and changes the
 * world, wearing down barrier and soldiers. PersuasionStep leaves the world alone and ends by
 * elapsed time.
 */
#include "battle/siege/castle_rules.h"

#include <algorithm>

#include "campaign/world/kingdom_rolls.h"
#include "engine/random.h"

namespace battle {
namespace {

using campaign::General;
using campaign::World;

constexpr int kFrontSlots = 5;
// Generals from this number on never join a storm or the talks' sums.
constexpr int kAttackerLimit = 240;
// Generals 230 to 239 still lend strength and soldiers to FrontLineOf, but are left out of the
// round count and the talks' wits.
constexpr int kCountedLimit = 230;

// The attacker in front slot i, or null.
General* Attacker(World& world, int kingdom, int slot, int limit = kAttackerLimit) {
  // The slot is not checked, so callers must stay within the front slots.
  campaign::Kingdom* k = campaign::FindKingdom(world, kingdom);
  if (!k) return nullptr;
  const int g = k->members[slot];
  return g < limit ? campaign::FindGeneral(world, g) : nullptr;
}
const General* Attacker(const World& world, int kingdom, int slot, int limit = kAttackerLimit) {
  return Attacker(const_cast<World&>(world), kingdom, slot, limit);
}

const General* Lord(const World& world, int kingdom) {
  return campaign::FindGeneral(world, campaign::LordOf(world, kingdom));
}
int Barrier(const World& world, int province) {
  const campaign::Province* p = campaign::FindProvince(world, province);
  return p ? p->barrier : 0;
}
int CountedIntelligence(const World& world, int kingdom) {
  int sum = 0;
  for (int i = 0; i < kFrontSlots; ++i)
    if (const General* g = Attacker(world, kingdom, i, kCountedLimit)) sum += g->intelligence;
  return sum;
}

// The talks go the attackers' way: the attackers' wits and numbers against
// the defending lord's charm and the barrier. The assault's attackers win a
// tie; the siege's do not.
bool TalksFavourAttackers(CastleRole role, int wits, int soldiers, int charm, int barrier, int second_range) {
  // Two statements fix the order of the draws, which a single expression would not. Wits 300, 2000
  // soldiers and a first draw of 4 make 324; against charm 74 and barrier 25 with a second draw of
  // 0, also 324, the siege's attackers fail and the assault's succeed with 325.
  const int r1 = engine::Random(10);
  const int r2 = engine::Random(second_range);
  const int attackers = wits + r1 + soldiers / 100 + (role == CastleRole::kAssault ? 1 : 0);
  return attackers > charm + barrier * (r2 + 10);
}

}  // namespace

FrontLine FrontLineOf(const World& world, int kingdom) {
  FrontLine f;
  int strength = 0, intelligence = 0;
  for (int i = 0; i < kFrontSlots; ++i) {
    const General* g = Attacker(world, kingdom, i);
    if (!g) continue;
    ++f.count;
    strength += g->strength;
    intelligence += g->intelligence;
    f.soldiers += g->soldiers;
  }
  // Strength and intelligence become rounded-down averages while soldiers stay a total; the check
  // avoids dividing by zero.
  if (f.count > 0) {
    f.strength = strength / f.count;
    f.intelligence = intelligence / f.count;
  }
  return f;
}

int CountRounds(const World& world, const CastleSides& sides) {
  int sum = 0, n = 0;
  for (int i = 0; i < kFrontSlots; ++i) {
    if (const General* g = Attacker(world, sides.attackers, i, kCountedLimit)) {
      sum += (25 - g->personality) / 5 + 1;
      ++n;
    }
  }
  const General* lord = Lord(world, sides.attackers);
  // Personalities 10 and 20 give 4 and 2, average 3; a lord of personality 10 adds 3, so b is 6.
  // It matters from barrier 10 up; barrier 7 simply gives 9 rounds.
  const int b = n == 0 ? 1 : sum / n + (25 - (lord ? lord->personality : 0)) / 5;
  const int barrier = Barrier(world, sides.province);
  const int rounds = barrier < 10 ? barrier + 2 : 12 + engine::Random(b + 5);
  return std::clamp(rounds, 1, 30);
}

// Keeps a storm's total time roughly level: 5 rounds wait 1800 each, 20 rounds 600. The first test
// also keeps 0 from being a divisor.
int StormInterval(int rounds) {
  if (rounds < 2) return 6000;
  if (rounds < 10) return 9000 / rounds;
  return 12000 / rounds;
}

int ChooseEnemyAction(const World& world, const CastleSides& sides, bool hold) {
  const int soldiers = FrontLineOf(world, sides.attackers).soldiers;
  const int barrier = Barrier(world, sides.province);
  // With barrier 50 and a draw of 10 the attackers need 510 soldiers to go on.
  if (soldiers < barrier * engine::Random(20) + 10) {
    if (hold) return kEnemyWithdraws;
    return engine::Random(10) < 6 ? kEnemyPersuades : kEnemyWithdraws;
  }
  // Drawn before hold is looked at, so a held castle uses up this draw as well.
  const int r = engine::Random(20);
  if (hold) return kEnemyStorms;
  const General* lord = Lord(world, sides.defenders);
  return (lord ? lord->personality : 0) * 5 + barrier >= r + 11 ? kEnemyStorms : kEnemyPersuades;
}

// Takes one soldier per general in turn, so losses spread evenly: 5 taken from 10, 1 and 10 leaves
// 8, 0 and 8.
void TakeSoldiers(World& world, int kingdom, int count) {
  while (count > 0) {
    bool any = false;
    for (int i = 0; i < kFrontSlots && count > 0; ++i) {
      General* g = Attacker(world, kingdom, i);
      if (!g || g->soldiers <= 0) continue;
      --g->soldiers;
      --count;
      any = true;
    }
    // Without this the loop would not end once the front line is empty.
    if (!any) return;
  }
}

CastleStep StormStep(World& world, const CastleSides& sides, int difficulty, int* rounds_left) {
  CastleStep step;
  const FrontLine front = FrontLineOf(world, sides.attackers);
  campaign::Province* province = campaign::FindProvince(world, sides.province);
  if (front.soldiers == 0 || !province) {
    step.finished = true;
    return step;
  }
  const bool advanced = sides.role == CastleRole::kAssault && difficulty == 1;
  // Averages 20 and 15 with 1000 soldiers give 40 / 5 = 8. A higher c narrows the loss draw, and
  // the cap of 15 keeps its range positive.
  const int c = std::clamp((front.strength + front.intelligence + front.soldiers / 200) / 5, 1, 15);
  int k = 1;
  if (province->barrier > 0) {
    --province->barrier;
  } else {
    // A barrier already at 0 makes k 0, so the loss is 0 and a single soldier falls below.
    k = province->barrier;
    province->barrier = 0;
  }
  --*rounds_left;
  int loss = k * (engine::Random(30 - c) + 20);
  // The advanced loss replaces the first draw, which is still taken.
  if (advanced) loss = k * (engine::Random(40 - c) + 30);
  int soldiers = front.soldiers;
  if (soldiers <= loss) {
    for (int i = 0; i < kFrontSlots; ++i)
      if (General* g = Attacker(world, sides.attackers, i)) g->soldiers = 0;
    soldiers = 0;
  } else if (loss >= 0) {
    // The soldiers taken are one more than the loss: 500 with a loss of 30 leaves 469. The local
    // total must follow, since the verdict below reads it.
    TakeSoldiers(world, sides.attackers, loss + 1);
    soldiers -= loss + 1;
  }
  // Being ahead is a forecast: barrier times a middling loss must stay below the soldiers left.
  // Barrier 10 with c 8 needs more than 10 * 31 = 310. An ordinary assault also needs more rounds
  // than barrier, the other cases at least as many.
  const int barrier = province->barrier, rounds = *rounds_left;
  if (sides.role == CastleRole::kSiege) {
    step.attackers_ahead = !(barrier * ((30 - c) / 2 + 20) >= soldiers || rounds < barrier);
  } else if (advanced) {
    step.attackers_ahead = barrier * ((40 - c) / 2 + 30) < soldiers && rounds >= barrier;
  } else {
    step.attackers_ahead = barrier * ((30 - c) / 2 + 20) < soldiers && rounds > barrier;
  }
  step.finished = soldiers == 0 || barrier <= 0 || rounds <= 0;
  // Losing the last soldier in the round that breaks the barrier still counts as a defeat.
  step.attackers_won = soldiers != 0 && barrier <= 0;
  return step;
}

CastleStep PersuasionStep(const World& world, const CastleSides& sides, int difficulty, uint32_t elapsed) {
  CastleStep step;
  const int wits = CountedIntelligence(world, sides.attackers);
  const General* lord = Lord(world, sides.defenders);
  int charm = lord ? lord->charm : 0;
  if (difficulty == 1) charm += sides.role == CastleRole::kSiege ? -engine::Random(10) : engine::Random(20);
  const int soldiers = FrontLineOf(world, sides.attackers).soldiers;
  const int barrier = Barrier(world, sides.province);
  const int interim_range = sides.role == CastleRole::kSiege ? 1 : 10;
  // The interim lead and the final verdict use separate draws, so they can disagree.
  step.attackers_ahead = TalksFavourAttackers(sides.role, wits, soldiers, charm, barrier, interim_range);
  if (soldiers == 0) {
    step.finished = true;
    return step;
  }
  // The time limit is drawn anew on each call; a draw of 1000 lets the talks end once more than
  // 4500 has passed.
  if (elapsed <= static_cast<uint32_t>(3500 + engine::Random(2000))) return step;
  step.finished = true;
  step.attackers_won = TalksFavourAttackers(sides.role, wits, soldiers, charm, barrier, 15);
  return step;
}

}  // namespace battle
