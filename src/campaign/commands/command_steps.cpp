/*
 * Small building blocks that the command code strings together on a MapScene. A command typically
 * sets a hint, a face and a button panel and redraws, or queues pages and starts them with the
 * code that the scene continues with. The scene holds all the state; the helpers keep none of
 * their own.
 */
#include "campaign/commands/command_steps.h"

#include <cstdarg>
#include <cstdio>

#include "campaign/texts/world_texts.h"
#include "campaign/windows/general_select_window.h"
#include "engine/display/display.h"
#include "engine/picture/pictures.h"
#include "engine/sound/sound_slots.h"

namespace campaign::command_steps {

void Redraw(MapScene& s) {
  s.UpdateMapScreen();
  s.DrawMessageWindow();
  s.DrawAnswerChoices();
  engine::Present();
}

void SetPanel(MapScene& s, std::initializer_list<std::pair<const char*, int>> buttons) {
  s.Buttons = ButtonPanel{};
  for (const auto& [text, code] : buttons) {
    // Buttons beyond the panel's limit are dropped. Nothing is drawn here, so the caller still has
    // to call Redraw.
    if (s.Buttons.ButtonCount >= kButtonLimit) break;
    s.Buttons.ButtonTexts[s.Buttons.ButtonCount] = text;
    s.Buttons.ButtonCodes[s.Buttons.ButtonCount] = code;
    ++s.Buttons.ButtonCount;
  }
  s.PageTimerOn = 0;
}

void Ask(MapScene& s, const std::string& hint, int face) {
  // Takes the old buttons away so that they do not stay beside the new question.
  s.Buttons.ButtonCount = 0;
  s.HintText = MessageText::Text(hint);
  s.SetFace(face);
  Redraw(s);
}

void Page(MapScene& s, int i, int face, const std::string& text, MapPicture picture) {
  // Page 0 empties the queue, so it must be queued first; queued later, it would wipe the pages
  // already set.
  if (i == 0) s.Pages.Clear();
  s.Pages.Set(i, face, MessageText::Text(text), std::move(picture));
}

void StartPages(MapScene& s, int count, int continuation) {
  s.Pages.PageCount = count;
  s.Pages.ContinuationCode = continuation;
  s.StartMessages(0);
}

void OnePage(MapScene& s, int face, const std::string& text, int continuation, MapPicture picture) {
  Page(s, 0, face, text, std::move(picture));
  StartPages(s, 1, continuation);
}

MapPicture CommandPicture(int number) { return MapPicture(engine::LoadCommandPicture(number)); }

void PlaySound(int slot) {
  // A negative slot means no sound.
  if (slot >= 0) engine::SoundPlay(slot, 0);
}

std::string Phrase(const World& w, int table, int entry, int g) {
  const General* general = FindGeneral(w, g);
  return AdvisorPhrase(table, entry, general ? general->phraseRow : 0);
}

std::string NameOf(const World& w, int g) {
  const General* general = FindGeneral(w, g);
  return general ? general->name : "";
}

std::string Printf(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  // Output is cut at 255 bytes plus the terminator, so long phrases lose their end.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

int ChooseMember(MapScene& s, int k, const int* enabled) {
  GeneralSelectWindow list(s.world());
  list.Kingdom = k;
  if (!list.OpenGeneralSelect(1, 0, 0)) {
    list.Destroy();
    return -2;
  }
  if (enabled) {
    // The caller's array must hold at least kCardCount flags; the redraw then shows them on the
    // open window.
    for (int i = 0; i < kCardCount; ++i) list.Enabled[i] = enabled[i];
    list.Redraw();
  }
  int slot = -1;
  while (list.RunModal() == 1) {
    const int chosen = list.Chosen;
    const int g = chosen >= 0 && chosen < kCardCount ? list.GeneralIds[chosen] : -1;
    // Picking a card without a general runs the window again instead of ending the choice, so a
    // slot of 0 or more always stands for a general 0..219.
    if (g >= 0 && g <= 219) {
      slot = chosen;
      break;
    }
  }
  list.Destroy();
  return slot;
}

}  // namespace campaign::command_steps
