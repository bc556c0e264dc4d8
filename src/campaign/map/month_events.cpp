// The month's chance event and the January income.
#include "campaign/map/month_events.h"

#include <algorithm>
#include <array>
#include <vector>

#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/queries.h"
#include "engine/random.h"

namespace campaign {
namespace {

// A -1 halves the month's chance of an event: row 1 gives the fire dragon (19) or nothing, while
// row 0 gives the doctor (15) or the sage (16).
constexpr int kMonthEvents[12][2] = {
    {15, 16}, {19, -1}, {14, -1}, {6, -1}, {9, 10}, {4, -1}, {18, 20}, {7, -1}, {3, 13}, {5, -1}, {11, 12}, {16, 23},
};

constexpr int kPowerCap = 200;
constexpr int kProductionCap = 10;
constexpr int kHoldingCap = 999;
constexpr int kSoldierCap = 1000;
constexpr int kMoraleCap = 100;

// The moves a sage may teach, by Random(5).
constexpr int kSageMoves[5] = {36, 43, 45, 96, 105};

// table and entry choose the words in AdvisorPhrase, and names_province puts the province's name
// before them. A kind without a row here yields an empty message.
struct EventPhrase {
  int kind, table, entry;
  bool names_province;
};
constexpr auto kPhrases = std::to_array<EventPhrase>({
    {3, 1, 19, true},   {4, 0, 8, true},    {5, 1, 17, true},   {6, 0, 14, true},  {7, 0, 5, true},
    {9, 0, 10, false},  {10, 0, 9, false},  {11, 1, 16, false}, {12, 1, 15, false}, {13, 1, 18, false},
    {14, 0, 16, false}, {15, 0, 18, false}, {16, 0, 19, false}, {18, 0, 6, true},  {19, 0, 17, true},
    {20, 0, 7, false},  {23, 2, 17, false},
});

// The sum is made and limited as an int and narrowed afterwards, so it cannot wrap in 16 bits
// first. There is no lower limit.
int16_t Capped(int value, int cap) { return static_cast<int16_t>(std::min(value, cap)); }

// The generals in k's member slots, in slot order, whose numbers lie below
// limit (220, or 230 for the sage and the apostle).
std::vector<int> EventMembers(const Kingdom& k, int limit) {
  std::vector<int> members;
  for (int16_t g : k.members)
    if (g >= 0 && g < limit) members.push_back(g);
  return members;
}

// One visit teaches at most one move, to the first member whose roll succeeds. Members are tried
// in slot order, so earlier slots have the better chance.
void SageTeaches(World& world, const std::vector<int>& members) {
  for (int g : members) {
    General* general = FindGeneral(world, g);
    if (!general) continue;
    for (int16_t& move : general->moves) {
      const bool empty = move <= 0 || move > 150;
      // Random(n) gives 0 to n-1, so intelligence 7 succeeds seven times in ten for each empty
      // slot, and 10 or more succeeds at the first one.
      if (empty && engine::Random(10) < general->intelligence) {
        move = static_cast<int16_t>(kSageMoves[engine::Random(5)]);
        return;
      }
    }
  }
}

void ApostleGives(World& world, const std::vector<int>& members) {
  // An empty kingdom has nobody to draw from, and Random(0) is no draw.
  const int n = static_cast<int>(members.size());
  if (n == 0) return;
  if (General* g = FindGeneral(world, members[engine::Random(n)])) {
    // Strength 8 with intelligence 2 makes 6, six chances in ten. The gain is 1 to 5 and stops at
    // 25, so 23 plus 4 becomes 25.
    if (g->strength < 25 && engine::Random(10) < g->strength / 2 + g->intelligence)
      g->strength = Capped(g->strength + engine::Random(5) + 1, 25);
  }
  // The second member's race roll is drawn as it always was, but his race
  // stays: a new one would change his race face and battle identity.
  if (const General* g = FindGeneral(world, members[engine::Random(n)])) {
    if (g->race > 0 && engine::Random(g->race) > 0) engine::Random(g->race);
  }
}

}  // namespace

// StartMonth calls this for any month it opens normally; the month check here is what makes it
// yearly.
void JanuaryIncome(World& world) {
  if (world.CurrentMonth != 0) return;
  for (int p = 0; p < kProvinceCount; ++p) {
    Kingdom* k = IsKingdomNumber(world.ProvinceOwners[p]) ? FindKingdom(world, world.ProvinceOwners[p]) : nullptr;
    if (!k) continue;
    for (int g = 0; g < kGoodCount; ++g) {
      const int level = world.ProvinceTable[p].production[g];
      // Multiplying before dividing keeps the fraction: level 4 yields 20 of the kingdom's
      // currency good and 20 / 3 = 6 of another, where 4 / 3 * 5 would give 5.
      const int gain = g == k->currency ? level * 5 : level * 5 / 3;
      k->goods[g] = static_cast<int16_t>(std::min(k->goods[g] + gain, 999));
    }
  }
  // Stands outside the province loop, so each general in the table ages once, whether he serves a
  // kingdom or not.
  for (General& g : world.GeneralTable) g.health = static_cast<int16_t>(g.health - 1);
  UpdateTradePrices(world);
}

int MonthEventCandidate(int month, int which) {
  if (month < 0 || month > 11) month = 0;
  return kMonthEvents[month][which != 0];
}

int PickMonthEvent(const World& world, int month, int* province) {
  // The province is drawn first and handed back even when the result is -1, so callers must test
  // the kind before using it.
  const int p = engine::Random(kProvinceCount);
  *province = p;
  const int owner = world.ProvinceOwners[p];
  if (!IsKingdomNumber(owner)) return -1;
  // Up to three provinces give c of 0 or 1 and no extra roll. Seven give 3, so two strikes in
  // three are dropped.
  const int c = CountProvinces(world, owner) / 2;
  // A large kingdom is struck less often: one time in c.
  if (c > 1 && engine::Random(c) != 0) return -1;
  return MonthEventCandidate(month, engine::Random(2));
}

void ApplyMonthEvent(World& world, int p, int kind) {
  if (!IsProvinceNumber(p)) return;
  Province& province = world.ProvinceTable[p];
  Kingdom* owner = IsKingdomNumber(world.ProvinceOwners[p]) ? FindKingdom(world, world.ProvinceOwners[p]) : nullptr;
  // A fallen kingdom that still holds the province gets its province's part
  // only.
  if (owner && owner->status == kStatusDestroyed) owner = nullptr;
  // Without a living owner the list is empty, so member events do nothing, while the sage still
  // raises the province's power.
  const std::vector<int> members =
      owner ? EventMembers(*owner, kind == kEventSage || kind == kEventApostle ? 230 : 220) : std::vector<int>{};
  auto each_member = [&](auto&& act) {
    for (int g : members)
      if (General* general = FindGeneral(world, g)) act(*general);
  };

  switch (kind) {
    case kEventHarvest: province.power = Capped(province.power + engine::Random(10) + 4, kPowerCap); break;
    case kEventGoldMine:
    case kEventOreVein:
    case kEventRanch:
    case kEventRefugees: {
      // Kinds 4 to 7 map to production 0 to 3, so these enum values must stay adjacent and in the
      // order of the goods. The level rises by 0 or 1.
      int16_t& level = province.production[kind - kEventGoldMine];
      level = Capped(level + engine::Random(2), kProductionCap);
      break;
    }
    case kEventTreasure:
    case kEventTribute:
    case kEventHorses:
    case kEventBandits:
      if (owner) {
        // The same mapping for kinds 9 to 12 onto goods 0 to 3, here with a gain of 10 to 39.
        int16_t& holding = owner->goods[kind - kEventTreasure];
        holding = Capped(holding + engine::Random(30) + 10, kHoldingCap);
      }
      break;
    case kEventVolunteers:
      each_member([](General& g) {
        if (g.soldiers <= 0) return;
        const int half = g.soldiers / 2;
        // With 300 soldiers the half is 150 and the gain 100 to 249. A single soldier has a half
        // of 0, which must not reach Random, so he gains 0 to 99.
        const int gain = half > 0 ? engine::Random(half) + 100 : engine::Random(100);
        g.soldiers = Capped(g.soldiers + gain, kSoldierCap);
      });
      break;
    case kEventMartialHall:
      each_member([](General& g) {
        // Adds 15 to 29. Morale already at the cap or above is skipped, so the cap never lowers
        // it.
        if (g.morale < kMoraleCap) g.morale = Capped(g.morale + engine::Random(15) + 15, kMoraleCap);
      });
      break;
    case kEventDoctor:
      each_member([](General& g) { g.health = static_cast<int16_t>(g.health + engine::Random(10) + 5); });
      break;
    case kEventSage:
      province.power = Capped(province.power + engine::Random(20) + 10, kPowerCap);
      SageTeaches(world, members);
      break;
    case kEventFlood:
      for (int16_t& level : province.production) {
        if (level <= 0) continue;
        // Levels 1 and 2 are spared because a third of them is 0; from 3 up the level loses 0 or
        // 1.
        if (level / 3 > 0) level = static_cast<int16_t>(level - engine::Random(2));
        if (level <= 0) level = 1;
      }
      break;
    case kEventFireDragon:
      // Takes 2 to 6 off the barrier. One of 7 may drop to 1, and anything under 2 is set back to
      // 2 or 3.
      province.barrier = static_cast<int16_t>(province.barrier - (engine::Random(5) + 2));
      if (province.barrier < 2) province.barrier = static_cast<int16_t>(engine::Random(2) + 2);
      break;
    case kEventPlague:
      each_member([](General& g) {
        g.health = static_cast<int16_t>(std::max(g.health - (engine::Random(10) + 5), 0));
        // Fewer than four soldiers lose nobody, which also keeps 0 out of Random. With 400 the
        // loss is 0 to 99.
        if (g.soldiers > 0 && g.soldiers / 4 > 0)
          g.soldiers = static_cast<int16_t>(std::max(g.soldiers - engine::Random(g.soldiers / 4), 0));
      });
      break;
    case kEventApostle:
      province.power = static_cast<int16_t>(province.power + engine::Random(20) + 10);
      ApostleGives(world, members);
      break;
    default: break;
  }
}

std::string EventMessage(const World& world, int speaker, int kind, int p) {
  const General* general = IsGeneralNumber(speaker) ? FindGeneral(world, speaker) : nullptr;
  const auto phrase = std::find_if(kPhrases.begin(), kPhrases.end(), [kind](const EventPhrase& e) { return e.kind == kind; });
  if (!general || phrase == kPhrases.end()) return {};
  // Rows past the eleventh speak row 0's words, and without the province.
  const bool plain_row = general->phraseRow > 11;
  const std::string words = AdvisorPhrase(phrase->table, phrase->entry, plain_row ? 0 : general->phraseRow);
  if (plain_row || !phrase->names_province || !IsProvinceNumber(p)) return words;
  return world.ProvinceTable[p].name + words;
}

// The campaign:: prefix is needed in these wrappers: inside the member, the plain name would find
// the member itself and hide the free function.
void MapScene::JanuaryIncome() { campaign::JanuaryIncome(world_); }

int MapScene::PickMonthEvent(int month, int* province) { return campaign::PickMonthEvent(world_, month, province); }

void MapScene::ApplyMonthEvent(int province, int kind) { campaign::ApplyMonthEvent(world_, province, kind); }

MessageText MapScene::EventMessage(int speaker, int kind, int province) {
  std::string text = campaign::EventMessage(world_, speaker, kind, province);
  // Returns a message of kind kNone, so IsNone holds; wrapping the empty string would make it a
  // text message.
  if (text.empty()) return {};
  return MessageText::Text(std::move(text));
}

}  // namespace campaign
