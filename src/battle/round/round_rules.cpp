/*
 * Works out what a battle round needs from the world tables and a BattleArmy, keeping no state of
 * its own. BuildCards packs the occupied member slots into a CardMap, which then drives
 * PrepareArmy, the unit picks and the arrow-key stepping, so it has to be built first and for the
 * same kingdom. PrepareArmy settles the able flags that the picks read. The panel functions turn
 * one coordinate table into slide steps, and DecideFollowUp turns the war's result into the next
 * scene and its castle flag.
 */
#include "battle/round/round_rules.h"

#include <algorithm>
#include <cstdlib>

#include "campaign/world/queries.h"
#include "engine/random.h"

namespace battle {

using campaign::BattleUnit;
using campaign::General;
using campaign::World;

namespace {

// Generals whose special moves come back every round.
bool MovesComeBack(int g) { return g == 186 || g == 187 || g == 209; }

// Gives 0 for an empty slot, so callers treat a missing general like one without soldiers.
int Soldiers(const World& world, int kingdom, int u) {
  const General* g = UnitGeneral(world, kingdom, u);
  return g ? g->soldiers : 0;
}

bool Holds(const campaign::RivalPair& row, int a, int b) {
  return (row.generalA == a && row.generalB == b) || (row.generalA == b && row.generalB == a);
}

}  // namespace

int CardMap::CardOf(int u) const {
  for (int c = 0; c < count; ++c)
    if (unit[c] == u) return c;
  return -1;
}

const General* UnitGeneral(const World& world, int kingdom, int u) {
  if (u < 0 || u >= campaign::kArmyUnits) return nullptr;
  const campaign::Kingdom* k = campaign::FindKingdom(world, kingdom);
  return k ? campaign::FindGeneral(world, k->members[u]) : nullptr;
}

CardMap BuildCards(const World& world, int kingdom) {
  CardMap cards;
  for (int u = 0; u < campaign::kArmyUnits; ++u)
    if (UnitGeneral(world, kingdom, u)) cards.unit[cards.count++] = u;
  return cards;
}

// The general is dereferenced unchecked, so the cards must come from BuildCards for this same
// world and kingdom. The able flag is cleared here but not set: a unit already out stays out.
void PrepareArmy(const World& world, int kingdom, const CardMap& cards, bool opponent, BattleArmy* army) {
  const campaign::Kingdom* k = campaign::FindKingdom(world, kingdom);
  for (int c = 0; c < cards.count; ++c) {
    const int u = cards.unit[c];
    BattleUnit& unit = army->units[u];
    const General& g = *UnitGeneral(world, kingdom, u);
    unit.moralePenalty = 0;
    if (g.soldiers < 1) unit.able = 0;
    if (opponent) {
      const int s = g.soldiers, p = g.personality, m = g.morale;
      // With personality 2 and a first draw of 2 the limit is 2 * 4 = 8, so 7 soldiers pass this
      // test and 8 do not. Reordering the tests would change how many draws are used up.
      if (s < engine::Random(3) * (6 - p) && p < engine::Random(7) && m < engine::Random(50)) unit.able = 0;
    }
    if (MovesComeBack(k->members[u])) std::fill(std::begin(unit.moveUsed), std::end(unit.moveUsed), 0);
  }
}

// The range check comes before the array read, so kNoSelection and kRetreatButton both give false.
bool UnitCanFight(const World& world, int kingdom, const BattleArmy& army, int u) {
  if (u < 0 || u >= campaign::kArmyUnits) return false;
  return army.units[u].able && Soldiers(world, kingdom, u) > 0;
}

bool AnyUnitAble(const BattleArmy& army, const CardMap& cards) {
  for (int c = 0; c < cards.count; ++c)
    if (army.units[cards.unit[c]].able) return true;
  return false;
}

int PickOpponentUnit(const World& world, int kingdom, const CardMap& cards, const BattleArmy& army) {
  int best = -1, most = 0;
  for (int c = 0; c < cards.count; ++c) {
    const int u = cards.unit[c];
    const int s = Soldiers(world, kingdom, u);
    // Starting from 0 with a strict comparison leaves out units without soldiers: 300, 500, 500
    // picks the second card.
    if (army.units[u].able && s > most) best = u, most = s;
  }
  return best;
}

int DefaultPlayerUnit(const World& world, int kingdom, const CardMap& cards, const BattleArmy& army) {
  int best = -1, most = 0;
  for (int c = 0; c < cards.count; ++c) {
    const int u = cards.unit[c];
    const int s = Soldiers(world, kingdom, u);
    if (!army.units[u].able || s <= 0) continue;
    if (best < 0 || s > most) best = u, most = s;
  }
  return best;
}

int LeadingGeneralOf(const World& world, int kingdom) {
  const campaign::Kingdom* k = campaign::FindKingdom(world, kingdom);
  if (!k) return -1;
  const int slot = k->strategistSlot >= 0 && k->strategistSlot < campaign::kMemberSlots ? k->strategistSlot : k->lordSlot;
  if (slot < 0 || slot >= campaign::kMemberSlots) return -1;
  return campaign::FindGeneral(world, k->members[slot]) ? k->members[slot] : -1;
}

int FindRivalPair(const World& world, int a, int b) {
  for (int r = 0; r < campaign::kRivalPairCount; ++r)
    if (Holds(world.RivalPairTable[r], a, b)) return r;
  return -1;
}

int DuelMusicOf(int rival_row, int a, int b) {
  // The row number is just a gate, which the -1 of FindRivalPair fails too; the music itself is
  // looked up by the two generals.
  if (rival_row < 0 || rival_row >= 170) return campaign::kDuelNoMusic;
  for (const campaign::DuelBgm& row : campaign::DuelBgmTable)
    if ((row.generalA == a && row.generalB == b) || (row.generalA == b && row.generalB == a)) return row.music;
  return campaign::kDuelNoMusic;
}

// Cards and retreat button form a ring: right from the last card or left from the first reaches
// the button, and from there right gives the first card and left the last. With nothing selected,
// left goes to the button.
int StepSelection(const World& world, int kingdom, const CardMap& cards, const BattleArmy& army, int selected,
                  int direction) {
  const int card = selected == kRetreatButton ? -1 : cards.CardOf(selected);
  int next;  // a card, or cards.count for the retreat button
  if (direction < 0) {
    next = selected == kRetreatButton ? cards.count - 1 : card <= 0 ? cards.count : card - 1;
  } else {
    next = selected == kRetreatButton || card < 0 ? 0 : card + 1;
  }
  if (next >= cards.count) return kRetreatButton;
  // Reached by going left from the button with no cards, where next is -1.
  if (next < 0) return selected;
  // A card that cannot fight is not skipped; the selection stays put.
  return UnitCanFight(world, kingdom, army, cards.unit[next]) ? cards.unit[next] : selected;
}

const SlidePanel kRoundPanels[kSlidePanels] = {
    {39, 21, 453, 130, -453, -453},   {40, 138, 609, 257, 640, 640},   {141, 264, 606, 368, 640, 640},
    {37, 350, 139, 472, -447, -547},  {147, 373, 547, 473, -110, -547},
};

// Equal ends give an empty list. From RoundPanelsIn to RoundPanelsHome takes 20 steps, because the
// second panel travels 640 - 40 = 600 pixels; panels with a shorter way stand still once home.
std::vector<PanelXs> SlidePositions(const PanelXs& from, const PanelXs& to) {
  std::vector<PanelXs> steps;
  PanelXs x = from;
  while (x != to) {
    for (int i = 0; i < kSlidePanels; ++i) {
      const int d = to[i] - x[i];
      x[i] += std::clamp(d, -kSlideStep, kSlideStep);
    }
    steps.push_back(x);
  }
  return steps;
}

PanelXs RoundPanelsHome() {
  PanelXs x;
  for (int i = 0; i < kSlidePanels; ++i) x[i] = kRoundPanels[i].left;
  return x;
}

PanelXs RoundPanelsIn() {
  PanelXs x;
  for (int i = 0; i < kSlidePanels; ++i) x[i] = kRoundPanels[i].in_from;
  return x;
}

PanelXs RoundPanelsOut() {
  PanelXs x;
  for (int i = 0; i < kSlidePanels; ++i) x[i] = kRoundPanels[i].out_to;
  return x;
}

// Defence is read from the current owner of the province, so call this before the province changes
// hands.
FollowUp DecideFollowUp(const World& world, int war_outcome, int opponent_kingdom, int province, int player_kingdom) {
  const bool final_battle = opponent_kingdom >= campaign::kKingdomCount;
  const bool defence = province >= 0 && province < campaign::kProvinceCount &&
                       world.ProvinceOwners[province] == player_kingdom;
  if (defence) {
    if (war_outcome == 1) return {FollowUpKind::kMap, final_battle ? campaign::kWarFinalWon : campaign::kWarRepelled, 0};
    if (final_battle) return {FollowUpKind::kMap, campaign::kWarFinalLost, 0};
    // The flag is 1 when this is the player's last province.
    return {FollowUpKind::kSiege, war_outcome, campaign::CountProvinces(world, player_kingdom) < 2 ? 1 : 0};
  }
  if (war_outcome == 0) return {FollowUpKind::kMap, campaign::kWarGivenUp, 0};
  if (war_outcome != 1) return {FollowUpKind::kMap, campaign::kWarBeaten, 0};
  // The flag drops to 0 if the enemy has another province, this one is weak and its barrier is
  // below the draw. Power 100 against a kingdom's 600 is weak (500 < 600); barrier 12 then gives 0
  // on a draw of 5 and 1 on a draw of 2.
  int flag = 1;
  const campaign::Province* p = campaign::FindProvince(world, province);
  if (p && campaign::CountProvinces(world, opponent_kingdom) >= 2 &&
      p->power * 5 < campaign::GetKingdomPower(world, opponent_kingdom))
    flag = p->barrier >= 10 + engine::Random(10) ? 1 : 0;
  return {FollowUpKind::kAssault, war_outcome, flag};
}

int PhraseRowOf(const World& world, int general) {
  const General* g = campaign::FindGeneral(world, general);
  return g && g->phraseRow >= 0 && g->phraseRow < kPhraseRows ? g->phraseRow : 0;
}

}  // namespace battle
