// The war months: plunder, attacks, and wars between computer kingdoms
// decided at once, with what follows a decided war.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "campaign/computer/army_helpers.h"
#include "campaign/computer/computer_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "engine/random.h"

namespace campaign {
using namespace computer_detail;

namespace {

// Member slots 0 to 4 fight, and the slots from 5 on are standby. RearrangeArmy also steps through
// the roster in blocks of this size.
constexpr int kFrontLine = 5;

// The number is checked first, so the table is never indexed with something that is no kingdom.
bool Live(const World& w, int k) { return IsKingdomNumber(k) && w.KingdomTable[k].status != kStatusDestroyed; }
int Personality(const World& w, int g) { return g >= 0 ? w.GeneralTable[g].personality : 0; }

int FrontLineSoldiers(const World& w, int k) {
  int sum = 0;
  for (int s = 0; s < kFrontLine; ++s) {
    const int g = MemberAt(w, k, s);
    if (g >= 0) sum += w.GeneralTable[g].soldiers;
  }
  return sum;
}

// Soldiers and morale stay within their ranges through a duel; unlocked
// moves follow morale up to three.
void AfterExchange(General& g) {
  // The winner of an exchange in AutoResolveBattle loses soldiers without a floor, so a negative
  // count is caught here.
  if (g.soldiers < 0) g.soldiers = 0;
  if (g.morale > 100) g.morale = 100;
  // Morale 45 gives 2 moves, and 60 or more gives 3. The count is only ever raised, so a later
  // drop in morale takes no move away.
  const int moves = std::min(g.morale / 20, 3);
  if (moves > g.unlockedMoves) g.unlockedMoves = static_cast<int16_t>(moves);
}

}  // namespace

// The attack is tried only when the plunder returned 0, either because it failed or because there
// was nobody to plunder, so a successful plunder uses up the turn.
void ComputerWarTurn(World& w, TurnMap& map, int a) {
  if (!Live(w, a)) return;
  if (!ComputerPlunder(w, map, a)) ComputerAttack(w, map, a);
}

// Draws a neighbour's province, lets PlunderRoll decide, and moves the goods on success. The
// leader's growth is applied after success and failure alike, but not when there was no target.
int ComputerPlunder(World& w, TurnMap& map, int a) {
  int borders[kProvinceCount];
  const int all = GetBorderProvinces(w, a, borders);
  // Ownerless provinces hold nobody to plunder.
  int n = 0;
  for (int i = 0; i < all; ++i) {
    // The list is compacted in place. This works because n never runs ahead of i, so no unread
    // entry is overwritten.
    if (IsKingdomNumber(w.ProvinceOwners[borders[i]])) borders[n++] = borders[i];
  }
  if (n == 0) return 0;
  int target = borders[engine::Random(n)];
  if (w.DifficultyFlag == 1) {
    const int* player =
        std::find_if(borders, borders + n, [&](int p) { return w.ProvinceOwners[p] == w.PlayerKingdom; });
    // With the difficulty flag at 1 and the player among the neighbours, 1 of 3 outcomes turns the
    // raid on the player's first listed province, whatever was drawn before.
    if (player != borders + n && engine::Random(3) > 1) target = *player;
  }
  const int t = w.ProvinceOwners[target];
  const int leader = RandomSlotEnvoy(w, a);
  int good = -1, amount = 0;
  const int success = PlunderRoll(w, leader, a, t, &good, &amount);
  if (success) {
    int16_t& own = w.KingdomTable[a].goods[good];
    int16_t& theirs = w.KingdomTable[t].goods[good];
    // The two sides are clamped separately: with an amount of 30, a stock of 980 becomes 999 and a
    // victim's 20 becomes 0.
    own = static_cast<int16_t>(std::min(own + amount, 999));
    theirs = static_cast<int16_t>(std::max(theirs - amount, 0));
    NewsState& news = map.News();
    news.NewsKingdomA = t;
    news.NewsKingdomB = a;
    news.NewsGood = good;
    news.NewsAmount = amount;
    map.ShowPages({TurnPage{kMapFace, MessageText::News(17)}}, 1111);
  }
  GrowthOnPlunder(w, leader, a, t, success);
  return success;
}

// Works in stages: readiness, free land, choice of candidates, scoring, then the war itself. It
// returns 1 once a province was taken or a war begun, even if that war is lost, and 0 when the
// kingdom stays at home.
int ComputerAttack(World& w, TurnMap& map, int a) {
  const int army = FrontLineSoldiers(w, a);
  const int lord = LordOf(w, a);
  const int personality = Personality(w, lord);
  // A lord of personality 4 needs 200 plus a draw of 0 to 49. With 180 front line soldiers and
  // CurrentMonth at 3 the left side is 180 + 40 = 220, so he marches on a draw of 20 or less.
  const int threshold = 100 * (6 - personality) + engine::Random(50);
  if (army + 10 * (w.CurrentMonth + 1) < threshold) return 0;
  int borders[kProvinceCount];
  const int n = GetBorderProvinces(w, a, borders);
  if (n == 0) return 0;
  for (int i = 0; i < n; ++i) {
    const int p = borders[i];
    // The first border province whose owner number is kNoOwner or above is taken without a fight,
    // and that ends the turn. Past this loop every border province has an owner number below
    // kNoOwner.
    if (w.ProvinceOwners[p] < kNoOwner) continue;
    w.ProvinceOwners[p] = a;
    char text[160];
    std::snprintf(text, sizeof text, "%s(이)가 %s(을)를 전멸 시켰습니다", KingdomName(w, a).c_str(),
                  ProvinceName(w, p).c_str());
    map.ShowPages({TurnPage{kMapFace, MessageText::Text(text)}}, 1121);
    return 1;
  }
  const Kingdom& ka = w.KingdomTable[a];
  const int power = GetKingdomPower(w, a);
  int candidates[kProvinceCount];
  int nc = 0;
  for (int i = 0; i < n; ++i) {
    const int o = w.ProvinceOwners[borders[i]];
    const int theirs = GetKingdomPower(w, o);
    // With a power of 90, a neighbour qualifies below 45, or below 60 when both use the same
    // currency. Only when both tests fail is a number drawn, which lets a bold lord pick a
    // stronger neighbour now and then.
    if (theirs < power / 2 || (w.KingdomTable[o].currency == ka.currency && theirs < power * 2 / 3) ||
        engine::Random(40) < personality)
      candidates[nc++] = borders[i];
  }
  if (nc == 0) {
    int live = 0;
    for (int k = 0; k < kKingdomCount; ++k) live += w.KingdomTable[k].status != kStatusDestroyed;
    // With more than five kingdoms left, having no candidate means peace. With five or fewer a
    // random neighbour is taken, so the late game does not stall.
    if (live > 5) return 0;
    candidates[nc++] = borders[engine::Random(n)];
  }
  const int cur = ka.currency;
  const int loyalty = lord >= 0 ? w.GeneralTable[lord].loyalty : 0;
  bool scored[kKingdomCount] = {};
  int best = -1, best_score = 0;
  for (int i = 0; i < nc; ++i) {
    const int o = w.ProvinceOwners[candidates[i]];
    // Each kingdom is scored once, so only the first of its candidate provinces can become the
    // target.
    if (!IsKingdomNumber(o) || scored[o]) continue;
    scored[o] = true;
    const int relation = ka.relations[o];
    if (relation == kRelationOverlord || relation == kRelationVassal) continue;
    const int s = GetKingdomSoldiers(w, o);
    // Personality 3 with 400 soldiers against 200 gives 33 + 44 = 77. If the target holds 30 of
    // the attacker's currency good against his own 10, 6 more are added, making 83. A divisor of 0
    // is treated as 1.
    int score = 11 * personality + (s > 0 ? 22 * army / s : 22 * army);
    const int own = ka.goods[cur], their = w.KingdomTable[o].goods[cur];
    score += own > 0 ? 2 * their / own : 2 * their;
    // An ally is attacked less readily the more loyal the attacking lord is: loyalty 20 takes 40
    // off the score.
    if (relation == kRelationAlly) score -= 2 * loyalty;
    // A positive score against the player grows by a random part of itself, staying below double.
    // Otherwise 0 to 5 is added, since Random needs a positive range.
    if (w.DifficultyFlag == 1 && o == w.PlayerKingdom) score += score > 0 ? engine::Random(score) : engine::Random(6);
    if (score > best_score) {
      best_score = score;
      best = candidates[i];
    }
  }
  if (best < 0) return 0;
  // The bar lies between 40 and 75, so a score of 75 or more always leads to war and one below 40
  // never does.
  if (best_score < engine::Random(36) + 40) return 0;
  const int p = best;
  const int t = w.ProvinceOwners[p];
  // An alliance ends on both sides before the first blow, so neither table still names the other
  // an ally during the war.
  if (ka.relations[t] == kRelationAlly) {
    w.KingdomTable[a].relations[t] = kRelationNone;
    w.KingdomTable[t].relations[a] = kRelationNone;
    GrowthOnBrokenTreaty(w, a, t);
  }
  // A war on the player is not decided here. The target is noted, the page with his lord's face is
  // queued, and continuation 613 runs after it.
  if (t == w.PlayerKingdom) {
    map.SetWarTarget(p, a);
    const int player_lord = LordOf(w, t);
    const int row = player_lord >= 0 ? w.GeneralTable[player_lord].phraseRow : 0;
    map.ShowPages({TurnPage{player_lord, MessageText::Text(AdvisorPhrase(kAdvisorWar, 9, row)), TurnPicture::kCommand,
                            6, TurnSound::kAttack}},
                  613);
    return 1;
  }
  // The pages are gathered in a list and shown in one call at the end, because ShowPages replaces
  // whatever is queued.
  std::vector<TurnPage> pages{TurnPage{kMapFace, MessageText::News(6)}, TurnPage{kMapFace, MessageText::News(7)}};
  if (AutoResolveBattle(w, a, t)) {
    // The siege comes before the armies are rearranged, since it counts and reduces the front line
    // the battle left. Rearranging first would bring standby generals into it.
    const int m = SiegeRoll(w, a, t, p);
    GrowthOnConquest(w, p, a, m != 0, m == 100);
    RearrangeArmy(w, t);
    RearrangeArmy(w, a);
    if (m == 0) {
      pages.push_back(TurnPage{kMapFace, MessageText::News(11)});
    } else {
      pages.push_back(TurnPage{kMapFace, MessageText::News(m == 100 ? 12 : 9)});
      w.ProvinceOwners[p] = a;
      // The provinces are counted after the change of owner; before it the loser would still own
      // this one and could not reach 0.
      if (CountProvinces(w, t) == 0) {
        // MarkKingdomDestroyed leaves the member slots filled, and ComputerPrisoners then walks
        // those slots to settle each general's fate.
        MarkKingdomDestroyed(w, t);
        ComputerPrisoners(w, a, t);
        pages.push_back(TurnPage{kMapFace, MessageText::News(10)});
      }
    }
  } else {
    RearrangeArmy(w, t);
    RearrangeArmy(w, a);
    pages.push_back(TurnPage{kMapFace, MessageText::News(8)});
  }
  NewsState& news = map.News();
  news.NewsKingdomA = t;
  news.NewsKingdomB = a;
  news.NewsTarget = p;
  news.NewsActive = 1;
  map.MarkAttackedProvince(p);
  map.PlaySound(TurnSound::kDecision);
  map.ShowPages(pages, 1123);
  return 1;
}

// Fights random duels between the front lines until one side has nobody left, and returns nonzero
// when side a still has a general. Generals without soldiers do not take part, so a side without
// troops loses at once, and a loses when both have none.
int AutoResolveBattle(World& w, int a, int b) {
  std::vector<int> sides[2];
  for (int side = 0; side < 2; ++side) {
    for (int s = 0; s < kFrontLine; ++s) {
      const int g = MemberAt(w, side ? b : a, s);
      if (g >= 0 && w.GeneralTable[g].soldiers > 0) sides[side].push_back(g);
    }
  }
  const int lord_a = Personality(w, LordOf(w, a)), lord_b = Personality(w, LordOf(w, b));
  while (!sides[0].empty() && !sides[1].empty()) {
    const int xi = engine::Random(static_cast<int>(sides[0].size()));
    const int yi = engine::Random(static_cast<int>(sides[1].size()));
    General& x = w.GeneralTable[sides[0][xi]];
    General& y = w.GeneralTable[sides[1][yi]];
    for (;;) {
      int dx = x.strength + x.morale;
      dx += engine::Random(11);
      int dy = y.strength + y.morale;
      dy += engine::Random(11);
      const int d = dx - dy;
      // Take strengths 70 and 60, morale 50 and 45, and draws 4 and 9: 124 against 114 gives d =
      // 10. The winner x loses 60 soldiers, the strength of y, and y loses 5 * 10 = 50. A tie
      // costs nothing and the duel goes on.
      if (d > 0) {
        x.soldiers = static_cast<int16_t>(x.soldiers - y.strength);
        y.soldiers = static_cast<int16_t>(std::max(y.soldiers - 5 * d, 0));
        x.morale = static_cast<int16_t>(x.morale + engine::Random(5));
      } else if (d < 0) {
        x.soldiers = static_cast<int16_t>(std::max(x.soldiers - 5 * -d, 0));
        y.soldiers = static_cast<int16_t>(y.soldiers - x.strength);
        y.morale = static_cast<int16_t>(y.morale + engine::Random(5));
      }
      // Both generals are brought back into range before the tests below read their soldiers and
      // morale.
      AfterExchange(x);
      AfterExchange(y);
      // A lord of personality 0 (only a bent save brings one) adds nothing
      // rather than asking Random for a number below 0..0.
      if (100 * (6 - x.personality) + x.morale > x.soldiers + SafeRandom(50 * lord_a)) {
        // Growth is applied before the erase, while xi still points at the beaten general.
        GrowthOnBattle(w, sides[1][yi], sides[0][xi]);
        sides[0].erase(sides[0].begin() + xi);
        break;
      }
      // A general of personality 4 and morale 60 leaves once his soldiers plus the draw fall below
      // 260. His lord's personality widens the draw, so troops under a bolder lord hold out
      // longer. Side a is tested first, so when both would break, x goes.
      if (100 * (6 - y.personality) + y.morale > y.soldiers + SafeRandom(50 * lord_b)) {
        GrowthOnBattle(w, sides[0][xi], sides[1][yi]);
        sides[1].erase(sides[1].begin() + yi);
        break;
      }
    }
  }
  return !sides[0].empty();
}

// Decides whether the province falls after a won battle: 0 means it holds, 1 that it is taken, and
// 100 is a separate kind of success that the caller reports with its own page. Soldiers and
// barrier lost in a failed siege stay lost.
int SiegeRoll(World& w, int a, int b, int p) {
  Province& province = w.ProvinceTable[p];
  const int defender = GetKingdomPower(w, b);
  // With a province power of 20, a defender's power of 70 exceeds 60 and the province falls at
  // once. A power of 50 exceeds only 40, which leaves it to an even draw.
  if (3 * province.power < defender) return 1;
  if (2 * province.power < defender && engine::Random(2) > 0) return 1;
  int total = 0, strength = 0, n = 0;
  for (int s = 0; s < kFrontLine; ++s) {
    const int g = MemberAt(w, a, s);
    if (g < 0) continue;
    General& gen = w.GeneralTable[g];
    if (gen.soldiers < 0) gen.soldiers = 0;
    total += gen.soldiers;
    strength += gen.strength;
    ++n;
  }
  // The mean covers every filled front slot, including generals without soldiers; an empty front
  // line gives 0 instead of dividing by it.
  const int mean = n > 0 ? strength / n : 0;
  // The result 100 is possible only when the defending kingdom has fewer than 10 soldiers in all,
  // and then two separate rolls must succeed.
  if (GetKingdomSoldiers(w, b) < 10) {
    const int lord_a = LordOf(w, a), lord_b = LordOf(w, b);
    if (engine::Random(43) > 5 * Personality(w, lord_a) + province.barrier + 1) {
      int attack = mean + total / 1000;
      attack += engine::Random(11);
      // With a mean strength of 60 and 3000 soldiers the attack is 63 to 73. Against a charm of 10
      // and a barrier of 10 it must exceed 61, so it succeeds on any draw.
      if (attack > 5 * (lord_b >= 0 ? w.GeneralTable[lord_b].charm : 0) + province.barrier + 1) return 100;
    }
  }
  const int rounds = engine::Random(5) + 1;
  for (int r = 0; r < rounds && total > 0 && province.barrier > 0; ++r) {
    // Each round costs 10 to 49 soldiers, taken one at a time in turn from the front slots, so the
    // loss is spread evenly until a general runs out.
    int losses = engine::Random(40) + 10;
    while (losses > 0 && total > 0) {
      bool any = false;
      for (int s = 0; s < kFrontLine && losses > 0 && total > 0; ++s) {
        const int g = MemberAt(w, a, s);
        if (g < 0 || w.GeneralTable[g].soldiers <= 0) continue;
        --w.GeneralTable[g].soldiers;
        --losses;
        --total;
        any = true;
      }
      // A pass that found no soldier to take ends both loops, which would otherwise wait for
      // losses nobody can bear.
      if (!any) total = 0;
    }
    province.barrier = static_cast<int16_t>(province.barrier - engine::Random(2));
  }
  // An attacker with no soldiers left fails before the final assault, so the barrier loses only
  // what the rounds took.
  if (total <= 0) return 0;
  // With 2500 soldiers and a mean strength of 60 the assault takes 2 + 60 = 62 off the barrier. A
  // barrier of 50 falls, while one of 80 holds and stays at 18.
  province.barrier = static_cast<int16_t>(province.barrier - (total / 1000 + mean));
  if (province.barrier > 0) return 0;
  province.barrier = 0;
  return 1;
}

void MarkKingdomDestroyed(World& w, int a) {
  if (!IsKingdomNumber(a)) return;
  Kingdom& ka = w.KingdomTable[a];
  ka.status = kStatusDestroyed;
  for (uint8_t& r : ka.relations) r = kRelationNone;
  for (int k = 0; k < kKingdomCount; ++k) {
    Kingdom& other = w.KingdomTable[k];
    if (k == a || other.status == kStatusDestroyed) continue;
    // The status is changed before the relation is cleared in the next step, because that relation
    // is the only sign here that the destroyed kingdom was the overlord.
    if (other.relations[a] == kRelationOverlord) other.status = kStatusIndependent;
    other.relations[a] = kRelationNone;
  }
  for (int s = 0; s < kMemberSlots; ++s) {
    const int g = MemberAt(w, a, s);
    // The generals become free but stay in the member slots, which ComputerPrisoners still needs.
    if (g >= 0) w.GeneralTable[g].kingdom = kKingdomFree;
  }
}

void ComputerPrisoners(World& w, int a, int b) {
  if (!IsKingdomNumber(a) || !IsKingdomNumber(b)) return;
  for (int s = 0; s < kMemberSlots; ++s) {
    const int g = MemberAt(w, b, s);
    if (g < 0) continue;
    General& gen = w.GeneralTable[g];
    int slots[kMemberSlots];
    // The roster is counted anew for each prisoner, since earlier ones may have filled it. With
    // room left, 2 of 5 outcomes lead to the loyalty test.
    bool joins = Members(w, a, slots) < kMemberSlots && engine::Random(5) > 2;
    // A loyalty of 10 gives way to draws of 11 to 24, which is 14 of 25. From 24 on a general
    // never joins.
    if (joins) joins = gen.loyalty < engine::Random(25);
    if (joins) {
      // The count above guarantees an empty slot, so the index is valid.
      w.KingdomTable[a].members[FirstEmptySlot(w, a)] = static_cast<int16_t>(g);
      gen.soldiers = 0;
      gen.kingdom = static_cast<int16_t>(a);
      GrowthOnPrisoner(w, a, g, kPrisonerRecruit);
    } else if (engine::Random(2) == 0) {
      gen.kingdom = kKingdomFree;
      gen.soldiers = 0;
      GrowthOnPrisoner(w, a, g, kPrisonerRelease);
    } else {
      gen.kingdom = kKingdomExecuted;
      GrowthOnPrisoner(w, a, g, kPrisonerExecute);
    }
    // The slot is emptied whatever became of the general, so the fallen kingdom no longer lists
    // him.
    w.KingdomTable[b].members[s] = kNoGeneral;
  }
}

// Brings the strongest troops forward in three passes: fill empty front slots, swap in better
// standby generals, then close the gaps. Offices are stored as slot numbers, so they are noted
// before anyone moves and restored at the end.
void RearrangeArmy(World& w, int a) {
  if (!IsKingdomNumber(a)) return;
  Kingdom& ka = w.KingdomTable[a];
  const Offices offices = NoteOffices(w, a);
  // This indexes the general table directly, so the slot must be known to be filled; the callers
  // test it with MemberAt first.
  auto soldiers = [&](int s) { return w.GeneralTable[ka.members[s]].soldiers; };
  // The standby member with the most soldiers above `floor`, the first of
  // equals, or -1.
  auto best_standby = [&](int floor) {
    int best = -1;
    for (int s = kFrontLine; s < kMemberSlots; ++s) {
      if (MemberAt(w, a, s) < 0 || soldiers(s) <= floor) continue;
      if (best < 0 || soldiers(s) > soldiers(best)) best = s;
    }
    return best;
  };
  for (int f = 0; f < kFrontLine; ++f) {
    if (MemberAt(w, a, f) >= 0) continue;
    const int s = best_standby(0);
    // Standby generals without soldiers are not moved up, so front slots may stay empty.
    if (s < 0) break;
    ka.members[f] = ka.members[s];
    ka.members[s] = kNoGeneral;
  }
  for (int f = 0; f < kFrontLine; ++f) {
    if (MemberAt(w, a, f) < 0) continue;
    const int s = best_standby(soldiers(f));
    if (s < 0) continue;
    const General& fg = w.GeneralTable[ka.members[f]];
    const General& sg = w.GeneralTable[ka.members[s]];
    // The standby general already has more soldiers here. Against a front general of strength 70
    // with 200 soldiers, a weaker one with 240 stays behind, but one with 260 is swapped in for
    // being more than 50 ahead.
    if (sg.strength >= fg.strength || fg.soldiers < 50 || sg.soldiers > fg.soldiers + 50)
      std::swap(ka.members[f], ka.members[s]);
  }
  for (int half = 0; half < kMemberSlots; half += kFrontLine) {
    for (int s = half; s < half + kFrontLine; ++s) {
      if (MemberAt(w, a, s) >= 0) continue;
      // Gaps close only within the same half, keeping the order, so A, gap, B, gap, C becomes A,
      // B, C and nobody crosses between front and standby.
      for (int later = s + 1; later < half + kFrontLine; ++later) {
        if (MemberAt(w, a, later) < 0) continue;
        ka.members[s] = ka.members[later];
        ka.members[later] = kNoGeneral;
        break;
      }
    }
  }
  RestoreOffices(w, a, offices);
}

}  // namespace campaign
