// The month: banner and event, forty turns, the month's end.
#include <cstdio>

#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "campaign/world/growth.h"
#include "campaign/world/queries.h"
#include "engine/display/display.h"
#include "engine/picture/pictures.h"
#include "engine/sound/sound_slots.h"
#include "platform/system.h"

namespace campaign {
namespace mm = map_media;

namespace {

constexpr int kBannerWaitMs = 3000;
constexpr int kTurnWaitMs = 50;
constexpr int kBattleResultTag = 240;
constexpr int kSaveImageTag = 18896;

}  // namespace

// Months count from 0 and are grouped as in RunKingdomTurn, so a month renews just the permissions
// its own kind of turn uses. The Allowed arrays are filled with 1, while the marks of things
// already done go back to 0.
void ResetMonthPermissions(CommandState& c, int month) {
  switch (month) {
    case 0: c.TradeAllowed.fill(1); break;
    case 1:
    case 7: c.SearchedThisMonth = 0; break;
    case 3:
    case 6:
    case 9: c.DiplomacyAllowed.fill(1); break;
    case 4:
    case 11: c.PoliticsAllowed.fill(1); break;
    case 2:
    case 5:
    case 8:
    case 10:
      c.ActedFlags.fill(0);
      c.AttackedThisMonth = 0;
      break;
    default: break;
  }
}

int MapScene::StartMonth(void* param, int fade) {
  Cycle.ShowTurnMarks = 1;
  MenuGreetingPending = 1;
  Cycle.StoryEventShown = 0;
  // Month end takes any number from 0 up as a waiting event, so "none" has to be -1.
  Cycle.PendingEvent = -1;
  MonthPicture.reset();
  AdvisorGeneral = AdvisorOf(world_, world_.PlayerKingdom);
  FaceGeneral = -1;
  SetFace(AdvisorGeneral);
  if (param) {
    // A non-null param must begin with an int tag. The two known tags return before the banner and
    // the January income below are reached; any other tag starts the month as if param were null.
    const int tag = *static_cast<const int*>(param);
    if (tag == kBattleResultTag) {
      ApplyBattleResult(param);
      return 1;
    }
    if (tag == kSaveImageTag) {
      RestoreSavedGame(param);
      return 1;
    }
  }
  PlayMapBgm();
  if (!engine::SoundIsPlaying(Sounds.MapBgmSlot)) engine::SoundPlay(Sounds.MapBgmSlot, 1);

  char name[64];
  // CurrentMonth is zero-based and the banner names are not: month 0 asks for number 1.
  std::snprintf(name, sizeof name, mm::kMonthBannerFormat, world_.CurrentMonth + 1);
  MapPicture banner = LoadMapPicture(name);
  MapMode = kMapMonthRunning;
  Buttons.ButtonCount = 0;
  if (!banner) {
    // Without its banner the month still pays January, shuffles and runs its
    // turns; it only skips the banner and the month's event.
    if (fade) {
      UpdateMapScreen();
      engine::FadeScreen(1);
    }
    HintText = MessageText{};
    JanuaryIncome();
    Cycle.CycleStep = kCycleTurns;
    Cycle.StepStartTick = platform::Ticks();
    // Set before StartTurns, because the first kingdom's turn runs inside that call and sets a
    // wait of its own.
    Cycle.StepWait = 0;
    StartTurns();
    return 1;
  }
  engine::SetSurfaceColorKey(banner.get(), platform::Rgb(0, 0, 255));
  ChooseMonthSpeaker();
  UpdateMapScreen();
  if (fade) engine::FadeScreen(1);
  PictureOpenClose(banner.get(), 0);
  MonthPicture = banner;
  Cycle.StepStartTick = platform::Ticks();
  Cycle.StepWait = kBannerWaitMs;
  Cycle.CycleStep = kCycleBanner;
  HintText = MessageText::Text(MonthAnnouncement(world_, FaceGeneral));
  JanuaryIncome();
  PageTimerOn = 1;
  UpdateMapScreen();
  DrawMonthOverlay();
  DrawMessageWindow();
  engine::Present();
  return 1;
}

// Turn marks are left out while the banner stands, and the index is checked because it can reach
// kKingdomCount when the last turn is over.
void MapScene::DrawMonthOverlay() {
  if (Cycle.CycleStep != kCycleBanner && Cycle.TurnIndex >= 0 && Cycle.TurnIndex < kKingdomCount) DrawTurnMarks();
  if (MonthPicture) DrawPictureCentred(MonthPicture.get(), true);
}

// Nothing blocks here: each frame either redraws or, once the wait has run out, moves the month on
// by one phase. The test is strict, so even a wait of 0 needs the tick to have moved past the
// start.
void MapScene::MonthRunningFrame() {
  if (platform::Ticks() - Cycle.StepStartTick > Cycle.StepWait) {
    AdvanceMonthPhase();
    return;
  }
  UpdateMapScreen();
  DrawMonthOverlay();
  DrawMessageWindow();
  engine::Present();
}

// Takes the month from banner to event, from event to turns, and then through one kingdom a call.
// An event in the player's own province returns early to be shown; otherwise control falls through
// and the first turn starts in the same call.
void MapScene::AdvanceMonthPhase() {
  if (Cycle.CycleStep == kCycleBanner) {
    // The step moves on before the event is shown, so the next call closes its picture and does
    // not draw a second event.
    Cycle.CycleStep = kCycleTurnsStart;
    int province = -1;
    const int kind = PickMonthEvent(world_.CurrentMonth, &province);
    Cycle.EventProvince = province;
    // The event changes the world whoever owns the province; the picture, sound and message below
    // are for the player's provinces alone.
    if (kind >= 0) ApplyMonthEvent(province, kind);
    if (kind >= 0 && IsProvinceNumber(province) && world_.ProvinceOwners[province] == world_.PlayerKingdom) {
      UpdateMapScreen();
      DrawMessageWindow();
      PictureOpenClose(MonthPicture.get(), 2);
      engine::Present();
      MonthPicture.reset();
      ChooseMonthSpeaker();
      Cycle.EventKind = kind;
      HintText = EventMessage(FaceGeneral, kind, province);
      MonthPicture = engine::LoadEventPicture(kind);
      // Only the start tick is renewed. StepWait still holds the banner's 3000 ms, so the event
      // stays up equally long.
      Cycle.StepStartTick = platform::Ticks();
      // Flood, fire dragon and plague (18, 19, 20) fall into the alarm range; a treasure (9) gets
      // the ordinary event sound.
      const bool alarm = kind == 1 || kind == 2 || (kind >= 17 && kind <= 22);
      Sounds.MonthEventSoundSlot = alarm ? Sounds.AlarmSoundSlot : Sounds.EventSoundSlot;
      engine::SoundPlay(Sounds.MonthEventSoundSlot, 0);
      UpdateMapScreen();
      PictureOpenClose(MonthPicture.get(), 0);
      DrawMonthOverlay();
      DrawMessageWindow();
      engine::Present();
      return;
    }
    Sounds.MonthEventSoundSlot = -1;
  }
  if (Cycle.CycleStep == kCycleTurnsStart) {
    // This is either the banner or the event picture. Only an event has left a sound slot to stop.
    if (MonthPicture) {
      UpdateMapScreen();
      DrawMessageWindow();
      PictureOpenClose(MonthPicture.get(), 2);
      engine::Present();
      if (Sounds.MonthEventSoundSlot >= 0) {
        engine::SoundStop(Sounds.MonthEventSoundSlot);
        Sounds.MonthEventSoundSlot = -1;
      }
      MonthPicture.reset();
    }
    Cycle.CycleStep = kCycleTurns;
    StartTurns();
    return;
  }
  // Any index at or past the last turn ends the month, so that an order
  // never reads past its forty entries.
  if (++Cycle.TurnIndex >= kKingdomCount) {
    AdvanceMonth();
    return;
  }
  SetFace(-1);
  RunKingdomTurn(Cycle.TurnOrder[Cycle.TurnIndex]);
}

void MapScene::StartTurns() {
  MarkPlayerProvinces(world_.PlayerKingdom);
  Cycle.ShowTurnMarks = 1;
  SetFace(-1);
  HintText = MessageText{};
  // Must come before the first turn, since the shuffle may put the player first and command mode
  // would then open on last month's permissions.
  ResetMonthPermissions(Commands, world_.CurrentMonth);
  ShuffleKingdoms(Cycle.TurnOrder.data());
  Cycle.TurnIndex = 0;
  RunKingdomTurn(Cycle.TurnOrder[0]);
}

void MapScene::RunKingdomTurn(int k) {
  const Kingdom* kingdom = FindKingdom(world_, k);
  if (!kingdom || kingdom->status == kStatusDestroyed) {
    // A missing or destroyed kingdom gets no wait, so a following frame goes straight to the next
    // entry.
    Cycle.StepWait = 0;
    Cycle.StepStartTick = 0;
    return;
  }
  const bool player = k == world_.PlayerKingdom;
  if (!player) MarkTurnKingdom(Cycle.TurnOrder[Cycle.TurnIndex]);
  // In month 0 the player's kingdom gets no command mode: it falls through to ComputerLevyTurn
  // like the others.
  if (player && world_.CurrentMonth != 0) {
    EnterCommandMode(0);
    return;
  }
  News.NewsActive = 0;
  HintText = MessageText::Text(TurnAnnouncement(world_, k));
  PageTimerOn = 0;
  Cycle.StepWait = kTurnWaitMs;
  Cycle.StepStartTick = platform::Ticks();
  switch (world_.CurrentMonth) {
    case 0: ComputerLevyTurn(k); break;
    case 1:
    case 7: ComputerPersonnelTurn(k); break;
    case 3:
    case 6:
    case 9: ComputerDiplomacyTurn(k); break;
    case 4:
    case 11: ComputerPoliticsTurn(k); break;
    default: ComputerWarTurn(k); break;
  }
}

// TurnIndex is left alone, so the next phase goes on with the kingdom after the one whose turn was
// interrupted.
void MapScene::ResumeMonthCycle() {
  Cycle.ShowTurnMarks = 1;
  MarkPlayerProvinces(world_.PlayerKingdom);
  MapMode = kMapMonthRunning;
  Buttons.ButtonCount = 0;
  Cycle.CycleStep = kCycleTurns;
  Cycle.StepStartTick = platform::Ticks();
  Cycle.StepWait = 0;
  SetFace(-1);
  HintText = MessageText{};
}

// Three early returns leave the month number unchanged while a page or an event scene runs, so the
// month has not ended until a later call gets past them. If an event scene cannot be pushed, the
// month simply goes on.
void MapScene::AdvanceMonth() {
  News.NewsActive = 0;
  // Cleared before StoryTrigger, which may set it for the scene pushed just below.
  Cycle.StoryEventNumber = -1;
  if (StoryTrigger()) return;
  if (Cycle.StoryEventNumber >= 0 && PushEventScene(Cycle.StoryEventNumber)) {
    Cycle.StoryEventShown = 1;
    Cycle.StoryEventNumber = -1;
    return;
  }
  if (Cycle.PendingEvent >= 0 && PushEventScene(Cycle.PendingEvent)) {
    Cycle.StoryEventShown = 1;
    Cycle.PendingEvent = -1;
    return;
  }
  world_.CurrentMonth += 1;
  // The rules receive the month before it wraps: after month 11 they see 12, and only then does
  // the year rise and the month return to 0.
  MonthEndRules(world_, world_.CurrentMonth);
  if (world_.CurrentMonth >= 12) {
    world_.CurrentYear += 1;
    world_.CurrentMonth = 0;
  }
  CalendarPicture.reset();
  DrawMonthCalendar();
  if (MonthMarkSheet) {
    const uint32_t now = platform::Ticks();
    for (int i = 0; i < MonthMarkSheet->ObjectCount; ++i)
      engine::StartSprite(&MonthMarkSheet->Objects[i], i == world_.CurrentMonth ? 2 : 0, now);
  }
  ApplyGeneralGrowth(world_);
  StartMonth(nullptr, 0);
}

// True means that a news page has started and the month's end must wait. When the player is the
// story kingdom it returns false but leaves an event number, and AdvanceMonth shows that scene
// instead.
bool MapScene::StoryTrigger() {
  if (!StoryArrival(world_)) return false;
  if (world_.PlayerKingdom == kStoryKingdom) {
    Cycle.StoryEventNumber = kStoryEvent;
    return false;
  }
  News.NewsKingdomB = kStoryKingdom;
  News.NewsGeneral = kStoryGeneral;
  Pages.Clear();
  Pages.Set(0, kStoryGeneral, MessageText::News(4));
  Pages.PageCount = 1;
  Pages.ContinuationCode = 1501;
  StartMessages(0);
  return true;
}

}  // namespace campaign
