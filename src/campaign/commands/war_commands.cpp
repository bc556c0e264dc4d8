// The war month's two commands: plunder sends one general to rob a
// neighbour, attack picks a neighbouring province and, after the question,
// starts the war for it or takes it at once when nobody holds it.
#include <cstdio>
#include <string>

#include "campaign/map/map_media.h"
#include "campaign/commands/command_steps.h"
#include "campaign/map/map_scene.h"
#include "campaign/map/selection_rules.h"
#include "campaign/map/war_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/sound/sound_slots.h"

namespace campaign {
namespace {

namespace mm = map_media;

// Falls back to phrase row 0 when the general is not found.
const char* WarPhrase(const World& world, int g, int entry) {
  const General* general = FindGeneral(world, g);
  return AdvisorPhrase(kAdvisorWar, entry, general ? general->phraseRow : 0);
}

// The player's own entry about the target, not the target's about him. An ownerless or invalid
// target counts as no relation.
int RelationTowards(const World& world, int target) {
  const Kingdom* player = FindKingdom(world, world.PlayerKingdom);
  return player && IsKingdomNumber(target) ? player->relations[target] : kRelationNone;
}

void AskTwo(ButtonPanel& buttons, const char* yes, int yes_code, const char* no, int no_code) {
  buttons.ButtonCount = 2;
  buttons.ButtonTexts[0] = yes;
  buttons.ButtonCodes[0] = yes_code;
  buttons.ButtonTexts[1] = no;
  buttons.ButtonCodes[1] = no_code;
  // The first button starts out highlighted.
  buttons.HoverButton = 0;
}

}  // namespace

bool MapScene::IsAttackTarget(int p) const { return IsAttackTargetIn(world_, Commands, p); }

// GetBorderProvinces receives a bare pointer without a length, so CandidateProvinces needs room
// for as many provinces as it can report.
void MapScene::FillCandidates() {
  Commands.CandidateCount = GetBorderProvinces(world_, world_.PlayerKingdom, Commands.CandidateProvinces.data());
}

// Needs FillCandidates first. With no candidates the selection stays as it was, which is why the
// commands reset it to -1 before calling this.
void MapScene::PreselectFirstCandidate() {
  if (Commands.CandidateCount <= 0) return;
  Selection.SelectedProvince = Commands.CandidateProvinces[0];
  Selection.SelectedOwner = world_.ProvinceOwners[Selection.SelectedProvince];
}

int MapScene::CommandPlunder() {
  Commands.ReselectFlag = 0;
  FillCandidates();
  command_steps::Ask(*this, "누가 약탈을 할까요?", -1);
  int enabled[kMemberSlots];
  // ActedFlags marks generals who are already used, while ChooseMember wants those who may be
  // chosen, hence the inversion.
  for (int i = 0; i < kMemberSlots; ++i) enabled[i] = !Commands.ActedFlags[i];
  const int slot = command_steps::ChooseMember(*this, world_.PlayerKingdom, enabled);
  if (slot == -2) {
    ReturnToMenu();
    return 0;
  }
  if (slot < 0) {
    ReturnToMenu();
    return 1;
  }
  const int g = world_.KingdomTable[world_.PlayerKingdom].members[slot];
  Selection.SelectedProvince = Selection.SelectedOwner = -1;
  // The number identifies the general for the roll, face and growth; the slot is what
  // ConfirmPlunder needs to mark him as used.
  Commands.ActingGeneral = g;
  Commands.ActingSlot = slot;
  PreselectFirstCandidate();
  BeginMapSelect(kSelectProvinceKind, 212);
  return 1;
}

int MapScene::ChoosePlunderTarget() {
  // Plunder needs a kingdom to rob, so an ownerless province is turned down here without a
  // message.
  if (!IsKingdomNumber(Selection.SelectedOwner) || !IsProvinceNumber(Selection.SelectedProvince)) return 0;
  if (!IsAttackTarget(Selection.SelectedProvince)) {
    SelectionRefusal = "약탈은 불가능합니다";
    return 0;
  }
  // Stored separately from the selection, because ConfirmPlunder reads the target from Commands.
  Commands.TargetKingdom = Selection.SelectedOwner;
  SetFace(Commands.ActingGeneral);
  HintText = MessageText::Text(
      WarPhrase(world_, Commands.ActingGeneral, RelationTowards(world_, Commands.TargetKingdom) != 0 ? 5 : 6));
  AskTwo(Buttons, "실행", 611, "취소", 612);
  MapMode = kMapCommandMenu;
  return 1;
}

int MapScene::ConfirmPlunder(int code) {
  // Cancelling happens before the general is marked, so he can still be chosen this month.
  if (code == 612) {
    EnterCommandMode(0);
    return 1;
  }
  const int g = Commands.ActingGeneral, player = world_.PlayerKingdom, target = Commands.TargetKingdom;
  // Set before the roll: a failed raid uses up the general just as a successful one does.
  if (Commands.ActingSlot >= 0 && Commands.ActingSlot < kMemberSlots) Commands.ActedFlags[Commands.ActingSlot] = 1;
  int good = 0, amount = 0;
  Pages.Clear();
  Pages.ContinuationCode = 611;
  if (PlunderRoll(world_, g, player, target, &good, &amount)) {
    // The report uses the amount the transfer returns, not the amount rolled.
    const int taken = PlunderTransfer(world_, player, target, good, amount);
    MapPicture picture = engine::LoadCommandPicture(7);
    Pages.Set(0, g, MessageText::Text(WarPhrase(world_, g, 7)), picture);
    char text[160];
    std::snprintf(text, sizeof text, "%s에게\n%d %s약탈했습니다", KingdomName(world_, target).c_str(), taken,
                  GoodsNames[good >= 0 && good < kGoodCount ? good : 0]);
    Pages.Set(1, g, MessageText::Text(text), picture);
    Pages.PageCount = 2;
    engine::SoundPlay(Sounds.SuccessSoundSlot, 0);
    GrowthOnPlunder(world_, g, player, target, 1);
  } else {
    Pages.Set(0, g, MessageText::Text(WarPhrase(world_, g, 8)));
    Pages.PageCount = 1;
    engine::SoundPlay(Sounds.FailureSoundSlot, 0);
    // Failure also goes through the growth rule, with 0 in place of 1, and then costs morale
    // through a separate call.
    GrowthOnPlunder(world_, g, player, target, 0);
    PlunderFailureMorale(world_, g);
  }
  StartMessages(0);
  return 1;
}

int MapScene::CommandAttack() {
  // A second attack in the month ends in a single page, before any candidates or selection are
  // touched.
  if (Commands.AttackedThisMonth == 1) {
    const General* speaker = FindGeneral(world_, FaceGeneral);
    char text[120];
    std::snprintf(text, sizeof text, "공격은 월 한번뿐%s",
                  AdvisorPhrase(kAdvisorPolitics, 17, speaker ? speaker->phraseRow : 0));
    Pages.Clear();
    Pages.Set(0, FaceGeneral, MessageText::Text(text));
    Pages.PageCount = 1;
    Pages.ContinuationCode = 211;
    StartMessages(0);
    return 1;
  }
  // The old words and face are cleared before the redraw, so they do not stay on screen during the
  // map selection.
  HintText = MessageText{};
  SetFace(-1);
  UpdateMapScreen();
  DrawMessageWindow();
  Commands.ReselectFlag = 0;
  FillCandidates();
  Selection.SelectedProvince = Selection.SelectedOwner = -1;
  // Targets from an earlier attempt are dropped; ChooseAttackTarget sets them again once a
  // province is accepted.
  Commands.TargetKingdom = Commands.TargetProvince = -1;
  PreselectFirstCandidate();
  BeginMapSelect(kSelectProvinceKind, 211);
  return 1;
}

// ClassifyAttack decides the outcome: refuse, announce an ownerless province, let the advisor
// object, or ask for confirmation. Only the last case stores a target and shows the buttons.
int MapScene::ChooseAttackTarget() {
  const int p = Selection.SelectedProvince;
  if (!IsProvinceNumber(p)) return 0;
  const int owner = world_.ProvinceOwners[p];
  // The owner is taken afresh from the province table, so the selection's two fields agree.
  Selection.SelectedOwner = owner;
  const AttackKind kind = ClassifyAttack(world_, Commands, p);
  switch (kind) {
    case AttackKind::kRefused: return 0;
    // Unlike kRefused, this case leaves a message explaining the refusal.
    case AttackKind::kNotCandidate:
      SelectionRefusal = "전투는 불가능합니다";
      Commands.ReselectFlag = 0;
      return 0;
    case AttackKind::kOwnerless: {
      // Taking an empty province counts as the month's attack, although no question is asked and
      // no treaty is broken.
      Commands.AttackedThisMonth = 1;
      char text[120];
      std::snprintf(text, sizeof text, "%s(은)는, \n우리의 지배국이 됩니다", ProvinceName(world_, p).c_str());
      Pages.Clear();
      Pages.Set(0, LordsPeopleFace(world_), MessageText::Text(text));
      Pages.PageCount = 1;
      // Nothing changes owner here; the page only announces it and goes on under code 1003.
      Pages.ContinuationCode = 1003;
      StartMessages(0);
      return 1;
    }
    case AttackKind::kOverlord:
      Pages.Clear();
      Pages.Set(0, AdvisorGeneral, MessageText::Text(WarPhrase(world_, AdvisorGeneral, AttackPhrase(kind))));
      Pages.PageCount = 1;
      Pages.ContinuationCode = 211;
      // Set only for this objection; the not-a-candidate case and both commands reset it to 0.
      Commands.ReselectFlag = 1;
      StartMessages(0);
      return 1;
    // The remaining kinds share the question below and differ only in the advisor's phrase.
    default: break;
  }
  SetFace(AdvisorGeneral);
  Commands.TargetKingdom = owner;
  Commands.TargetProvince = p;
  HintText = MessageText::Text(WarPhrase(world_, AdvisorGeneral, AttackPhrase(kind)));
  PageTimerOn = 0;
  AskTwo(Buttons, "실행", 613, "취소", 614);
  MapMode = kMapCommandMenu;
  return 1;
}

int MapScene::ConfirmAttack(int code) {
  // Cancelling leads back to choosing a province, not to the menu as with plunder. The candidates
  // found by CommandAttack are still in place, so they are not collected again.
  if (code == 614) {
    Selection.SelectedProvince = Selection.SelectedOwner = -1;
    Commands.TargetKingdom = Commands.TargetProvince = -1;
    BeginMapSelect(kSelectProvinceKind, 211);
    return 1;
  }
  // The treaty is broken only after confirmation; asking the question leaves relations alone.
  BreakTreaty(world_, world_.PlayerKingdom, Commands.TargetKingdom);
  // Opened on the first attack and kept in the slot for later ones. A slot that is still negative
  // is tried again next time.
  if (Sounds.AttackSoundSlot < 0)
    Sounds.AttackSoundSlot = engine::SoundOpen(engine::Media().Data1Sound + mm::kAttackSound);
  const int lord = LordOf(world_, world_.PlayerKingdom);
  Pages.Clear();
  Pages.Set(0, lord, MessageText::Text(WarPhrase(world_, lord, 12)), engine::LoadCommandPicture(6),
            Sounds.AttackSoundSlot);
  Pages.PageCount = 1;
  Pages.ContinuationCode = 613;
  StartMessages(0);
  return 1;
}

}  // namespace campaign
