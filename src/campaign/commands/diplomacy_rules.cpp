/*
 * Holds the rules of ties between kingdoms and the changes they make to the world. The refusal
 * functions only read and are asked before an envoy sets out; the Make functions then write both
 * kingdoms' relation bytes, and a vassal's status with them. They do not repeat the refusal
 * checks, so a caller asks first.
 */
#include "campaign/commands/diplomacy_rules.h"

#include "campaign/commands/personnel_rules.h"
#include "campaign/world/member_slots.h"
#include "campaign/world/queries.h"

namespace campaign {
namespace {

bool IsVassal(const World& w, int k) { return w.KingdomTable[k].status == kStatusVassal; }

// Each kingdom stores its own view of the other, so both bytes change together. When 2 becomes the
// vassal of 0, relations[0] of kingdom 2 says overlord and relations[2] of kingdom 0 says vassal.
void Tie(World& w, int a, int b, int a_to_b, int b_to_a) {
  w.KingdomTable[a].relations[b] = static_cast<uint8_t>(a_to_b);
  w.KingdomTable[b].relations[a] = static_cast<uint8_t>(b_to_a);
}

}  // namespace

int AllianceRefusal(const World& w, int player, int k) {
  if (!IsKingdomNumber(player) || !IsKingdomNumber(k)) return 0;
  // The order decides which phrase is heard when several reasons apply: an existing tie comes
  // before a full list, and that before vassalage.
  if (w.KingdomTable[player].relations[k] != kRelationNone) return kPhraseAlreadyTied;
  if (CountRelations(w, k) >= 3) return kPhraseTooManyTies;
  if (IsVassal(w, k)) return kPhraseOthersVassal;
  return 0;
}

int VassalageRefusal(const World& w, int player, int k) {
  if (!IsKingdomNumber(player) || !IsKingdomNumber(k)) return 0;
  if (CountRelations(w, player) >= 3) return kPhraseTooManyVassals;
  if (IsVassal(w, k)) return kPhraseOthersVassal;
  if (CountRelations(w, k) >= 3) return kPhraseTooManyTies;
  // Tested last, so a phrase the envoy can speak wins over this special value.
  if (IsVassal(w, player)) return kRefusedAsVassal;
  return 0;
}

int OverlordOf(const World& w, int k) {
  if (!IsKingdomNumber(k)) return -1;
  for (int o = 0; o < kKingdomCount; ++o)
    if (w.KingdomTable[k].relations[o] == kRelationOverlord) return o;
  return -1;
}

void MakeAlliance(World& w, int a, int b) {
  if (!IsKingdomNumber(a) || !IsKingdomNumber(b)) return;
  Tie(w, a, b, kRelationAlly, kRelationAlly);
}

void MakeVassal(World& w, int player, int k) {
  if (!IsKingdomNumber(player) || !IsKingdomNumber(k)) return;
  // Without this step a former overlord would go on listing k as its vassal.
  if (IsVassal(w, k)) {
    for (int o = 0; o < kKingdomCount; ++o)
      if (w.KingdomTable[o].status != kStatusDestroyed && w.KingdomTable[o].relations[k] == kRelationVassal)
        Tie(w, o, k, kRelationNone, kRelationNone);
  }
  w.KingdomTable[k].status = kStatusVassal;
  Tie(w, k, player, kRelationOverlord, kRelationVassal);
}

void MakeIndependent(World& w, int player, int o) {
  if (!IsKingdomNumber(player) || !IsKingdomNumber(o)) return;
  Tie(w, player, o, kRelationNone, kRelationNone);
  w.KingdomTable[player].status = kStatusIndependent;
}

int TakeOverMember(World& w, int player, int k, int slot) {
  const int to = FirstFreeMemberSlot(w, player);
  // The free slot is found before anyone is removed, so a full army leaves the general where he
  // is.
  if (to < 0 || !IsKingdomNumber(k) || slot < 0 || slot >= kMemberSlots) return -1;
  const int g = RemoveMember(w, k, slot);
  w.KingdomTable[player].members[to] = static_cast<int16_t>(g);
  // The general's own kingdom number has to follow the member lists, or the two would disagree.
  if (General* general = FindGeneral(w, g)) general->kingdom = static_cast<int16_t>(player);
  return to;
}

}  // namespace campaign
