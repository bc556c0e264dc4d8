// The diplomacy months: alliances, independence, persuasion and vassalage,
// and the player's answers to the proposals that reach him.
#include <vector>

#include "campaign/computer/army_helpers.h"
#include "campaign/computer/computer_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/member_slots.h"
#include "campaign/world/queries.h"
#include "engine/random.h"

namespace campaign {
using namespace computer_detail;

namespace {

// Without a general the trait counts as 0, so callers can pass the -1 of an empty office.
int Personality(const World& w, int g) { return g >= 0 ? w.GeneralTable[g].personality : 0; }
bool IsVassal(const World& w, int k) { return w.KingdomTable[k].status == kStatusVassal; }

// The distinct owners of a's border provinces in border-list order. Nobody
// (owner 40) is no neighbour: it has no relation byte to read.
int Neighbours(const World& w, int a, int* out) {
  int borders[kProvinceCount];
  const int n = GetBorderProvinces(w, a, borders);
  bool seen[kKingdomCount] = {};
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const int o = w.ProvinceOwners[borders[i]];
    // The seen flags keep each owner to one entry however many provinces it has on the border, so
    // an array of kKingdomCount is large enough and a draw among the neighbours is not weighted by
    // provinces.
    if (!IsKingdomNumber(o) || o == a || seen[o]) continue;
    seen[o] = true;
    out[count++] = o;
  }
  return count;
}

int PhraseRow(const World& w, int g) { return g >= 0 ? w.GeneralTable[g].phraseRow : 0; }

// Writes both directions at once, because a bond is stored in both kingdoms and the two bytes must
// agree. The kingdoms' status is left to the caller.
void SetPair(World& w, int a, int b, int a_to_b, int b_to_a) {
  w.KingdomTable[a].relations[b] = static_cast<uint8_t>(a_to_b);
  w.KingdomTable[b].relations[a] = static_cast<uint8_t>(b_to_a);
}

void NewsPair(TurnMap& map, int a, int b) {
  map.News().NewsKingdomA = a;
  map.News().NewsKingdomB = b;
}

}  // namespace

// The steps form a chain: alliance, independence, persuasion, vassalage. Each hands on to the next
// when it comes to nothing, and the first one that shows pages ends the turn, so a kingdom brings
// about at most one such event in a diplomacy month.
void ComputerDiplomacyTurn(World& w, TurnMap& map, int a) {
  if (!IsKingdomNumber(a) || w.KingdomTable[a].status == kStatusDestroyed) return;
  if (!ComputerAlliance(w, map, a)) ComputerIndependence(w, map, a);
}

// Returns 1 when pages were shown, either for a concluded alliance or for a proposal to the
// player, and 0 when the turn should go on to independence.
int ComputerAlliance(World& w, TurnMap& map, int a) {
  if (IsVassal(w, a) || CountRelations(w, a) >= 3) return 0;
  int neighbours[kKingdomCount];
  const int n = Neighbours(w, a, neighbours);
  const int power = GetKingdomPower(w, a);
  const int personality = Personality(w, LordOf(w, a));
  int candidates[kKingdomCount];
  int nc = 0;
  for (int i = 0; i < n; ++i) {
    const int k = neighbours[i];
    if (IsVassal(w, k) || w.KingdomTable[a].relations[k] != kRelationNone || CountRelations(w, k) >= 3) continue;
    // The tests stop at the first that holds, so a stronger neighbour costs no draw, while a
    // weaker one costs one or two. With personality 1, draws of 2 and 3 out of 0 to 3 let the
    // neighbour in; otherwise a 0 out of 44 still does. Reordering the tests would shift every
    // later draw.
    if (GetKingdomPower(w, k) > power || personality < engine::Random(4) || engine::Random(44) == 0)
      candidates[nc++] = k;
  }
  if (nc == 0) return 0;
  int envoy = -1;
  for (int s = 0; s < kMemberSlots; ++s) {
    const int g = MemberAt(w, a, s);
    // The best diplomat goes, and on a tie the one in the lower slot.
    if (g >= 0 && (envoy < 0 || w.GeneralTable[g].diplomacy > w.GeneralTable[envoy].diplomacy)) envoy = g;
  }
  const int k = candidates[engine::Random(nc)];
  int willing = Personality(w, LordOf(w, k)) + CountProvinces(w, k);
  // Drawn in a statement of its own so that it comes before the draw it is compared with. For
  // personality 3, 6 provinces and a draw of 4, willing is 13, and a second draw of 14 to 43 ends
  // the attempt.
  willing += engine::Random(11);
  if (willing < engine::Random(44)) return 0;
  // The player is only asked here: no relation changes until ApplyAllianceAnswer, which needs the
  // remembered envoy and proposer.
  if (k == w.PlayerKingdom) {
    map.RememberProposal(envoy, a);
    NewsPair(map, k, a);
    map.ShowPages({TurnPage{envoy, MessageText::Text(AdvisorPhrase(kAdvisorDiplomacy, 17, PhraseRow(w, envoy)))}}, 421);
    return 1;
  }
  const int success = AllianceRoll(w, a, envoy, k);
  // The envoy's growth is told of failure as well as success, so it comes before the early return.
  GrowthOnAlliance(w, envoy, a, k, success);
  if (!success) return 0;
  SetPair(w, a, k, kRelationAlly, kRelationAlly);
  NewsPair(map, k, a);
  map.ShowPages({TurnPage{kMapFace, MessageText::News(2)}}, 1201);
  return 1;
}

void ApplyAllianceAnswer(World& w, TurnMap& map, int code, int envoy, int b) {
  const int player = w.PlayerKingdom;
  if (!IsKingdomNumber(b) || !IsKingdomNumber(player)) return;
  GrowthOnAlliance(w, envoy, b, player, 1);
  // A refusal takes the proposer's turn up at the step after alliance, just as
  // ComputerDiplomacyTurn does when ComputerAlliance returns 0.
  if (code != kAllianceAccept) {
    map.ResumeMonth();
    ComputerIndependence(w, map, b);
    return;
  }
  SetPair(w, b, player, kRelationAlly, kRelationAlly);
  NewsPair(map, player, b);
  map.PlaySound(TurnSound::kSuccess);
  map.ShowPages({TurnPage{kMapFace, MessageText::News(2), TurnPicture::kCommand, 3}}, 1201);
}

void ComputerIndependence(World& w, TurnMap& map, int a) {
  int overlord = -1;
  if (IsVassal(w, a)) {
    for (int k = 0; k < kKingdomCount; ++k) {
      if (k != a && w.KingdomTable[a].relations[k] == kRelationOverlord) {
        overlord = k;
        break;
      }
    }
  }
  // A kingdom that is nobody's vassal goes on to its next step.
  if (overlord < 0) {
    ComputerPersuasion(w, map, a);
    return;
  }
  const int lord = LordOf(w, a);
  const int loyalty = lord >= 0 ? w.GeneralTable[lord].loyalty : 0;
  // The lord's loyalty sets the bar as a share of the overlord's power: with loyalty 10 and an
  // overlord of 200, the vassal needs 200 * 10 / 25 = 80. Multiplying first keeps the whole-number
  // division from losing the share. Only a vassal strong enough draws, and a 0 out of 3 holds it
  // back.
  if (GetKingdomPower(w, a) >= GetKingdomPower(w, overlord) * loyalty / 25 && engine::Random(3) > 0) {
    // Status and both relation bytes change together, since a kingdom that is no vassal may not
    // keep an overlord.
    w.KingdomTable[a].status = kStatusIndependent;
    SetPair(w, a, overlord, kRelationNone, kRelationNone);
    NewsPair(map, a, overlord);
    const bool player = overlord == w.PlayerKingdom;
    map.ShowPages(
        {TurnPage{kMapFace, MessageText::News(3), player ? TurnPicture::kCommand : TurnPicture::kNone, player ? 5 : 0}},
        1211);
    return;
  }
  ComputerPersuasion(w, map, a);
}

void ComputerPersuasion(World& w, TurnMap& map, int a) {
  int slots[kMemberSlots];
  // Preconditions that fail (a full kingdom, a destroyed or own kingdom
  // drawn, an empty slot or the lord drawn) go on to vassalage.
  if (Members(w, a, slots) >= kMemberSlots) {
    ComputerVassalage(w, map, a);
    return;
  }
  // The target is drawn from all kingdoms and all slots, not only from neighbours or filled slots,
  // so many attempts end before any persuasion is rolled.
  const int r = engine::Random(kKingdomCount);
  if (r == a || w.KingdomTable[r].status == kStatusDestroyed) {
    ComputerVassalage(w, map, a);
    return;
  }
  const int slot = engine::Random(kMemberSlots);
  const int c = MemberAt(w, r, slot);
  Kingdom& kr = w.KingdomTable[r];
  if (c < 0 || slot == kr.lordSlot) {
    ComputerVassalage(w, map, a);
    return;
  }
  const int envoy = RandomSlotEnvoy(w, a);
  if (!PersuadeRoll(w, a, envoy, r, c)) {
    GrowthOnPersuasion(w, envoy, a, c, r, 0);
    ComputerVassalage(w, map, a);
    return;
  }
  GrowthOnPersuasion(w, envoy, a, c, r, 1);
  // FirstEmptySlot cannot give -1 here, because a full kingdom was turned away at the top. The new
  // slot, the general's kingdom and the removal from the old slot belong together; leaving one out
  // would seat the general twice or under the wrong kingdom.
  w.KingdomTable[a].members[FirstEmptySlot(w, a)] = static_cast<int16_t>(c);
  w.GeneralTable[c].kingdom = static_cast<int16_t>(a);
  RemoveMember(w, r, slot);
  map.News().NewsGeneral = c;
  map.News().NewsKingdomB = a;
  const bool player = r == w.PlayerKingdom;
  map.ShowPages({TurnPage{c, MessageText::News(13), player ? TurnPicture::kEvent : TurnPicture::kNone, player ? 1 : 0}},
                1222);
}

void ComputerVassalage(World& w, TurnMap& map, int a) {
  if (IsVassal(w, a) || CountRelations(w, a) >= 3) return;
  int neighbours[kKingdomCount];
  const int n = Neighbours(w, a, neighbours);
  const int power = GetKingdomPower(w, a);
  int candidates[kKingdomCount];
  int nc = 0;
  for (int i = 0; i < n; ++i) {
    const int k = neighbours[i];
    // The division drops the remainder: with power 104 the limit is 20, and a neighbour needs 19
    // or less.
    if (!IsVassal(w, k) && CountRelations(w, k) < 3 && GetKingdomPower(w, k) < power / 5) candidates[nc++] = k;
  }
  if (nc == 0) return;
  const int t = candidates[engine::Random(nc)];
  const int envoy = RandomSlotEnvoy(w, a);
  if (w.KingdomTable[t].status != kStatusIndependent) return;
  // As with an alliance, the player's kingdom is only asked, and ApplyVassalageAnswer does the
  // rest.
  if (t == w.PlayerKingdom) {
    map.RememberProposal(envoy, a);
    NewsPair(map, t, a);
    map.ShowPages({TurnPage{envoy, MessageText::Text(AdvisorPhrase(kAdvisorDiplomacy, 18, PhraseRow(w, envoy)))}}, 422);
    return;
  }
  if (!VassalRoll(w, a, envoy, t)) {
    GrowthOnVassalage(w, envoy, a, t, 0);
    return;
  }
  w.KingdomTable[t].status = kStatusVassal;
  SetPair(w, t, a, kRelationOverlord, kRelationVassal);
  GrowthOnVassalage(w, envoy, a, t, 1);
  NewsPair(map, t, a);
  map.ShowPages({TurnPage{kMapFace, MessageText::News(1)}}, 1221);
}

void ApplyVassalageAnswer(World& w, TurnMap& map, int code, int envoy, int b) {
  const int player = w.PlayerKingdom;
  if (!IsKingdomNumber(b) || !IsKingdomNumber(player)) return;
  // Anything but the accepting code counts as a refusal. Vassalage is the last step of the chain,
  // so the month simply goes on.
  if (code != kVassalAccept) {
    GrowthOnVassalage(w, envoy, b, player, 0);
    map.ResumeMonth();
    return;
  }
  // A player who is already a vassal is first released from the old overlord, found by the bytes
  // that name the player a vassal; otherwise two overlords would remain.
  if (w.KingdomTable[player].status == kStatusVassal) {
    for (int k = 0; k < kKingdomCount; ++k) {
      if (k != player && w.KingdomTable[k].status != kStatusDestroyed &&
          w.KingdomTable[k].relations[player] == kRelationVassal)
        SetPair(w, k, player, kRelationNone, kRelationNone);
    }
  }
  w.KingdomTable[player].status = kStatusVassal;
  SetPair(w, player, b, kRelationOverlord, kRelationVassal);
  GrowthOnVassalage(w, envoy, b, player, 1);
  NewsPair(map, player, b);
  map.PlaySound(TurnSound::kFailure);
  map.ShowPages({TurnPage{kMapFace, MessageText::News(1), TurnPicture::kCommand, 4}}, 1221);
}

void ComputerTurn(World& w, TurnMap& map, int k) {
  switch (w.CurrentMonth) {
    case 0: ComputerLevyTurn(w, map, k); break;
    case 1:
    case 7: ComputerPersonnelTurn(w, map, k); break;
    case 3:
    case 6:
    case 9: ComputerDiplomacyTurn(w, map, k); break;
    case 4:
    case 11: ComputerPoliticsTurn(w, k); break;
    // Of the months 0 to 11 this leaves 2, 5, 8 and 10.
    default: ComputerWarTurn(w, map, k); break;
  }
}

}  // namespace campaign
