/*
 * Holds the rules of war that need no screen: who may be attacked, what a broken treaty or a
 * plunder changes, how a war is packed and unpacked, which pages and events follow it, and what
 * becomes of prisoners. The functions keep no state; they work on the world, commands and cycle
 * they are given, and some draw from the engine's random numbers. MakeHandover and MakeOpening
 * serve the way into a war, RestoreFromHandover and OutcomePagesFor the way back. TakePrisoner
 * empties a member slot, and ApplyPrisonerAnswer later settles where that general belongs.
 */
#include "campaign/map/war_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "engine/random.h"

namespace campaign {
namespace {

// Plundered goods above this are lost, not left with the target.
constexpr int kGoodsCap = 999;
constexpr int kPrisonerSlotLimit = 230;

// Decides for the prisoner code whether a member slot is taken: 0 to 229 hold a general, anything
// else counts as free.
bool HoldsGeneral(int slot) { return slot >= 0 && slot < kPrisonerSlotLimit; }

// Looks in the kingdom's own slots, not at the general's kingdom field; Serves does the opposite.
// The two can differ, since TakePrisoner empties a slot and leaves the field as it was.
bool AmongMembers(const World& world, int k, int g) {
  const Kingdom* kingdom = FindKingdom(world, k);
  if (!kingdom) return false;
  return std::find(std::begin(kingdom->members), std::end(kingdom->members), g) != std::end(kingdom->members);
}

bool Serves(const World& world, int g, int k) {
  const General* general = FindGeneral(world, g);
  return general && general->kingdom == k;
}

const LordEventRow* LordRow(const World& world) {
  const int lord = LordOf(world, world.PlayerKingdom);
  // The count comes from a table, so it is kept between 0 and the number of kingdoms before it
  // drives the loop.
  const int count = std::clamp(LordEventTable.count, 0, kKingdomCount);
  for (int i = 0; i < count; ++i)
    if (LordEventTable.rows[i].lord == lord) return &LordEventTable.rows[i];
  return nullptr;
}

// The relation as kingdom a holds it. Each side stores its own entry, so asking with a and b
// swapped may give another answer.
int Relation(const World& world, int a, int b) {
  const Kingdom* k = FindKingdom(world, a);
  return k && IsKingdomNumber(b) ? k->relations[b] : kRelationNone;
}

// The format must take exactly one string; text past 255 bytes is cut off.
std::string Printf(const char* format, const std::string& a) {
  char text[256];
  std::snprintf(text, sizeof text, format, a.c_str());
  return text;
}

BattleUnit EmptyUnit() {
  BattleUnit u{};
  // A zeroed unit would name general 0, who is a real general, so the empty mark has to be set.
  u.general = kEmptyUnit;
  return u;
}

}  // namespace

// An unknown number gives an empty string. The stored name may lack a closing zero, hence the
// bounded length; the two functions below do the same.
std::string GeneralName(const World& world, int g) {
  const General* general = FindGeneral(world, g);
  return general ? std::string(general->name, strnlen(general->name, kNameBytes)) : std::string();
}

std::string KingdomName(const World& world, int k) {
  const Kingdom* kingdom = FindKingdom(world, k);
  return kingdom ? std::string(kingdom->name, strnlen(kingdom->name, kNameBytes)) : std::string();
}

std::string ProvinceName(const World& world, int p) {
  const Province* province = FindProvince(world, p);
  return province ? std::string(province->name, strnlen(province->name, kNameBytes)) : std::string();
}

int LordsPeopleFace(const World& world) {
  const General* lord = FindGeneral(world, LordOf(world, world.PlayerKingdom));
  // Without a lord, race 0 supplies the face.
  return RaceGeneral(lord ? lord->race : 0);
}

bool IsAttackTargetIn(const World& world, const CommandState& commands, int p) {
  if (!IsProvinceNumber(p) || world.ProvinceOwners[p] == world.PlayerKingdom) return false;
  // Only the first CandidateCount entries count, and what lies behind them may be old. The search
  // therefore ends at n, and not finding p also gives begin plus n, not end.
  const int n = std::clamp(commands.CandidateCount, 0, kProvinceCount);
  return std::find(commands.CandidateProvinces.begin(), commands.CandidateProvinces.begin() + n, p) !=
         commands.CandidateProvinces.begin() + n;
}

// Being a candidate comes before any treaty: an ally's province that is not on the list gives
// kNotCandidate, not kAlly. Only a candidate with an owner is sorted by the player's relation to
// that owner.
AttackKind ClassifyAttack(const World& world, const CommandState& commands, int p) {
  if (!IsProvinceNumber(p)) return AttackKind::kRefused;
  const bool candidate = IsAttackTargetIn(world, commands, p);
  const int owner = world.ProvinceOwners[p];
  if (!IsKingdomNumber(owner)) return candidate ? AttackKind::kOwnerless : AttackKind::kNotCandidate;
  if (!candidate) return AttackKind::kNotCandidate;
  switch (Relation(world, world.PlayerKingdom, owner)) {
    case kRelationOverlord: return AttackKind::kOverlord;
    case kRelationAlly: return AttackKind::kAlly;
    case kRelationVassal: return AttackKind::kVassal;
    default: return AttackKind::kOpen;
  }
}

int AttackPhrase(AttackKind kind) {
  switch (kind) {
    case AttackKind::kOverlord: return 11;
    case AttackKind::kAlly: return 10;
    case AttackKind::kVassal: return 4;
    case AttackKind::kOpen: return 16;
    // Refused, ownerless and non-candidate provinces have no phrase.
    default: return -1;
  }
}

// Ends an alliance, or the target's vassalage to the player. With any other relation, including
// the target as overlord, it returns without changing anything, and no growth is applied.
void BreakTreaty(World& world, int player, int target) {
  Kingdom* a = FindKingdom(world, player);
  Kingdom* b = FindKingdom(world, target);
  if (!a || !b || !IsKingdomNumber(player) || !IsKingdomNumber(target)) return;
  // Kept in a local because the entry is overwritten before the vassal test needs it.
  const int relation = a->relations[target];
  if (relation != kRelationAlly && relation != kRelationVassal) return;
  a->relations[target] = b->relations[player] = kRelationNone;
  if (relation == kRelationVassal) b->status = kStatusIndependent;
  GrowthOnBrokenTreaty(world, player, target);
}

int PlunderTransfer(World& world, int player, int target, int good, int amount) {
  Kingdom* a = FindKingdom(world, player);
  Kingdom* b = FindKingdom(world, target);
  if (!a || !b || good < 0 || good >= kGoodCount) return 0;
  // With 50 asked for, 30 in the target's store and 980 in the player's, 30 are taken and the
  // player ends at 999. The result is still 30, what the target lost. A negative amount takes
  // nothing.
  const int taken = std::max(0, std::min<int>(amount, b->goods[good]));
  b->goods[good] = static_cast<int16_t>(b->goods[good] - taken);
  a->goods[good] = static_cast<int16_t>(std::min(kGoodsCap, a->goods[good] + taken));
  return taken;
}

void PlunderFailureMorale(World& world, int g) {
  General* general = FindGeneral(world, g);
  // Only difficulty 1 costs morale; the loss stops at 0.
  if (!general || world.DifficultyFlag != 1) return;
  const int loss = 2 + engine::Random(2);
  general->morale = static_cast<int16_t>(std::max(0, general->morale - loss));
}

// Packs the month's state into the record that goes with the war. On a refusal out is left
// untouched, so callers must look at the result.
bool MakeHandover(int mode, int opponent, int province, const CommandState& commands, const CycleState& cycle,
                  BattleHandover* out) {
  // The limit is the number of records, not of kingdoms, because the final battle's opponents 40
  // and 41 pass through here too.
  if (opponent < 0 || opponent >= kKingdomRecordCount || !IsProvinceNumber(province)) return false;
  BattleHandover h{};
  h.tag = kBattleHandoverTag;
  h.mode = mode;
  h.outcome = kWarUndecided;
  h.roundCounter = 0;
  h.opponentKingdom = opponent;
  h.province = province;
  std::copy(commands.ActedFlags.begin(), commands.ActedFlags.end(), h.actedFlags);
  std::copy(cycle.TurnOrder.begin(), cycle.TurnOrder.end(), h.turnOrder);
  h.turnIndex = cycle.TurnIndex;
  h.cycleStep = cycle.CycleStep;
  h.reserved = 0;
  h.pendingEvent = cycle.PendingEvent;
  *out = h;
  return true;
}

WarOpening MakeOpening(const World& world, int opponent, int province, int leading) {
  WarOpening o{};
  o.opponentKingdom = opponent;
  o.province = province;
  o.playerKingdom = world.PlayerKingdom;
  o.leadingGeneral = IsGeneralNumber(leading) ? leading : kEmptyUnit;
  o.weather = 0;
  o.unitsA = FillBattleArmy(world, world.PlayerKingdom);
  o.unitsB = FillBattleArmy(world, opponent);
  // Only real generals go to war, whatever a save put in the slots.
  for (BattleArmy* army : {&o.unitsA, &o.unitsB})
    for (BattleUnit& u : army->units)
      if (!IsGeneralNumber(u.general)) u = EmptyUnit();
  return o;
}

// The record may come from a save, so its numbers are brought into range as they are copied: a
// turn index of -3 becomes 0, a bad kingdom in the order becomes 0, and the step cannot go past
// kCycleTurns.
void RestoreFromHandover(const BattleHandover& h, CommandState& commands, CycleState& cycle) {
  for (int i = 0; i < kMemberSlots; ++i) commands.ActedFlags[i] = h.actedFlags[i] != 0;
  for (int i = 0; i < kKingdomCount; ++i) cycle.TurnOrder[i] = IsKingdomNumber(h.turnOrder[i]) ? h.turnOrder[i] : 0;
  cycle.TurnIndex = std::clamp(h.turnIndex, 0, kKingdomCount - 1);
  cycle.CycleStep = std::clamp(h.cycleStep, 0, static_cast<int32_t>(kCycleTurns));
}

// The event for owning exactly n provinces. A count that jumps from 4 to 6 misses the one at 5.
int GetEventNumber(const World& world, int n) {
  switch (n) {
    case 2: return 57;
    case 11: return 58;
    case 25: return 59;
    case 35: return 60;
    case 5:
    case 15:
    case 30: {
      const LordEventRow* row = LordRow(world);
      // Counts 5, 15 and 30 use the lord's thresholds 0, 1 and 2, so 15 gives threshold[1].
      return row ? row->threshold[n == 5 ? 0 : n == 15 ? 1 : 2] : -1;
    }
    default: return -1;
  }
}

// Kingdom 0 gets its battle only with general 210 among its members, while 10, 35 and 39 get
// theirs only without general 0. Player 35 without him meets army 41 after event 74. Other cases
// give the empty plan, which CheckFinalBattle takes as no battle.
FinalBattlePlan FinalBattleFor(const World& world) {
  switch (world.PlayerKingdom) {
    case 0:
      if (AmongMembers(world, 0, 210)) return {76, 40};
      break;
    case 10:
      if (!AmongMembers(world, 10, 0)) return {75, 41};
      break;
    case 35:
      if (!AmongMembers(world, 35, 0)) return {74, 41};
      break;
    case 39:
      if (!AmongMembers(world, 39, 0)) return {81, 41};
      break;
    default: break;
  }
  return {};
}

int LordEndingEvent(const World& world) {
  const LordEventRow* row = LordRow(world);
  return row ? row->ending : -1;
}

// For kingdoms 10, 35 and 39 the test on general 0 is the reverse of the one in FinalBattleFor:
// the special story needs him among the members now. Failing that, the lord's ordinary ending is
// used, which may be -1.
int FinalWonEvent(const World& world) {
  const int k = world.PlayerKingdom;
  if (k == 0 && AmongMembers(world, 0, 210)) return 80;
  if (k == 10 && AmongMembers(world, 10, 0)) return 41;
  if (k == 35 && AmongMembers(world, 35, 0)) return 42;
  if (k == 39 && AmongMembers(world, 39, 0)) return 43;
  return LordEndingEvent(world);
}

int FinalLostEvent(const World& world, int opponent) {
  const int k = world.PlayerKingdom;
  if (k == 0 || opponent == 40) return -1;
  // All three generals must serve the player, and they are tested before general 53; with all four
  // present the event is 77.
  if (Serves(world, 1, k) && Serves(world, 2, k) && Serves(world, 3, k)) return 77;
  if (Serves(world, 53, k)) return 78;
  return 79;
}

OutcomePages OutcomePagesFor(const World& world, int outcome, bool defence, int opponent, int province,
                             int advisor) {
  OutcomePages pages;
  const std::string lord = GeneralName(world, LordOf(world, world.PlayerKingdom));
  const General* speaker = FindGeneral(world, advisor);
  // Prepared before the switch because several outcomes share it; without an advisor, phrase row 0
  // is used.
  const std::string regret = Printf("유감%s", AdvisorPhrase(kAdvisorPolitics, 17, speaker ? speaker->phraseRow : 0));
  const char* first = nullptr;
  pages.code = 1001;
  auto advisor_regrets = [&] {
    pages.second_speaker = kAdvisorSpeaks;
    pages.second = regret;
  };
  switch (outcome) {
    case kWarGivenUp:
      first = "%s님! 우리군은 성을 차지못한채\n퇴각하고 말았습니다";
      advisor_regrets();
      break;
    case kWarRepelled:
      if (defence) {
        first = "%s님!\n싸움은 우리군의 승리입니다";
        pages.second_speaker = kLordsPeople;
        pages.second = Printf("%s(은)는 퇴각했습니다", KingdomName(world, opponent));
      } else {
        first = "%s님! 우리군은 성을 차지하지 못한채\n퇴각하고 말았습니다";
        advisor_regrets();
      }
      break;
    case kWarCastleTaken:
      first = "%s님!\n싸움은 우리군의 승리입니다";
      pages.second_speaker = kLordsPeople;
      pages.second = Printf("%s(은)는 \n우리의 지배국이 됩니다", ProvinceName(world, province));
      break;
    case kWarBeaten:
      if (defence) {
        // The only ordinary outcome with a single page, as nobody is set to speak a second.
        first = "%s님!\n적군은 성을 차지못하고 퇴각했습니다";
      } else {
        first = "%s님!\n...유감스럽게도 우리의 패배입니다...";
        advisor_regrets();
      }
      break;
    case kWarCastleFallen:
      first = "%s님! \n...유감스럽게도 우리의 패배입니다...";
      advisor_regrets();
      break;
    case kWarFinalWon:
      first = "%s님! 우리군의 승리입니다!";
      pages.code = 1002;
      break;
    case kWarFinalLost:
      first = "%s님! 우리군은 완전히 패배했습니다";
      pages.code = 1002;
      break;
    // Returned with no pages, which ApplyBattleResult answers by opening the menu.
    default: return OutcomePages{};
  }
  pages.first = Printf(first, lord);
  // The count follows from the second speaker, so a branch that adds a second text must also set
  // who says it.
  pages.count = pages.second_speaker == kNoSpeaker ? 1 : 2;
  return pages;
}

int MembersHeld(const World& world, int k) {
  const Kingdom* kingdom = FindKingdom(world, k);
  if (!kingdom) return 0;
  return static_cast<int>(std::count_if(std::begin(kingdom->members), std::end(kingdom->members), HoldsGeneral));
}

// Takes from the last slot downwards and empties the slot, so repeated calls hand out one general
// after another until -1. His kingdom field is unchanged until ApplyPrisonerAnswer.
int TakePrisoner(World& world, int k) {
  Kingdom* kingdom = FindKingdom(world, k);
  if (!kingdom) return -1;
  for (int slot = kMemberSlots - 1; slot >= 0; --slot) {
    const int g = kingdom->members[slot];
    if (!HoldsGeneral(g)) continue;
    kingdom->members[slot] = kNoGeneral;
    return g;
  }
  return -1;
}

bool PrisonerOffers(const World& world, int g) {
  // With no free slot there is no offer, and no random number is drawn.
  if (MembersHeld(world, world.PlayerKingdom) >= kMemberSlots) return false;
  const General* prisoner = FindGeneral(world, g);
  const General* lord = FindGeneral(world, LordOf(world, world.PlayerKingdom));
  const int r = engine::Random(11);
  // With loyalty 48 and charm 80 this is 240 < 240 + r, so a roll of at least 1 is needed.
  return prisoner && lord && prisoner->loyalty * 5 < lord->charm * 3 + r;
}

// With charm 80, loyalty 60 and rolls of 5 and 10, a is 245 and b is 195, so he gives in. With the
// difficulty flag set, b gains at least another 60 and he refuses. A tie is also a refusal.
bool PersuasionRoll(const World& world, int g) {
  const General* prisoner = FindGeneral(world, g);
  const General* lord = FindGeneral(world, LordOf(world, world.PlayerKingdom));
  const int charm = lord ? lord->charm : 0;
  const int loyalty = prisoner ? prisoner->loyalty : 0;
  const int a = charm * 3 + engine::Random(11);
  int b = loyalty * 3 + engine::Random(20) + 5;
  if (world.DifficultyFlag) b += engine::Random(5) + loyalty;
  return a > b;
}

// Carries out the answer to a prisoner. True means only that persuasion worked; an accepted
// prisoner joins as well, yet the result is false.
bool ApplyPrisonerAnswer(World& world, int code, int g) {
  General* prisoner = FindGeneral(world, g);
  if (!prisoner) return false;
  bool persuaded = false;
  const int player = world.PlayerKingdom;
  auto join = [&] {
    Kingdom* k = FindKingdom(world, player);
    // Without the player's kingdom nothing is written, so the prisoner keeps his old one.
    if (!k) return;
    for (int16_t& slot : k->members) {
      if (!HoldsGeneral(slot)) {
        slot = static_cast<int16_t>(g);
        // Stops at the first free slot; otherwise he would fill every free one.
        break;
      }
    }
    prisoner->kingdom = static_cast<int16_t>(player);
  };
  switch (code) {
    case kAnswerAccept:
      GrowthOnPrisoner(world, player, g, kPrisonerRecruit);
      join();
      break;
    case kAnswerExecute:
      GrowthOnPrisoner(world, player, g, kPrisonerExecute);
      prisoner->kingdom = kKingdomExecuted;
      break;
    case kAnswerRelease:
      GrowthOnPrisoner(world, player, g, kPrisonerRelease);
      prisoner->kingdom = kKingdomFree;
      prisoner->soldiers = 0;
      break;
    case kAnswerPersuade:
      // Growth is applied before the roll, so it counts as a recruitment even when he refuses and
      // goes free.
      GrowthOnPrisoner(world, player, g, kPrisonerRecruit);
      persuaded = PersuasionRoll(world, g);
      if (persuaded) {
        join();
      } else {
        prisoner->kingdom = kKingdomFree;
      }
      // Reached whether he joins or goes free; unlike an accepted prisoner, he brings no soldiers.
      prisoner->soldiers = 0;
      break;
    default: break;
  }
  return persuaded;
}

}  // namespace campaign
