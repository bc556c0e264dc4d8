/*
 * Plays campaign months without a map, and offers a consistency check and a report on the result.
 * RunComputerMonth drives the kingdoms' turns; each turn reports to a QuietTurnMap, which tallies
 * the pages and keeps the levy step they ask for, and the loop then takes that step up at once.
 * CheckWorldInvariants and DescribeHistory only read the world, the second joining it with the
 * map's tallies.
 */
#include "campaign/computer/computer_month.h"

#include <cstdio>

#include "campaign/computer/computer_rules.h"
#include "campaign/map/map_rules.h"
#include "campaign/world/growth.h"
#include "campaign/world/queries.h"

namespace campaign {

void QuietTurnMap::ShowPages(const std::vector<TurnPage>& pages, int continuation) {
  // Codes and kinds that fall outside the arrays are ignored, and a page of news kind 0 adds
  // nothing to the news tally.
  if (continuation >= 0 && continuation < static_cast<int>(pages_by_code.size())) ++pages_by_code[continuation];
  for (const TurnPage& page : pages) {
    const int kind = page.text.news();
    if (kind > 0 && kind < static_cast<int>(news_by_kind.size())) ++news_by_kind[kind];
  }
  if (continuation == 1301 || continuation == 1302) levy_step_ = continuation;
}

int QuietTurnMap::TakeLevyStep() {
  const int step = levy_step_;
  // Clearing the step on reading is what lets the loop in RunComputerMonth come to an end.
  levy_step_ = 0;
  return step;
}

void RunComputerMonth(World& world, QuietTurnMap& map) {
  JanuaryIncome(world);
  int order[kKingdomCount];
  ShuffleKingdoms(order);
  for (int k : order) {
    // Asked when the kingdom's own turn comes, since an earlier turn of the same month may have
    // destroyed it.
    if (world.KingdomTable[k].status != kStatusDestroyed) {
      ComputerTurn(world, map, k);
      // A levy page breaks the turn off halfway: 1301 leads to CheckHealth, which may show pages
      // of its own and ask for 1302, and that runs trade and conscription. Without the loop such a
      // kingdom would miss the rest of its levy.
      for (int step = map.TakeLevyStep(); step != 0; step = map.TakeLevyStep()) {
        if (step == 1301) {
          CheckHealth(world, map, k);
        } else {
          ComputerTradeAndConscription(world, map, k);
        }
      }
    }
    map.AfterTurn(k);
  }
  // The month is raised before the rules run, so MonthEndRules gets 1 to 12: the end of month 11
  // arrives as 12, and only afterwards wraps to 0 with the new year.
  world.CurrentMonth += 1;
  MonthEndRules(world, world.CurrentMonth);
  if (world.CurrentMonth >= 12) {
    world.CurrentYear += 1;
    world.CurrentMonth = 0;
  }
  ApplyGeneralGrowth(world);
}

namespace {

// Numbers the format does not use are ignored, and a message longer than 159 characters is cut.
std::string Broken(const char* format, int a, int b = 0, int c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

bool Live(const World& w, int k) { return w.KingdomTable[k].status != kStatusDestroyed; }

}  // namespace

std::string CheckWorldInvariants(const World& w) {
  // Counts the slots of living kingdoms in which each general stands; the loop over the generals
  // below relies on the finished counts.
  int seats[kGeneralCount] = {};
  for (int k = 0; k < kKingdomCount; ++k) {
    const Kingdom& kd = w.KingdomTable[k];
    if (kd.status < 0 || kd.status > 2) return Broken("kingdom %d has status %d", k, kd.status);
    for (int s = 0; s < kMemberSlots; ++s) {
      const int g = kd.members[s];
      if (g != kNoGeneral && !IsGeneralNumber(g)) return Broken("kingdom %d slot %d holds %d", k, s, g);
      // The slots of a destroyed kingdom must still hold valid numbers, but they are not matched
      // against the generals and count as no seat.
      if (!Live(w, k) || g == kNoGeneral) continue;
      if (w.GeneralTable[g].kingdom != k)
        return Broken("general %d in kingdom %d says %d", g, k, w.GeneralTable[g].kingdom);
      if (++seats[g] > 1) return Broken("general %d stands in two slots (kingdom %d)", g, k);
    }
    // A destroyed kingdom must have no bond in either direction; the checks on lord, posts and
    // goods do not apply to it.
    if (!Live(w, k)) {
      for (int b = 0; b < kKingdomCount; ++b)
        if (kd.relations[b] != 0 || w.KingdomTable[b].relations[k] != 0)
          return Broken("destroyed %d keeps a bond with %d", k, b);
      continue;
    }
    if (kd.lordSlot < 0 || kd.lordSlot >= kMemberSlots || kd.members[kd.lordSlot] == kNoGeneral)
      return Broken("kingdom %d has its lord in slot %d", k, kd.lordSlot);
    // A post may stand empty, unlike the lord's slot, but a filled one must point at a general.
    for (int post : {kd.strategistSlot, kd.domesticSlot, kd.diplomatSlot}) {
      if (post == kNoSlot) continue;
      if (post < 0 || post >= kMemberSlots || kd.members[post] == kNoGeneral)
        return Broken("kingdom %d has a post on slot %d", k, post);
    }
    int overlords = 0;
    for (int b = 0; b < kKingdomCount; ++b) {
      const int mine = kd.relations[b], theirs = w.KingdomTable[b].relations[k];
      if (mine > 3) return Broken("kingdom %d has relation %d towards %d", k, mine, b);
      // Bonds come in mirrored pairs: 1 faces 1, and 2 faces 3. A 2 answered by 0 fails and is
      // reported as 20, the two digits being the two directions.
      if ((mine == 1) != (theirs == 1) || (mine == 2) != (theirs == 3) || (mine == 3) != (theirs == 2))
        return Broken("kingdoms %d and %d disagree (%d)", k, b, mine * 10 + theirs);
      overlords += mine == kRelationOverlord;
    }
    // A vassal has exactly one overlord, so status and relation bytes have to be changed together.
    if ((kd.status == kStatusVassal) != (overlords == 1))
      return Broken("kingdom %d has status %d and %d overlords", k, kd.status, overlords);
    for (int good = 0; good < kGoodCount; ++good)
      if (kd.goods[good] < 0 || kd.goods[good] > 999)
        return Broken("kingdom %d holds %d of good %d", k, kd.goods[good], good);
  }
  for (int g = 0; g < kGeneralCount; ++g) {
    const General& gen = w.GeneralTable[g];
    // A general who names a kingdom must sit in exactly one slot of it. One who still names a
    // destroyed kingdom has 0 seats and fails here.
    if (IsKingdomNumber(gen.kingdom) && seats[g] != 1)
      return Broken("general %d of kingdom %d has %d seats", g, gen.kingdom, seats[g]);
    if (gen.soldiers < 0 || gen.soldiers > 1000) return Broken("general %d has %d soldiers", g, gen.soldiers);
    const int abilities[] = {gen.strength, gen.intelligence, gen.charm, gen.diplomacy, gen.loyalty};
    for (int a : abilities)
      if (a < 0 || a > 25) return Broken("general %d has an ability of %d", g, a);
    if (gen.morale < 0 || gen.morale > 100) return Broken("general %d has morale %d", g, gen.morale);
    if (gen.unlockedMoves < 0 || gen.unlockedMoves > 3)
      return Broken("general %d unlocked %d moves", g, gen.unlockedMoves);
  }
  for (int p = 0; p < kProvinceCount; ++p) {
    const int o = w.ProvinceOwners[p];
    if (o < 0 || o > kNoOwner) return Broken("province %d has owner %d", p, o);
    // kNoOwner is the one value above the kingdom numbers, so anything below it must be a living
    // kingdom.
    if (o < kNoOwner && !Live(w, o)) return Broken("province %d belongs to destroyed %d", p, o);
    if (w.ProvinceTable[p].power < 0 || w.ProvinceTable[p].power > 200)
      return Broken("province %d has power %d", p, w.ProvinceTable[p].power);
  }
  return "";
}

std::string DescribeHistory(const World& w, const QuietTurnMap& map, int months) {
  std::string out;
  char line[200];
  int live = 0, dead = 0, executed = 0;
  for (int k = 0; k < kKingdomCount; ++k) live += Live(w, k);
  // Deaths are read from the marks on the generals, so they include those that were there before
  // the counted months; the map's tallies cover only what was shown to it.
  for (const General& g : w.GeneralTable) {
    dead += g.kingdom == kKingdomDead;
    executed += g.kingdom == kKingdomExecuted;
  }
  std::snprintf(line, sizeof line, "after %d months (year %d): %d kingdoms remain, %d provinces belong to nobody\n",
                months, w.CurrentYear, live, CountProvinces(w, kNoOwner));
  out += line;
  out += "provinces held:";
  for (int k = 0; k < kKingdomCount; ++k) {
    if (!Live(w, k)) continue;
    std::snprintf(line, sizeof line, " %d:%d", k, CountProvinces(w, k));
    out += line;
  }
  out += "\n";
  const auto& code = map.pages_by_code;
  const auto& news = map.news_by_kind;
  // The won wars add up two news kinds, 9 and 12, and the outright ones (12) are given again on
  // their own.
  std::snprintf(
      line, sizeof line,
      "wars %d (won %d, outright %d, lost %d, sieges failed %d), kingdoms conquered %d, empty provinces taken %d, "
      "plunders %d\n",
      code[1123], news[9] + news[12], news[12], news[8], news[11], news[10], code[1121], code[1111]);
  out += line;
  std::snprintf(line, sizeof line,
                "alliances %d, vassalages %d, independences %d, generals won over %d, found %d; %d generals died, %d "
                "were executed\n",
                news[2], news[1], news[3], news[13], news[4], dead, executed);
  out += line;
  return out;
}

}  // namespace campaign
