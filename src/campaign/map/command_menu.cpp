// The player's turn: the month's command menu, the advisor's hint for the
// hovered button, the dispatcher from button codes to commands, and the
// right-button menu. Commands that are not built yet go to recorded
// stand-ins and come back to the menu.
#include <algorithm>
#include <array>
#include <cstdio>

#include "campaign/map/command_menu_rules.h"
#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "campaign/save/save_or_load.h"
#include "campaign/windows/command_menu_window.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/windows/general_view_window.h"
#include "campaign/windows/option_window.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/random.h"
#include "engine/shell/main_loop.h"
#include "engine/sound/sound_slots.h"

namespace campaign {
namespace {

namespace mm = map_media;

using CommandHandler = int (*)(MapScene& scene, int code);

// A row without a handler is a command of a later topic: its call is
// recorded under the command's name and the menu comes back.
struct CommandRow {
  // Both ends are included. A row that spans several codes passes the code on, so that its handler
  // can tell the answers apart.
  int first, last;
  // Also what MapCommandName returns for the row's codes.
  const char* name;
  CommandHandler handler;
};

// Both lookups take the first row that holds the code, so ranges must not overlap. The handler's
// value becomes the result of DispatchMapCommand; rows written with a trailing ", 1" discard
// whatever their method gives and report the code as handled. The last two rows differ in name but
// share AnswerProposal, which gets the code to tell them apart.
constexpr auto kCommands = std::to_array<CommandRow>({
    {201, 201, "CommandTrade", [](MapScene& s, int) { return s.CommandTrade(); }},
    {202, 202, "CommandConscript", [](MapScene& s, int) { return s.CommandConscript(); }},
    {211, 211, "CommandAttack", [](MapScene& s, int) { return s.CommandAttack(); }},
    {212, 212, "CommandPlunder", [](MapScene& s, int) { return s.CommandPlunder(); }},
    {221, 221, "CommandAlliance", [](MapScene& s, int) { return s.CommandAlliance(); }},
    {222, 222, "CommandPersuade", [](MapScene& s, int) { return s.CommandPersuade(); }},
    {223, 223, "CommandIndependence", [](MapScene& s, int) { return s.CommandIndependence(), 1; }},
    {231, 231, "CommandBarrier", [](MapScene& s, int) { return s.CommandBarrier(); }},
    {232, 232, "CommandInvest", [](MapScene& s, int) { return s.CommandInvest(); }},
    {241, 241, "CommandPosts", [](MapScene& s, int) { return s.CommandPosts(); }},
    {242, 242, "CommandSearch", [](MapScene& s, int) { return s.CommandSearch(); }},
    {kEndMonthCode, kEndMonthCode, "AskEndOfMonth", [](MapScene& s, int) { return s.AskEndOfMonth(), 1; }},
    {301, 301, "BuyGoods", [](MapScene& s, int) { return s.BuyGoods(), 1; }},
    {302, 302, "SellGoods", [](MapScene& s, int) { return s.SellGoods(), 1; }},
    {303, 303, "StopTrade", [](MapScene& s, int) { return s.StopTrade(), 1; }},
    {311, 312, "AnswerDismissal", [](MapScene& s, int code) { return s.AnswerDismissal(code), 1; }},
    {314, 315, "RunSearch", [](MapScene& s, int code) { return s.RunSearch(code), 1; }},
    {316, 317, "AnswerRecruit", [](MapScene& s, int code) { return s.AnswerRecruit(code), 1; }},
    {411, 412, "ConfirmAlliance", [](MapScene& s, int code) { return s.ConfirmAlliance(code), 1; }},
    {413, 414, "ConfirmVassalage", [](MapScene& s, int code) { return s.ConfirmVassalage(code), 1; }},
    {415, 416, "ConfirmPersuasion", [](MapScene& s, int code) { return s.ConfirmPersuasion(code), 1; }},
    {419, 420, "ConfirmIndependence", [](MapScene& s, int code) { return s.ConfirmIndependence(code), 1; }},
    {511, 512, "ConfirmBarrier", [](MapScene& s, int code) { return s.ConfirmBarrier(code); }},
    {513, 514, "ConfirmInvest", [](MapScene& s, int code) { return s.ConfirmInvest(code); }},
    {611, 612, "ConfirmPlunder", [](MapScene& s, int code) { return s.ConfirmPlunder(code); }},
    {613, 614, "ConfirmAttack", [](MapScene& s, int code) { return s.ConfirmAttack(code); }},
    {711, 711, "EndPlayerTurn", [](MapScene& s, int) { return s.EndPlayerTurn(), 1; }},
    {712, 712, "ResumeCommandMenu", [](MapScene& s, int) { return s.ReturnToMenu(), 1; }},
    {1103, 1107, "PrisonerDecision", [](MapScene& s, int code) { return s.PrisonerDecision(code); }},
    {1201, 1202, "ApplyAllianceAnswer", [](MapScene& s, int code) { return s.AnswerProposal(code), 1; }},
    {1223, 1224, "ApplyVassalageAnswer", [](MapScene& s, int code) { return s.AnswerProposal(code), 1; }},
});

}  // namespace

// A code in no row gives null, as 313 does between the rows ending at 312 and starting at 314; 315
// gives "RunSearch".
const char* MapCommandName(int code) {
  for (const CommandRow& r : kCommands)
    if (code >= r.first && code <= r.last) return r.name;
  return nullptr;
}

// Opens the player's turn. The menu is built before the drawing calls because buttons, face and
// hint come from it, and the fade waits until the whole picture is in the back buffer.
void MapScene::EnterCommandMode(int fade) {
  MarkPlayerProvinces(world_.PlayerKingdom);
  PlayMapBgm();
  // Covers a music slot that is open but silent after PlayMapBgm; a negative slot means there is
  // nothing to play.
  if (Sounds.MapBgmSlot >= 0 && !engine::SoundIsPlaying(Sounds.MapBgmSlot)) engine::SoundPlay(Sounds.MapBgmSlot, 1);
  MapMode = kMapCommandMenu;
  Cycle.ShowTurnMarks = 0;
  SetFace(AdvisorGeneral);
  BuildCommandMenu(world_.CurrentMonth);
  UpdateMapScreen();
  DrawOwnerMarks(world_.PlayerKingdom);
  DrawAnswerChoices();
  if (fade) engine::FadeScreen(1);
  engine::Present();
}

// The way back from a finished or cancelled command. Unlike EnterCommandMode it leaves the music
// alone and does not fade. The province marks are set again because a command may have changed
// what the player owns.
void MapScene::ReturnToMenu() {
  SetFace(AdvisorGeneral);
  MapMode = kMapCommandMenu;
  BuildCommandMenu(world_.CurrentMonth);
  MarkPlayerProvinces(world_.PlayerKingdom);
  UpdateMapScreen();
  DrawMessageWindow();
  DrawAnswerChoices();
  engine::Present();
}

// Rebuilds the buttons from the month, then picks the opening text: the month's greeting if one is
// pending, otherwise the hint for the first button.
void MapScene::BuildCommandMenu(int month) {
  Buttons = MonthMenu(world_, month);
  // Set before the texts are chosen, because both branches below speak as FaceGeneral.
  SetFace(AdvisorOf(world_, world_.PlayerKingdom));
  // Drawn on every build, even when no greeting is due, so removing or moving it shifts the random
  // sequence. The value picks one of the month's two greetings.
  const int r = engine::Random(2);
  if (MenuGreetingPending) {
    const General* speaker = FindGeneral(world_, FaceGeneral);
    // Kept in MenuHint as well as shown, so that HintFor can offer the greeting again later. A
    // missing speaker falls back to phrase row 0.
    MenuHint = MessageText::Text(MonthGreeting(speaker ? speaker->phraseRow : 0, month, r));
    HintText = MenuHint;
    // Clearing the flag makes the greeting a one-time text; later builds for the same month take
    // the other branch.
    MenuGreetingPending = 0;
    // No button is lit, so the first one the pointer reaches counts as a change and replaces the
    // greeting with its hint.
    Buttons.HoverButton = -1;
  } else {
    HintText = HintFor(FaceGeneral, 0);
    Buttons.HoverButton = 0;
  }
  PageTimerOn = 0;
}

MessageText MapScene::HintFor(int general, int button) const {
  HintContext context;
  context.month = world_.CurrentMonth;
  // AdvisorHint hands this back when it has nothing to say about a button, which leaves the
  // present text standing.
  context.current = HintText;
  context.greeting = MenuHint;
  context.prisoner = Commands.CurrentPrisoner;
  return AdvisorHint(world_, Buttons, general, button, context);
}

// Repaints from the present state without rebuilding the menu, so the lit button and its hint
// survive each frame.
void MapScene::CommandMenuFrame() {
  UpdateMapScreen();
  DrawOwnerMarks(world_.PlayerKingdom);
  DrawAnswerChoices();
  engine::Present();
}

int MapScene::ButtonAt(int x, int y) const {
  // ButtonCount is capped by kButtonLimit so that the loop stays inside the button arrays. Where
  // rectangles overlap, the lower index wins.
  for (int i = 0; i < std::min(Buttons.ButtonCount, kButtonLimit); ++i)
    if (Buttons.ButtonRects[i].Contains(x, y)) return i;
  return -1;
}

void MapScene::CommandHover(int x, int y) {
  // A held calendar freezes the highlight and the hint.
  if (CalendarHeld) return;
  const int i = ButtonAt(x, y);
  // Leaving all buttons keeps the last one lit, and staying on the same one costs no redraw.
  if (i < 0 || i == Buttons.HoverButton) return;
  Buttons.HoverButton = i;
  HintText = HintFor(FaceGeneral, i);
  // The bare panel first, so that the old highlight goes.
  if (MenuSheet && MenuSheet->ObjectCount > mm::kButtonPanel)
    engine::DrawSprite(engine::BackBuffer(), MenuSheet.get(), &MenuSheet->Objects[mm::kButtonPanel]);
  DrawAnswerChoices();
  engine::Present();
}

// Tests the calendar first, then the buttons, then the two panel tabs; the first hit ends the
// search.
void MapScene::CommandClick(int x, int y) {
  if (CalendarRect.Contains(x, y)) {
    CalendarHeld = 1;
    return;
  }
  const int i = ButtonAt(x, y);
  // The hover comes first: a click lands only on the button it lit.
  if (i >= 0 && i == Buttons.HoverButton) {
    // The command may rebuild Buttons, so nothing here reads them after the call.
    DispatchMapCommand(Buttons.ButtonCodes[i]);
    return;
  }
  for (int tab : {mm::kGoodsTab, mm::kStateTab}) {
    // A sheet that is absent or has too few objects simply has no tab to click.
    if (!MenuSheet || tab >= MenuSheet->ObjectCount) continue;
    const engine::SpriteObject& o = MenuSheet->Objects[tab];
    if (platform::MakeRect(o.X, o.Y, o.Width, o.Height).Contains(x, y)) {
      // Both tabs flip the same switch, so it does not matter which of them was hit.
      PanelMode = !PanelMode;
      return;
    }
  }
}

// Returns 0 for a code that no row holds, otherwise what the row's handler returns.
int MapScene::DispatchMapCommand(int code) {
  const auto row = std::find_if(kCommands.begin(), kCommands.end(),
                                [code](const CommandRow& r) { return code >= r.first && code <= r.last; });
  if (row == kCommands.end()) return 0;
  if (row->handler) return row->handler(*this, code);
  StandIn(row->name);
  ReturnToMenu();
  return 1;
}

void MapScene::OnMapRightButton(int x, int y) {
  // The menu opens only over a month's command menu, not over a question waiting for its answer.
  if (!RightMenuAllowed(Buttons)) return;
  const platform::Point at = RightMenuPlace(x, y);
  CommandMenuWindow menu;
  if (!menu.Create(at.x - 64, at.y + 32, CommandMenuWindow::kWidth, CommandMenuWindow::kHeight, this)) {
    menu.Destroy();
    return;
  }
  const int result = menu.RunModal();
  menu.Destroy();
  if (result != 1) return;
  // Read after Destroy, so the menu object has to keep the choice once its window is gone.
  switch (menu.Chosen()) {
    case CommandMenuWindow::kFactionInfo: ShowFactionSelect(100); break;
    case CommandMenuWindow::kGeneralList: ShowArmyList(); break;
    case CommandMenuWindow::kCountryInfo: ShowProvinceSelect(102); break;
    case CommandMenuWindow::kDutySwap: DutySwapMenu(); break;
    case CommandMenuWindow::kOptions: OptionsMenu(); break;
    case CommandMenuWindow::kLoadGame:
      // The last argument chooses between loading (true) and saving (false). Without a ready save
      // folder both items do nothing.
      if (engine::Media().SaveFolderReady) SaveOrLoadGame(*this, true);
      break;
    case CommandMenuWindow::kSaveGame:
      if (engine::Media().SaveFolderReady) SaveOrLoadGame(*this, false);
      break;
    // Posted rather than sent, so this method returns before the close is handled.
    case CommandMenuWindow::kQuit: engine::PostMainWindowMessage(platform::MessageKind::kClose); break;
    default: break;
  }
}

void MapScene::ShowFactionSelect(int code) {
  Selection.SelectKind = 1;
  // Clears what an earlier selection left, so that the map starts with nothing chosen.
  Selection.SelectedProvince = Selection.SelectedOwner = -1;
  BeginMapSelect(1, code);
}

void MapScene::ShowProvinceSelect(int code) {
  Selection.SelectKind = 0;
  // Preselects the player's lowest-numbered province; -1 remains if he owns none.
  Selection.SelectedProvince = -1;
  for (int p = 0; p < kProvinceCount; ++p) {
    if (world_.ProvinceOwners[p] == world_.PlayerKingdom) {
      Selection.SelectedProvince = p;
      break;
    }
  }
  BeginMapSelect(0, code);
}

void MapScene::ShowArmyList() {
  GeneralViewWindow list;
  list.Kingdom = world_.PlayerKingdom;
  if (list.OpenGeneralSelect(1, 0, 0)) list.RunModal();
  list.Destroy();
  ReturnToMenu();
}

// Runs the member list in a loop until a swap starts or the player closes it. The hint and the
// empty button panel are drawn first, with the list already open.
void MapScene::DutySwapMenu() {
  GeneralSelectWindow list(world_);
  list.Kingdom = world_.PlayerKingdom;
  if (!list.OpenGeneralSelect(1, 0, 0)) {
    // Nothing on the map has been changed yet, so the menu can stay as it is.
    list.Destroy();
    return;
  }
  if (world_.PersonnelMovesLeft <= 0) {
    HintText = MessageText::Text("다음 인사까지 쓸 수 없습니다");
    // With no moves left the list still opens for reading, but no entry can be picked.
    list.Enabled.fill(0);
  } else {
    char text[80];
    std::snprintf(text, sizeof text, "누구와 교대할까요?\n다음인사까지 %d회 가능합니다", world_.PersonnelMovesLeft);
    HintText = MessageText::Text(text);
  }
  SetFace(-1);
  // Takes the command buttons away while the list is up; ReturnToMenu brings them and the
  // advisor's face back.
  Buttons.ButtonCount = 0;
  UpdateMapScreen();
  DrawMessageWindow();
  engine::Present();
  // The list was opened before its entries were disabled and before the map was presented, so it
  // has to be painted again.
  list.Redraw();
  Commands.PersonnelFlag = 1;
  // The test admits 0, so that the disabled list is shown at least once; any result but 1 ends the
  // loop.
  while (world_.PersonnelMovesLeft >= 0 && list.RunModal() == 1) {
    const int slot = list.Chosen;
    // A slot outside the member range becomes -1, which fails the next test and asks again.
    const int g = slot >= 0 && slot < kMemberSlots ? list.GeneralIds[slot] : -1;
    // A swap that starts goes on in its pages; a refused one asks again.
    if (g >= 0 && g < 220 && DutySwap(g, slot)) {
      list.Destroy();
      return;
    }
  }
  list.Destroy();
  ReturnToMenu();
}

void MapScene::OptionsMenu() {
  OptionWindow window;
  // The window edits copies. If it cannot be created they still equal the current settings, and
  // the code below changes nothing.
  window.Flags = engine::SoundSwitches;
  window.Volume = engine::MasterVolume;
  if (window.Create((640 - OptionWindow::kWidth) / 2, (480 - OptionWindow::kHeight) / 2, OptionWindow::kWidth,
                    OptionWindow::kHeight, this))
    window.RunModal();
  window.Destroy();
  const OptionOutcome outcome = OptionsApplied(engine::SoundSwitches, window.Flags);
  if (outcome.start_music) {
    // The new switches are stored only further down, so the music-off bit is cleared here before
    // the music is started.
    engine::SoundSwitches &= ~engine::kSoundMusicOff;
    if (Sounds.MapBgmSlot >= 0) engine::SoundPlay(Sounds.MapBgmSlot, 1);
  }
  if (outcome.stop_music && Sounds.MapBgmSlot >= 0 && engine::SoundIsPlaying(Sounds.MapBgmSlot))
    engine::SoundStop(Sounds.MapBgmSlot);
  // Compared before MasterVolume is overwritten below; afterwards the change could no longer be
  // seen.
  if (window.Volume != engine::MasterVolume) engine::SoundSetMasterVolume(window.Volume);
  engine::SoundSwitches = outcome.switches;
  engine::MasterVolume = window.Volume;
  ReturnToMenu();
}

}  // namespace campaign
