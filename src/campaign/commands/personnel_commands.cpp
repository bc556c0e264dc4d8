// The personnel months' commands: posts, dismissal, duty swaps between the
// front line and the standby, and the search for free generals.
#include <algorithm>

#include "campaign/commands/command_steps.h"
#include "campaign/commands/personnel_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/duty_swap_window.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/windows/role_window.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"

namespace campaign {
namespace {

using namespace command_steps;

bool HoldsMember(int g) { return g >= 0 && g <= 219; }

}  // namespace

// Returns 0 only when the list cannot be opened, leaving the way back to the caller. After a
// cancel it returns to the menu itself and gives 1.
int MapScene::CommandPosts() {
  Ask(*this, "누구의 직책을 변경할까요?", -1);
  GeneralSelectWindow list(world_);
  list.Kingdom = world_.PlayerKingdom;
  if (!list.OpenGeneralSelect(1, 0, 0)) {
    list.Destroy();
    return 0;
  }
  while (list.RunModal() == 1) {
    const int slot = list.Chosen;
    const int g = slot >= 0 && slot < kMemberSlots ? list.GeneralIds[slot] : -1;
    // A card without a general just runs the list again.
    if (!HoldsMember(g)) continue;
    HintText = MessageText::Text("직책을 정해주십시오");
    Redraw(*this);
    RoleWindow role(world_);
    role.Slot = slot;
    role.Kingdom = world_.PlayerKingdom;
    role.General = g;
    const int chosen = role.OpenRoleSelect() ? role.RunModal() : 0;
    role.Destroy();
    // Cancelling the role window, or a role that ApplyPost turns down, leads back to the list, so
    // another general can be picked.
    if (chosen == 1 && role.Result != RoleWindow::kStop && ApplyPost(g, role.Result)) {
      list.Destroy();
      return 1;
    }
  }
  list.Destroy();
  ReturnToMenu();
  return 1;
}

// True means that a page or a question has taken over the screen; false means nothing was done and
// the caller decides how to go on.
bool MapScene::ApplyPost(int a, int role) {
  const int k = world_.PlayerKingdom;
  const int i = SlotOf(world_, k, a);
  if (i < 0) return false;
  // Clears the mark of the duty swap menu, so a swap chosen through the role window does not use
  // up a personnel move.
  Commands.PersonnelFlag = 0;
  std::string text;
  switch (role) {
    case RoleWindow::kStrategist:
    case RoleWindow::kDomestic:
    case RoleWindow::kDiplomat: {
      const int post = role - RoleWindow::kStrategist;
      // An occupied post is not overwritten: the player is asked first, and AnswerDismissal calls
      // this method again once it is empty.
      if (PostHolder(world_, k, post) >= 0) {
        AskDismissal(post, a);
        return true;
      }
      AppointToPost(world_, k, i, post);
      // The three posts have neighbouring phrases: post 2 takes entry 6.
      text = Phrase(world_, kAdvisorPersonnel, 4 + post, a);
      GrowthOnAppointment(world_, a, k, post, 1);
      if (post == kPostKindStrategist) AdvisorGeneral = a;
      break;
    }
    case RoleWindow::kOtherHalf: return DutySwap(a, i);
    case RoleWindow::kDismiss:
      DismissMember(world_, k, i);
      text = Phrase(world_, kAdvisorPersonnel, 8, a);
      GrowthOnAppointment(world_, a, k, kAppointNone, -1);
      break;
    default: return false;
  }
  OnePage(*this, a, text, 311);
  return true;
}

void MapScene::AskDismissal(int post, int a) {
  const int holder = PostHolder(world_, world_.PlayerKingdom, post);
  SetPanel(*this, {{"실행", 311}, {"취소", 312}});
  HintText = MessageText::Text(Printf("현역 %s(은)는 해임됩니다!\n어떻게할까요?", NameOf(world_, holder).c_str()));
  SetFace(holder);
  // Post 1 is stored as 102. AnswerDismissal takes the 101 off for the post and passes the stored
  // number on as the role, so it must agree with RoleWindow's numbering.
  Commands.PendingPost = 101 + post;
  Commands.PersonnelGeneral = a;
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

void MapScene::AnswerDismissal(int code) {
  SetFace(-1);
  const int pending = Commands.PendingPost;
  if (code != 311 || pending < 101 || pending > 103) {
    ReturnToMenu();
    return;
  }
  const int k = world_.PlayerKingdom, post = pending - 101;
  // The holder's growth has to come before the post is emptied, since PostHolder finds him through
  // that field.
  GrowthOnAppointment(world_, PostHolder(world_, k, post), k, post, -1);
  *PostSlotField(world_.KingdomTable[k], post) = kNoSlot;
  // With the post now free, this call appoints the waiting general instead of asking again.
  if (!ApplyPost(Commands.PersonnelGeneral, pending)) ReturnToMenu();
}

bool MapScene::DutySwap(int a, int i) {
  const int k = world_.PlayerKingdom;
  // The general must really stand in slot i; otherwise the swap would move somebody else.
  if (i < 0 || i >= kMemberSlots || !HoldsMember(a) || world_.KingdomTable[k].members[i] != a) return false;
  // Swaps from the duty menu are limited by PersonnelMovesLeft and open with a question; swaps
  // from the role window have neither.
  const bool from_menu = Commands.PersonnelFlag == 1;
  if (from_menu && world_.PersonnelMovesLeft <= 0) return false;
  if (from_menu)
    Ask(*this, Printf("누구와 교대할까요? 다음인사까지, 이제%d회 가능합니다", world_.PersonnelMovesLeft), -1);
  DutySwapWindow swap(world_);
  const int chosen = swap.OpenDutySwap(k, i) ? swap.RunModal() : 0;
  swap.Destroy();
  if (chosen != 1) return false;
  // These flags belong to the player's commands, and DiplomacyAllowed goes by member slot, so they
  // are handed along when a general changes slots.
  const MemberFlags flags{&Commands.DiplomacyAllowed, &Commands.PoliticsAllowed, &Commands.ActedFlags};
  int j = -1;
  if (swap.Result == DutySwapWindow::kMoveAlone) {
    j = MoveToOtherHalf(world_, k, i, flags);
  } else {
    // Any other result is kFirstListed plus a position in the list: kFirstListed + 2 means the
    // slot in ListedSlots[2].
    const int listed = swap.Result - DutySwapWindow::kFirstListed;
    if (listed < 0 || listed >= swap.ListedCount) return false;
    j = swap.ListedSlots[listed];
    if (j < 0 || j >= kMemberSlots || !HoldsMember(world_.KingdomTable[k].members[j])) return false;
    ExchangeMembers(world_, k, i, j, {flags.diplomacy, flags.politics, flags.acted});
  }
  if (j < 0) return false;
  // The new slot picks the phrase: slot 6 takes entry 7, slot 3 takes entry 13.
  OnePage(*this, a, Phrase(world_, kAdvisorPersonnel, j >= 5 ? 7 : 13, a), 103);
  // Counted down only here, so a cancelled or failed swap costs no move.
  if (from_menu) --world_.PersonnelMovesLeft;
  return true;
}

void MapScene::PersonnelFollowUp() {
  MapMode = kMapCommandMenu;
  // The flag tells which command was running, so the player returns to the same one.
  if (Commands.PersonnelFlag) DutySwapMenu();
  else if (!CommandPosts()) ReturnToMenu();
}

int MapScene::CommandSearch() {
  const int k = world_.PlayerKingdom;
  if (Commands.SearchedThisMonth == 1) {
    OnePage(*this, FaceGeneral,
            Printf("탐색은 월 한번뿐%s", Phrase(world_, kAdvisorPolitics, 17, FaceGeneral).c_str()), 242);
    return 1;
  }
  const int16_t* members = world_.KingdomTable[k].members;
  // With a general in each slot there is no room for a find, so the search is stopped before it
  // uses up the month's attempt.
  if (std::all_of(members, members + kMemberSlots, [](int g) { return g >= 0 && g <= 239; })) {
    OnePage(*this, AdvisorGeneral,
            Printf("군주를 포함, 장수는 10명까지 %s", Phrase(world_, kAdvisorPolitics, 17, AdvisorGeneral).c_str()), 242);
    return 1;
  }
  Ask(*this, "누가 탐색을 할까요?", -1);
  const int slot = ChooseMember(*this, k, nullptr);
  // As with the envoy, 0 means that the window could not be made; a cancel has been dealt with
  // below.
  if (slot == -2) return 0;
  if (slot < 0) {
    ReturnToMenu();
    return 1;
  }
  ChooseSearcher(world_.KingdomTable[k].members[slot]);
  return 1;
}

void MapScene::ChooseSearcher(int g) {
  Commands.PersonnelGeneral = g;
  Commands.SearcherSlot = SlotOf(world_, world_.PlayerKingdom, g);
  SetFace(g);
  SetPanel(*this, {{"실행", 314}, {"취소", 315}});
  HintText = MessageText::Text(Phrase(world_, kAdvisorPersonnel, 9, g));
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

void MapScene::RunSearch(int code) {
  // Going back to choose another searcher costs nothing, because the month's search is marked as
  // used only further down.
  if (code == 315) {
    Buttons.ButtonCount = 0;
    HintText = MessageText{};
    Redraw(*this);
    if (!CommandSearch()) ReturnToMenu();
    return;
  }
  Commands.SearchedThisMonth = 1;
  const int searcher = Commands.PersonnelGeneral, k = world_.PlayerKingdom;
  const int found = SearchRoll(world_, k, searcher);
  // A find is a number 0..299; anything else is a failed search and leaves FoundGeneral at -1.
  // Both outcomes start their page with the same code 314.
  if (found < 0 || found > 299) {
    Commands.FoundGeneral = -1;
    GrowthOnSearch(world_, searcher, k, 0);
    Page(*this, 0, searcher, Phrase(world_, kAdvisorPersonnel, 12, searcher));
    PlaySound(Sounds.FailureSoundSlot);
  } else {
    Commands.FoundGeneral = found;
    GrowthOnSearch(world_, searcher, k, 1);
    Page(*this, 0, searcher,
         Printf("%s(을)를\n발견%s", NameOf(world_, found).c_str(), Phrase(world_, kAdvisorPolitics, 19, searcher).c_str()),
         CommandPicture(0));
    PlaySound(Sounds.SuccessSoundSlot);
  }
  StartPages(*this, 1, 314);
}

void MapScene::RecruitQuestion() {
  // The find's picture stays on screen while the player decides.
  HeldPicture = Pages.PagePictures[0];
  // The order matters: HeldPicture has to take the picture before the page lets go of it.
  ReleasePagePicture();
  PageTimerOn = 0;
  const int f = Commands.FoundGeneral;
  SetFace(f);
  HintText = MessageText::Text(Printf("%s(을)를\n동료로 만들까요?", NameOf(world_, f).c_str()));
  SetPanel(*this, {{"실행", 316}, {"취소", 317}});
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

void MapScene::AnswerRecruit(int code) {
  // The held picture is dropped for either answer, since the question it went with is over.
  HeldPicture.reset();
  const int f = Commands.FoundGeneral, k = world_.PlayerKingdom;
  if (code == 316) {
    // A slot is looked for again at the moment of joining; without one the find is not taken in
    // and the world stays unchanged.
    const int s = FirstFreeMemberSlot(world_, k);
    if (s < 0) {
      OnePage(*this, f, "장수가 너무 많습니다", 316);
      return;
    }
    world_.KingdomTable[k].members[s] = static_cast<int16_t>(f);
    if (General* g = FindGeneral(world_, f)) g->kingdom = static_cast<int16_t>(k);
    // A find may be numbered up to 299, so the number is checked before it indexes the flags.
    if (IsGeneralNumber(f)) world_.MetFlags[f] = 1;
    OnePage(*this, f, Phrase(world_, kAdvisorPersonnel, 11, f), 316);
    return;
  }
  // After a refusal no record changes; the farewell is shown without a face.
  OnePage(*this, -1, Printf("%s(은)는,\n떠났습니다", NameOf(world_, f).c_str()), 317);
}

}  // namespace campaign
