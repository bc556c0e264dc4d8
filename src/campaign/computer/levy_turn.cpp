// The levy month: upkeep, deaths, trade, the army's ranks and conscription.
#include <algorithm>
#include <cstdio>
#include <string>

#include "campaign/computer/army_helpers.h"
#include "campaign/computer/computer_rules.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "engine/random.h"

namespace campaign {
using namespace computer_detail;

namespace {

constexpr int kSoldierCap = 1000;
constexpr int kUpkeepCap = 10000;

// The number is tested first, so a k outside the table is never used as an index.
bool Live(const World& w, int k) { return IsKingdomNumber(k) && w.KingdomTable[k].status != kStatusDestroyed; }

// Closes up one half of the army: each empty slot takes what stands behind
// it, and the same slot is looked at again so that two gaps in a row close.
void CloseUpHalf(Kingdom& kd, int first, int last) {
  int gaps = 0;
  // The end moves in by one for each gap closed, which stops the loop from shifting the empty tail
  // forever. A half of A, -, -, B, - becomes A, -, B, -, - and then A, B, -, -, -.
  for (int i = first; i <= last - gaps;) {
    if (IsGeneralNumber(kd.members[i])) {
      ++i;
      continue;
    }
    for (int j = i; j < last; ++j) kd.members[j] = kd.members[j + 1];
    // The shift leaves the last general standing in two slots until this clears the second.
    kd.members[last] = kNoGeneral;
    ++gaps;
  }
}

}  // namespace

void ComputerLevyTurn(World& w, TurnMap& map, int k) {
  if (!Live(w, k)) return;
  // When the player's kingdom has lost soldiers the turn pauses on a page, and code 1301 brings it
  // back to CheckHealth. Other kingdoms go there directly.
  if (ApplyUpkeep(w, map, k) && k == w.PlayerKingdom) {
    char text[128];
    std::snprintf(text, sizeof text, "%s(이)가 병사를 전멸 시켰습니다", KingdomName(w, k).c_str());
    map.ShowPages({TurnPage{kMapFace, MessageText::Text(text), TurnPicture::kEvent, 2, TurnSound::kEvent}}, 1301);
    return;
  }
  CheckHealth(w, map, k);
}

// Returns 1 when the kingdom had more soldiers than it can support, 0 otherwise. Each point of
// power supports 10 soldiers: power 300 carries 3000, so an army of 3200 loses 200.
int ApplyUpkeep(World& w, TurnMap& map, int k) {
  if (!Live(w, k)) return 0;
  const int supportable = std::min(10 * GetKingdomPower(w, k), kUpkeepCap);
  int excess = GetKingdomSoldiers(w, k) - supportable;
  if (excess <= 0) return 0;
  map.MarkUpkeepLoss(k);
  bool removed = true;
  while (excess > 0 && removed) {
    removed = false;
    // Each pass takes one soldier from every general who has some, which spreads the loss evenly.
    // Troops of 5, 1 and 4 with an excess of 4 become 4, 0, 3 and then 3, 0, 3. The removed flag
    // ends the loop once nobody has soldiers left.
    for (int s = 0; s < kMemberSlots && excess > 0; ++s) {
      const int g = MemberAt(w, k, s);
      if (g < 0 || w.GeneralTable[g].soldiers <= 0) continue;
      --w.GeneralTable[g].soldiers;
      --excess;
      removed = true;
    }
  }
  return 1;
}

void CheckHealth(World& w, TurnMap& map, int k) {
  if (!Live(w, k)) return;
  Kingdom& kd = w.KingdomTable[k];
  std::string message = KingdomName(w, k) + "으로";
  int removed = 0;
  for (int s = 0; s < kMemberSlots; ++s) {
    const int g = MemberAt(w, k, s);
    if (g < 0 || w.GeneralTable[g].health > 0) continue;
    w.GeneralTable[g].kingdom = kKingdomDead;
    // Posts are slot numbers, so a dead holder's post is cleared now, before the slots close up
    // and another general moves into that place.
    for (int16_t* post : {&kd.strategistSlot, &kd.domesticSlot, &kd.diplomatSlot}) {
      if (*post == s) *post = kNoSlot;
    }
    // No heir is chosen: the lord's death ends the kingdom even when other generals live.
    if (kd.lordSlot == s) kd.status = kStatusDestroyed;
    kd.members[s] = kNoGeneral;
    if (removed++ > 0) message += ".";
    message += w.GeneralTable[g].name;
  }
  // Without a death there is no page to wait for, so the turn goes straight on; otherwise code
  // 1302 leads to the same step.
  if (removed == 0) {
    ComputerTradeAndConscription(w, map, k);
    return;
  }
  message += "(이)가\n명령을 따르겠습니다";
  if (kd.status == kStatusDestroyed) {
    message += "\n" + KingdomName(w, k) + "(은)는 멸망하였습니다";
    // The surviving generals become free and the provinces ownerless, so that neither names a
    // kingdom that is gone.
    for (int s = 0; s < kMemberSlots; ++s) {
      const int g = MemberAt(w, k, s);
      if (g >= 0) w.GeneralTable[g].kingdom = kKingdomFree;
    }
    for (int p = 0; p < kProvinceCount; ++p) {
      if (w.ProvinceOwners[p] == k) w.ProvinceOwners[p] = kNoOwner;
    }
    MarkKingdomDestroyed(w, k);
  } else {
    // The offices are noted after the dead have been cleared and before anyone moves. The halves
    // close up separately, so nobody passes from slots 5 to 9 into 0 to 4.
    const Offices offices = NoteOffices(w, k);
    CloseUpHalf(kd, 0, 4);
    CloseUpHalf(kd, 5, 9);
    RestoreOffices(w, k, offices);
  }
  map.ShowPages({TurnPage{kMapFace, MessageText::Text(message), TurnPicture::kEvent, 0, TurnSound::kExtra}}, 1302);
}

void ComputerTradeAndConscription(World& w, TurnMap& map, int k) {
  // The player trades and levies through the command menu, so nothing below runs for that kingdom.
  if (k == w.PlayerKingdom) {
    map.OpenLevyCommands();
    return;
  }
  if (!Live(w, k)) return;
  Kingdom& kd = w.KingdomTable[k];
  const int lord = LordOf(w, k);
  int q = lord >= 0 ? w.GeneralTable[lord].intelligence : 0;
  const int strategist = StrategistOf(w, k);
  if (strategist >= 0 && w.GeneralTable[strategist].intelligence > q) q = w.GeneralTable[strategist].intelligence;
  // The better intelligence of lord and strategist decides whether the kingdom trades: with 20,
  // draws of 0 to 19 out of 50 do.
  if (engine::Random(50) < q) {
    int slots[kMemberSlots];
    const int n = Members(w, k, slots);
    const int trader = n > 0 ? kd.members[slots[SafeRandom(n)]] : -1;
    const int cur = kd.currency;
    int dear = -1, cheap = -1;
    for (int good = 0; good < kGoodCount; ++good) {
      if (good == cur) continue;
      // Strict comparisons keep the first good on equal prices. The currency itself is left out,
      // being what the others are priced in.
      if (dear < 0 || w.TradePriceFactors[good] > w.TradePriceFactors[dear]) dear = good;
      if (cheap < 0 || w.TradePriceFactors[good] < w.TradePriceFactors[cheap]) cheap = good;
    }
    if (cur >= 0 && cur < kGoodCount) {
      // Holdings are shorts: the trade's gains stop at the cap the other
      // writers keep, where unbounded ones would wrap within a century.
      auto capped = [](double v) { return static_cast<int16_t>(std::clamp(v, 0.0, 999.0)); };
      int holding = kd.goods[cur];
      // Half of the dear good is sold: 100 at a factor of 1.5 bring 75. The proceeds are worked
      // out before the stock is halved, as they depend on the old amount.
      holding = capped(holding + static_cast<int>(kd.goods[dear] * w.TradePriceFactors[dear] / 2));
      kd.goods[dear] = static_cast<int16_t>(kd.goods[dear] / 2);
      const double price = w.TradePriceFactors[cheap];
      // About a third of the currency goes into the cheap good: 300 at a price of 2.0 buy 50 for
      // 100. A price of 0 would divide by zero, so nothing is bought then.
      if (price > 0.0) {
        const int amount = static_cast<int>(holding / (price * 3));
        holding -= static_cast<int>(amount * price);
        kd.goods[cheap] = capped(kd.goods[cheap] + amount);
      }
      kd.goods[cur] = capped(holding);
      GrowthOnTrade(w, trader, k);
    }
  }
  // Ranking comes first because conscription may favour the front slots, and these should hold the
  // strongest generals by then.
  RankArmy(w, k);
  ComputerConscription(w, k);
}

void RankArmy(World& w, int k) {
  if (!IsKingdomNumber(k)) return;
  Kingdom& kd = w.KingdomTable[k];
  const Offices offices = NoteOffices(w, k);
  const int lord = offices.holders[0];
  int list[kMemberSlots];
  int n = 0;
  for (int s = 0; s < kMemberSlots; ++s) {
    const int g = MemberAt(w, k, s);
    // A general found in two slots is listed once, and every slot is emptied, so the refill below
    // leaves no gaps or doubles.
    if (g >= 0 && std::find(list, list + n, g) == list + n) list[n++] = g;
    kd.members[s] = kNoGeneral;
  }
  for (int p = 0; p < n; ++p) {
    for (int j = p + 1; j < n; ++j) {
      // The first place is reserved for the lord whatever his strength; the rest are sorted from
      // strong to weak. Strengths of 12, lord 5, 18, 9 end as lord, 18, 12, 9. Without a lord the
      // first general listed stays in front.
      if (p == 0) {
        if (list[0] == lord) continue;
        if (list[j] == lord) std::swap(list[p], list[j]);
        continue;
      }
      if (w.GeneralTable[list[j]].strength > w.GeneralTable[list[p]].strength) std::swap(list[p], list[j]);
    }
  }
  for (int s = 0; s < n; ++s) kd.members[s] = static_cast<int16_t>(list[s]);
  RestoreOffices(w, k, offices);
}

void ComputerConscription(World& w, int k) {
  if (!IsKingdomNumber(k)) return;
  Kingdom& kd = w.KingdomTable[k];
  int slots[kMemberSlots];
  const int n = Members(w, k, slots);
  // The levy deals out the whole army anew, so the old troops are dropped and not added to it.
  for (int i = 0; i < n; ++i) w.GeneralTable[kd.members[slots[i]]].soldiers = 0;
  const int lord = LordOf(w, k);
  const int loyalty = lord >= 0 ? w.GeneralTable[lord].loyalty : 0;
  const int personality = lord >= 0 ? w.GeneralTable[lord].personality : 0;
  int style;
  // Picks how the troops are shared: 0 evenly, 1 front slots first, 2 half to the lord, 3 by
  // strength. Each test makes fresh draws, and a failed personality test skips the draw after it,
  // so the branches cannot be merged without changing the odds.
  if (loyalty > engine::Random(25)) {
    style = (personality > engine::Random(5) && engine::Random(4) < 2) ? 1 : 0;
  } else if (personality > engine::Random(5) && engine::Random(4) < 2) {
    style = 1;
  } else if (personality > engine::Random(5) && engine::Random(4) >= 2) {
    style = 3;
  } else {
    style = 2;
  }
  int v = 10 * GetKingdomPower(w, k);
  int nf = 0, strength = 0;
  for (int i = 0; i < n; ++i) {
    nf += slots[i] < 5;
    strength += w.GeneralTable[kd.members[slots[i]]].strength;
  }
  // Sets a general's troops within 0 to 1000 and takes them out of the pool v. Since v shrinks
  // with each call, equal shares are computed before their loop.
  auto give = [&](int g, int amount) {
    amount = std::clamp(amount, 0, kSoldierCap);
    w.GeneralTable[g].soldiers = static_cast<int16_t>(amount);
    v -= amount;
  };
  if (n > 0) {
    switch (style) {
      case 0: {
        const int share = v / n;
        for (int i = 0; i < n; ++i) give(kd.members[slots[i]], share);
        break;
      }
      case 1:
        // With nobody in slots 0 to 4 nf is 0, and a pool of 0 or more goes to the other branch,
        // so v / nf is not reached.
        if (v < nf * kSoldierCap) {
          const int share = v / nf;
          for (int i = 0; i < n; ++i)
            if (slots[i] < 5) give(kd.members[slots[i]], share);
        } else {
          for (int i = 0; i < n; ++i)
            if (slots[i] < 5) give(kd.members[slots[i]], kSoldierCap);
          if (n > nf) {
            // What the full front leaves goes to the rear: with 7000 soldiers, 5 in front and 3
            // behind, each rear general gets 2000 / 3 = 666, and the final loop places the last 2.
            const int share = v / (n - nf);
            for (int i = 0; i < n; ++i)
              if (slots[i] >= 5) give(kd.members[slots[i]], share);
          }
        }
        break;
      case 2:
        // The lord's half is capped too: from 3000 he takes 1000, and the remaining 2000 are
        // shared among the others.
        if (lord >= 0) give(lord, v / 2);
        if (n >= 2) {
          const int share = v / (n - 1);
          for (int i = 0; i < n; ++i)
            if (kd.members[slots[i]] != lord) give(kd.members[slots[i]], share);
        }
        break;
      default:
        for (int i = 0; i < n; ++i) {
          const int g = kd.members[slots[i]];
          const int s = w.GeneralTable[g].strength;
          // Both pool and strength total shrink as generals are served, so rounding losses pass to
          // the next. For 100 soldiers and strengths 10 and 20 the shares are 33 and then 67. The
          // wider type keeps the product from overflowing.
          give(g, strength > 0 ? static_cast<int>(static_cast<long long>(v) * s / strength) : 0);
          strength -= s;
        }
        break;
    }
  }
  // Soldiers left by rounding or the cap fill generals up in slot order; any that remain once all
  // hold 1000 are not raised.
  for (int i = 0; i < n && v > 0; ++i) {
    General& g = w.GeneralTable[kd.members[slots[i]]];
    const int more = std::min(kSoldierCap - g.soldiers, v);
    g.soldiers = static_cast<int16_t>(g.soldiers + more);
    v -= more;
  }
}

}  // namespace campaign
