// The diplomacy months' commands: alliance, persuasion of a lord (vassalage)
// or of a general, and a vassal's independence.
#include "campaign/commands/command_steps.h"
#include "campaign/commands/diplomacy_rules.h"
#include "campaign/commands/personnel_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"

namespace campaign {
namespace {

using namespace command_steps;

constexpr int kSelectKingdom = 1;

std::string Diplomacy(const World& w, int entry, int g) { return Phrase(w, kAdvisorDiplomacy, entry, g); }

// The envoy from the player's army, then a kingdom on the map; 0 when the
// window cannot be made.
int ChooseEnvoy(MapScene& s, bool alliance) {
  World& w = s.world();
  Ask(s, alliance ? "누가 동맹을 맺을까요?" : "누가 설득하러 갈까요?", -1);
  // Persuasion starts with the flag cleared; for an alliance it is left as it is, since
  // ChooseAllianceTarget sets it to 1 after a refusal.
  if (!alliance) s.Commands.DiplomacyReselect = 0;
  const int slot = ChooseMember(s, w.PlayerKingdom, s.Commands.DiplomacyAllowed.data());
  // The two failures differ for the caller: 0 says that no window came up, while a cancelled
  // choice has already returned to the menu and counts as handled.
  if (slot == -2) return 0;
  if (slot < 0) {
    s.ReturnToMenu();
    return 1;
  }
  s.Selection.SelectedProvince = s.Selection.SelectedOwner = -1;
  s.Commands.Envoy = w.KingdomTable[w.PlayerKingdom].members[slot];
  // The slot is kept beside the general's number because SpendEnvoy clears the permission by slot.
  s.Commands.EnvoySlot = slot;
  // Preselects the first kingdom that is neither the player's nor destroyed: kingdom 1 if the
  // player is 0 and 1 still stands. With none left the owner stays -1.
  for (int k = 0; k < kKingdomCount; ++k) {
    if (k != w.PlayerKingdom && w.KingdomTable[k].status != kStatusDestroyed) {
      s.Selection.SelectedOwner = k;
      break;
    }
  }
  s.BeginMapSelect(kSelectKingdom, alliance ? 221 : 222);
  return 1;
}

// Each Confirm method calls this before its roll, so the envoy's permission is used up by a failed
// mission as well. Cancelling does not cost it.
void SpendEnvoy(MapScene& s) {
  const int slot = s.Commands.EnvoySlot;
  if (slot >= 0 && slot < kMemberSlots) s.Commands.DiplomacyAllowed[slot] = 0;
}

}  // namespace

int MapScene::CommandAlliance() {
  // A player with three ties is turned away before choosing an envoy; the advisor speaks because
  // there is no envoy yet.
  if (CountRelations(world_, world_.PlayerKingdom) > 2) {
    Commands.DiplomacyReselect = 0;
    OnePage(*this, AdvisorGeneral, Diplomacy(world_, 10, AdvisorGeneral), 221);
    return 1;
  }
  return ChooseEnvoy(*this, true);
}

int MapScene::CommandPersuade() { return ChooseEnvoy(*this, false); }

void MapScene::ChooseAllianceTarget() {
  const int k = Selection.SelectedOwner;
  if (!IsKingdomNumber(k) || k == world_.PlayerKingdom) return;
  const int envoy = Commands.Envoy;
  if (world_.KingdomTable[world_.PlayerKingdom].relations[k] == kRelationNone) Commands.EnvoyTarget = k;
  // A nonzero result is the number of the diplomacy phrase the envoy answers with. The page
  // continues with 221, the code this map selection was begun with.
  if (const int refusal = AllianceRefusal(world_, world_.PlayerKingdom, k)) {
    Commands.DiplomacyReselect = 1;
    OnePage(*this, envoy, Diplomacy(world_, refusal, envoy), 221);
    return;
  }
  HintText = MessageText::Text(Diplomacy(world_, 5, envoy));
  SetFace(envoy);
  // Only 411 leads to the roll in ConfirmAlliance; 412, like any other code, goes back to command
  // mode.
  SetPanel(*this, {{"실행", 411}, {"취소", 412}});
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

void MapScene::ConfirmAlliance(int code) {
  if (code != 411) {
    EnterCommandMode(0);
    return;
  }
  SpendEnvoy(*this);
  const int k = world_.PlayerKingdom, envoy = Commands.Envoy, target = Commands.EnvoyTarget;
  if (AllianceRoll(world_, k, envoy, target)) {
    // Growth is worked out before MakeAlliance writes the tie, so it is given the world as it
    // stood at the roll.
    GrowthOnAlliance(world_, envoy, k, target, 1);
    MakeAlliance(world_, k, target);
    Page(*this, 0, envoy, Diplomacy(world_, 8, envoy), CommandPicture(3));
    PlaySound(Sounds.SuccessSoundSlot);
  } else {
    GrowthOnAlliance(world_, envoy, k, target, 0);
    Page(*this, 0, envoy, Diplomacy(world_, 9, envoy));
    PlaySound(Sounds.FailureSoundSlot);
  }
  StartPages(*this, 1, 411);
}

void MapScene::ChoosePersuadeTarget() {
  const int k = Selection.SelectedOwner, player = world_.PlayerKingdom;
  if (!IsKingdomNumber(k) || k == player) return;
  // Remembered for both outcomes, since vassalage and persuasion each read the target again when
  // confirmed.
  Commands.EnvoyTarget = k;
  HintText = MessageText::Text("설득할 장수를 골라주십시오");
  MapMode = kMapCommandMenu;
  Redraw(*this);
  GeneralSelectWindow list(world_);
  list.Kingdom = k;
  // A window that could not open counts as a cancelled one, and both put the map back into kingdom
  // selection.
  const int picked = list.OpenGeneralSelect(1, 0, 0) ? list.RunModal() : 0;
  list.Destroy();
  if (picked != 1) {
    MapMode = kMapSelection;
    return;
  }
  const int s = list.Chosen;
  const int g = s >= 0 && s < kMemberSlots ? list.GeneralIds[s] : -1;
  if (g < 0 || g >= 220) return;
  const int envoy = Commands.Envoy;
  // The choice of person decides the command: the lord's slot asks for the whole kingdom's
  // vassalage, any other slot for that one general.
  if (s == world_.KingdomTable[k].lordSlot) {
    const int refusal = VassalageRefusal(world_, player, k);
    // This value is -1 and no phrase number, so it has to be caught before the general test below,
    // which would look it up as a phrase.
    if (refusal == kRefusedAsVassal) {
      OnePage(*this, -1, "새로운 속국을 만들수 없습니다", 222);
      return;
    }
    if (refusal) {
      OnePage(*this, envoy, Diplomacy(world_, refusal, envoy), 222);
      return;
    }
    HintText = MessageText::Text(Diplomacy(world_, 16, envoy));
    SetFace(envoy);
    SetPanel(*this, {{"실행", 413}, {"취소", 414}});
    MapMode = kMapCommandMenu;
    Redraw(*this);
    return;
  }
  // Checked before asking, because TakeOverMember needs a free slot in the player's army and gives
  // up without one.
  if (FirstFreeMemberSlot(world_, player) < 0) {
    OnePage(*this, AdvisorGeneral,
            Printf("군주를 포함,장수는 10명까지 %s", Phrase(world_, kAdvisorPolitics, 17, AdvisorGeneral).c_str()), 222);
    return;
  }
  // Both are needed later: the roll goes by the general's number, the takeover by his slot in the
  // other kingdom.
  Commands.PersuadeSlot = s;
  Commands.PersuadeGeneral = g;
  HintText = MessageText::Text(Diplomacy(world_, 11, envoy));
  SetFace(envoy);
  SetPanel(*this, {{"실행", 415}, {"취소", 416}});
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

void MapScene::ConfirmVassalage(int code) {
  if (code != 413) {
    EnterCommandMode(0);
    return;
  }
  SpendEnvoy(*this);
  const int player = world_.PlayerKingdom, envoy = Commands.Envoy, k = Commands.EnvoyTarget;
  if (VassalRoll(world_, player, envoy, k)) {
    // Unlike the alliance, the tie is made first and GrowthOnVassalage is given the changed world.
    MakeVassal(world_, player, k);
    GrowthOnVassalage(world_, envoy, player, k, 1);
    Page(*this, 0, envoy, Diplomacy(world_, 12, envoy), CommandPicture(4));
    PlaySound(Sounds.SuccessSoundSlot);
  } else {
    GrowthOnVassalage(world_, envoy, player, k, 0);
    Page(*this, 0, envoy, Diplomacy(world_, 13, envoy));
    PlaySound(Sounds.FailureSoundSlot);
  }
  StartPages(*this, 1, 413);
}

void MapScene::ConfirmPersuasion(int code) {
  if (code != 415) {
    EnterCommandMode(0);
    return;
  }
  SpendEnvoy(*this);
  const int player = world_.PlayerKingdom, envoy = Commands.Envoy, k = Commands.EnvoyTarget;
  const int g = Commands.PersuadeGeneral;
  if (PersuadeRoll(world_, player, envoy, k, g)) {
    // Growth comes before TakeOverMember, so the general is still listed in his old kingdom when
    // it runs.
    GrowthOnPersuasion(world_, envoy, player, g, k, 1);
    TakeOverMember(world_, player, k, Commands.PersuadeSlot);
    if (IsGeneralNumber(g)) world_.MetFlags[g] = 1;
    // Loaded once and handed to both pages: the envoy reports on page 0, then the new member
    // speaks for himself on page 1.
    const MapPicture picture = CommandPicture(4);
    Page(*this, 0, envoy, Diplomacy(world_, 12, envoy), picture);
    Page(*this, 1, g, Phrase(world_, kAdvisorPersonnel, 11, g), picture);
    PlaySound(Sounds.SuccessSoundSlot);
    StartPages(*this, 2, 415);
    return;
  }
  GrowthOnPersuasion(world_, envoy, player, g, k, 0);
  Page(*this, 0, envoy, Diplomacy(world_, 13, envoy));
  PlaySound(Sounds.FailureSoundSlot);
  StartPages(*this, 1, 415);
}

void MapScene::CommandIndependence() {
  // A player without an overlord has nothing to leave, so the command does nothing.
  if (OverlordOf(world_, world_.PlayerKingdom) < 0) return;
  OnePage(*this, AdvisorGeneral, Diplomacy(world_, 19, AdvisorGeneral), 223);
}

void MapScene::IndependenceQuestion() {
  // The overlord is looked up afresh instead of being carried over from the command, and without
  // one the question is dropped.
  const int o = OverlordOf(world_, world_.PlayerKingdom);
  if (o < 0) {
    ReturnToMenu();
    return;
  }
  HintText = MessageText::Text(Printf("%s에서 독립할까요?", world_.KingdomTable[o].name));
  SetPanel(*this, {{"실행", 419}, {"취소", 420}});
  SetFace(AdvisorGeneral);
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

void MapScene::ConfirmIndependence(int code) {
  if (code != 419) {
    ReturnToMenu();
    return;
  }
  // The overlord must be read before MakeIndependent, which wipes the relation OverlordOf searches
  // for; growth needs the number afterwards.
  const int player = world_.PlayerKingdom, o = OverlordOf(world_, player);
  MakeIndependent(world_, player, o);
  GrowthOnIndependence(world_, player, o);
  const int lord = LordOf(world_, player);
  Page(*this, 0, lord, Phrase(world_, kAdvisorPolitics, 12, lord), CommandPicture(5));
  PlaySound(Sounds.SuccessSoundSlot);
  StartPages(*this, 1, 419);
}

}  // namespace campaign
