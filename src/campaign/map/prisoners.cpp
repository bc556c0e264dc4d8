// The prisoners of a kingdom the player has destroyed: one question a
// prisoner, from the last member slot down, each answer ending in a page
// that brings the next.
#include <cstdio>
#include <string>

#include "campaign/computer/computer_rules.h"
#include "campaign/map/map_scene.h"
#include "campaign/map/war_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/kingdom_rolls.h"

namespace campaign {
namespace {

// The phrase is in the manner of general g; a number without a general falls back to row 0.
const char* PhraseOf(const World& world, int table, int entry, int g) {
  const General* general = FindGeneral(world, g);
  return AdvisorPhrase(table, entry, general ? general->phraseRow : 0);
}

// The list may hold at most kButtonLimit pairs, since the arrays are filled without a check. The
// first button starts out highlighted.
void SetButtons(ButtonPanel& buttons, std::initializer_list<std::pair<const char*, int>> list) {
  buttons.ButtonCount = 0;
  for (const auto& [text, code] : list) {
    buttons.ButtonTexts[buttons.ButtonCount] = text;
    buttons.ButtonCodes[buttons.ButtonCount] = code;
    ++buttons.ButtonCount;
  }
  buttons.HoverButton = 0;
}

}  // namespace

// Carries on with the kingdom that the first KingdomDestroyed call stored.
void MapScene::NextPrisoner() { KingdomDestroyed(Commands.PrisonerKingdom, false); }

// With first set, it marks the kingdom, remembers it and announces the fall in two pages. Later
// calls take one prisoner each and put up his buttons, until none is left.
void MapScene::KingdomDestroyed(int k, bool first) {
  char text[160];
  if (first) {
    MarkKingdomDestroyed(world_, k);
    Commands.PrisonerKingdom = k;
    Pages.Clear();
    std::snprintf(text, sizeof text, "%s(은)는 멸망%s", KingdomName(world_, k).c_str(),
                  PhraseOf(world_, kAdvisorPolitics, 19, AdvisorGeneral));
    Pages.Set(0, AdvisorGeneral, MessageText::Text(text));
    std::snprintf(text, sizeof text, "포로처분%s", PhraseOf(world_, kAdvisorPolitics, 17, AdvisorGeneral));
    Pages.Set(1, AdvisorGeneral, MessageText::Text(text));
    Pages.PageCount = 2;
    // An answer code serves as the continuation, just as after a real answer, so the announcement
    // leads into the first question by the same path.
    Pages.ContinuationCode = kAnswerRelease;
    StartMessages(0);
    return;
  }
  const int g = TakePrisoner(world_, k);
  // A negative number means that no prisoner remains; the closing page then leaves by a code of
  // its own, 1102.
  if (g < 0) {
    std::snprintf(text, sizeof text, "포로처분을 종료%s", PhraseOf(world_, kAdvisorPolitics, 19, AdvisorGeneral));
    Pages.Clear();
    Pages.Set(0, AdvisorGeneral, MessageText::Text(text));
    Pages.PageCount = 1;
    Pages.ContinuationCode = 1102;
    StartMessages(0);
    return;
  }
  // Stored before the buttons appear, because the answer arrives later in PrisonerDecision with
  // nothing but its code.
  Commands.CurrentPrisoner = g;
  // Persuasion needs a free member slot in the player's kingdom, so that button is offered only
  // when there is room.
  const bool room = MembersHeld(world_, world_.PlayerKingdom) < kMemberSlots;
  if (PrisonerOffers(world_, g)) {
    SetButtons(Buttons, {{"승락", kAnswerAccept}, {"거절", kAnswerRefuse}});
  } else if (room) {
    SetButtons(Buttons, {{"해방", kAnswerRelease}, {"처형", kAnswerExecute}, {"설득", kAnswerPersuade}});
  } else {
    SetButtons(Buttons, {{"해방", kAnswerRelease}, {"처형", kAnswerExecute}});
  }
  HintText = HintFor(AdvisorGeneral, 0);
  SetFace(g);
  MapMode = kMapCommandMenu;
}

int MapScene::PrisonerDecision(int code) {
  const int p = Commands.CurrentPrisoner;
  // Refusing an offer settles nothing yet: the same prisoner stays current, the world is
  // untouched, and the player must choose between release and execution.
  if (code == kAnswerRefuse) {
    SetButtons(Buttons, {{"해방", kAnswerRelease}, {"처형", kAnswerExecute}});
    HintText = HintFor(AdvisorGeneral, 0);
    SetFace(p);
    MapMode = kMapCommandMenu;
    return 1;
  }
  int face = p;
  std::string text;
  // The answer takes effect before the text is chosen; its result matters below for persuasion
  // alone.
  const bool persuaded = ApplyPrisonerAnswer(world_, code, p);
  switch (code) {
    case kAnswerAccept: {
      char line[120];
      std::snprintf(line, sizeof line, "%s가 동료가 되었습니다", GeneralName(world_, p).c_str());
      text = line;
      break;
    }
    case kAnswerExecute: text = PhraseOf(world_, kAdvisorWar, 13, p); break;
    case kAnswerRelease: text = PhraseOf(world_, kAdvisorWar, 14, p); break;
    case kAnswerPersuade:
      if (persuaded) {
        text = PhraseOf(world_, kAdvisorPersonnel, 11, p);
      } else {
        // After a failed persuasion the player's lord speaks in place of the prisoner, with both
        // his face and his own phrase row.
        face = LordOf(world_, world_.PlayerKingdom);
        text = PhraseOf(world_, kAdvisorDiplomacy, 13, face);
      }
      break;
    default: return 0;
  }
  Pages.Clear();
  Pages.Set(0, face, MessageText::Text(text));
  Pages.PageCount = 1;
  // The answer's own code becomes the continuation, to be dispatched once its page has been shown.
  Pages.ContinuationCode = code;
  return StartMessages(0) ? 1 : 0;
}

}  // namespace campaign
