// Wars: the map hands the war to the battle round through the war record,
// and a new map scene takes the outcome back, moves provinces, destroys
// kingdoms, ends the game or resumes the month.
#include <cstdio>
#include <string>

#include "campaign/computer/computer_rules.h"
#include "campaign/front/ending_movie_scene.h"
#include "campaign/front/event_scene.h"
#include "campaign/map/map_media.h"
#include "campaign/map/map_scene.h"
#include "campaign/map/war_rules.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/media/registry.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/sound/sound_slots.h"
#include "platform/system.h"

namespace campaign {
namespace {

namespace mm = map_media;

// The round scene reads its opening in Enter; it lives here because the map
// scene that filled it is gone by the time the war is fought.
WarOpening g_opening{};

bool OwnsAll(const World& world) { return CountProvinces(world, world.PlayerKingdom) == kProvinceCount; }

// Gives -1 when k holds no province. FinalBattle passes that straight to MakeHandover, which
// refuses it.
int LowestProvince(const World& world, int k) {
  for (int p = 0; p < kProvinceCount; ++p)
    if (world.ProvinceOwners[p] == k) return p;
  return -1;
}

// Null when no round scene is registered. Callers ask for it before Leave, so the map is still
// whole and can return to command mode.
engine::Scene* NewRoundScene() {
  engine::Scene* round = engine::CreateScene(engine::SceneKind::kBattleRound);
  if (!round) std::fprintf(stderr, "varnholt: no battle round scene is registered; the war does not start\n");
  return round;
}

int OpenMusic(int number) {
  // Folder and file pattern are joined into one format first, so that a single call fills in both
  // the path and the number.
  return engine::SoundOpen(engine::PathPrintf(("%s" + std::string(mm::kMapBgmFormat)).c_str(),
                                              engine::Media().Data1Sound.c_str(), number));
}

}  // namespace

// Holds what StartWar or FinalBattle filled in last; the next war overwrites it.
const WarOpening& LastWarOpening() { return g_opening; }

// Starts the war the attack command has prepared in Commands. Everything that can refuse comes
// before Leave, so a failed start finds the scene intact.
void MapScene::StartWar() {
  ReleasePagePicture();
  Pages.ShownPicture.reset();
  if (Sounds.AttackSoundSlot >= 0) {
    engine::SoundClose(Sounds.AttackSoundSlot);
    // The slot is forgotten once closed, so that no later code closes or plays it again.
    Sounds.AttackSoundSlot = -1;
  }
  BattleHandover record{};
  if (!IsProvinceNumber(Commands.TargetProvince) ||
      !MakeHandover(kWarAttack, Commands.TargetKingdom, Commands.TargetProvince, Commands, Cycle, &record)) {
    EnterCommandMode(0);
    return;
  }
  engine::Scene* round = NewRoundScene();
  if (!round) {
    EnterCommandMode(0);
    return;
  }
  Leave(0);
  engine::FadeScreen(0);
  world_.Handover = record;
  g_opening = MakeOpening(world_, Commands.TargetKingdom, Commands.TargetProvince, AdvisorGeneral);
  engine::ChangeScene(round, engine::kModeBattle, &g_opening);
}

// Sends the game into the event's story with the battle round as its successor. The army is the
// opponent's record number, and the war is fought over the player's lowest-numbered province.
void MapScene::FinalBattle(int event, int army) {
  const int province = LowestProvince(world_, world_.PlayerKingdom);
  BattleHandover record{};
  // The round scene is created only once the record stands, so a refused handover leaves no scene
  // without an owner.
  engine::Scene* round = MakeHandover(kWarFinalBattle, army, province, Commands, Cycle, &record) ? NewRoundScene()
                                                                                                 : nullptr;
  if (!round) {
    EnterCommandMode(0);
    return;
  }
  Commands.TargetProvince = province;
  world_.Handover = record;
  g_opening = MakeOpening(world_, army, province, AdvisorGeneral);
  auto* story = new EventScene;
  story->ScriptNumber = event;
  story->Successor = round;
  story->SuccessorMode = engine::kModeBattle;
  story->SuccessorParam = &g_opening;
  // The map's music plays on into the story: the slot changes hands before
  // Leave, so that the map neither stops nor closes it.
  story->Music = Sounds.MapBgmSlot;
  Sounds.MapBgmSlot = -1;
  Leave(0);
  engine::FadeScreen(0);
  engine::ChangeScene(story, engine::kModeBattle, nullptr);
}

// True as soon as there is a plan, even if FinalBattle itself turned back to command mode. In both
// cases the caller must do nothing more.
bool MapScene::CheckFinalBattle() {
  const FinalBattlePlan plan = FinalBattleFor(world_);
  if (plan.event < 0) return false;
  FinalBattle(plan.event, plan.army);
  return true;
}

// The ending for a player who holds the whole map, unless a final battle is still due. The lord's
// event is played first, with the movie as its successor; without an event the movie follows at
// once.
void MapScene::GameClear() {
  if (CheckFinalBattle()) return;
  Leave(0);
  engine::FadeScreen(0);
  auto* ending = new EndingMovieScene;
  ending->Won = 1;
  // Written on the winning paths, here and in FinalBattleWon; GameOver and FinalBattleLost leave
  // the entry alone.
  engine::RegWriteString("NewGame", "1");
  const int event = LordEndingEvent(world_);
  if (event < 0) {
    engine::ChangeScene(ending, engine::kModeCampaign, nullptr);
    return;
  }
  auto* story = new EventScene;
  story->ScriptNumber = event;
  story->Music = OpenMusic(mm::kGameClearBgm);
  story->Successor = ending;
  story->SuccessorMode = engine::kModeCampaign;
  engine::ChangeScene(story, engine::kModeCampaign, nullptr);
}

void MapScene::GameOver() {
  Leave(0);
  engine::FadeScreen(0);
  auto* ending = new EndingMovieScene;
  ending->Won = 0;
  engine::ChangeScene(ending, engine::kModeCampaign, nullptr);
}

// Takes back the record of a finished war: restores the month's state, then shows the outcome in
// one or two pages. The owners do not change here; SettleWar does that from the copy kept in
// WarRecord.
void MapScene::ApplyBattleResult(void* param) {
  const BattleHandover& record = *static_cast<const BattleHandover*>(param);
  // A damaged save may carry any numbers: a war about nothing only returns
  // to the menu.
  if (record.opponentKingdom < 0 || record.opponentKingdom >= kKingdomRecordCount ||
      !IsProvinceNumber(record.province)) {
    EnterCommandMode(1);
    return;
  }
  // Copied because SettleWar, FinalBattleLost and AfterPrisoners read it later, when param may be
  // gone.
  WarRecord = record;
  WarOutcome = record.outcome;
  RestoreFromHandover(record, Commands, Cycle);
  // Ownership has not moved yet, so the province's owner still tells who was attacked: the
  // player's own province means he defended.
  const bool defence = world_.ProvinceOwners[record.province] == world_.PlayerKingdom;
  // A war the player began uses up his attack for the month.
  if (!defence) Commands.AttackedThisMonth = 1;
  // A lost castle drops the event that was waiting; other outcomes take it back from the record.
  Cycle.PendingEvent = record.outcome == kWarCastleFallen ? -1 : record.pendingEvent;
  MarkPlayerProvinces(world_.PlayerKingdom);
  PlayMapBgm();
  if (Sounds.MapBgmSlot >= 0 && !engine::SoundIsPlaying(Sounds.MapBgmSlot)) engine::SoundPlay(Sounds.MapBgmSlot, 1);
  const OutcomePages pages =
      OutcomePagesFor(world_, record.outcome, defence, record.opponentKingdom, record.province, AdvisorGeneral);
  // An outcome without pages, such as an unknown number, goes straight back to the menu.
  if (pages.count == 0) {
    EnterCommandMode(1);
    return;
  }
  Pages.Clear();
  Pages.ContinuationCode = pages.code;
  // The lord's people speak the first page; the second is theirs or the advisor's, as
  // OutcomePagesFor decided.
  const int people = LordsPeopleFace(world_);
  Pages.Set(0, people, MessageText::Text(pages.first));
  if (pages.count == 2)
    Pages.Set(1, pages.second_speaker == kAdvisorSpeaks ? AdvisorGeneral : people, MessageText::Text(pages.second));
  Pages.PageCount = pages.count;
  StartMessages(1);
}

// Applies the outcome to the map. If the player owns the province he was defending, and the month
// resumes or his last province is gone; otherwise he attacked, and may win the province, destroy
// the kingdom or clear the game.
void MapScene::SettleWar() {
  const int opponent = WarRecord.opponentKingdom, province = WarRecord.province, player = world_.PlayerKingdom;
  // Done whoever won. The test is needed because an opponent may be a record beyond the kingdoms.
  if (IsKingdomNumber(opponent)) RearrangeArmy(world_, opponent);
  if (!IsProvinceNumber(province)) {
    EnterCommandMode(0);
    return;
  }
  if (world_.ProvinceOwners[province] == player) {
    if (WarRecord.outcome == kWarCastleFallen) {
      world_.ProvinceOwners[province] = opponent;
      // Counted after the transfer, so 0 means the castle just lost was the last one. The closing
      // page is then shown, and the month does not go on.
      if (CountProvinces(world_, player) == 0) {
        char text[160];
        std::snprintf(text, sizeof text, "%s님!\n우리나라가 %s의 지배국이 되었습니다",
                      GeneralName(world_, LordOf(world_, player)).c_str(), KingdomName(world_, opponent).c_str());
        Pages.Clear();
        Pages.Set(0, LordsPeopleFace(world_), MessageText::Text(text), engine::LoadEventPicture(22));
        Pages.PageCount = 1;
        Pages.ContinuationCode = -1;
        StartMessages(0);
        return;
      }
    }
    // The month goes on with the next kingdom's turn, which waits from now.
    MapMode = kMapMonthRunning;
    Cycle.CycleStep = WarRecord.cycleStep;
    Cycle.StepStartTick = platform::Ticks();
    Cycle.StepWait = 0;
    Buttons.ButtonCount = 0;
    SetFace(-1);
    HintText = MessageText{};
    return;
  }
  if (WarRecord.outcome == kWarCastleTaken) {
    // The owner is written first because all the counts below depend on it.
    world_.ProvinceOwners[province] = player;
    // Checked before the fall of the single kingdom: taking the last province on the map usually
    // destroys its owner too, and the end of the game must win.
    if (OwnsAll(world_)) {
      GameClear();
      return;
    }
    if (IsKingdomNumber(opponent) && CountProvinces(world_, opponent) == 0) {
      KingdomDestroyed(opponent, true);
      return;
    }
    const int event = GetEventNumber(world_, CountProvinces(world_, player));
    // An earlier event stays pending when this count has none of its own.
    if (event != -1) Cycle.PendingEvent = event;
  }
  EnterCommandMode(0);
}

void MapScene::FinalBattleWon() {
  Leave(0);
  engine::FadeScreen(0);
  engine::RegWriteString("NewGame", "1");
  // A negative number means no story, and the movie follows directly.
  const int event = FinalWonEvent(world_);
  auto* ending = new EndingMovieScene;
  ending->Won = 1;
  if (event < 0) {
    engine::ChangeScene(ending, engine::kModeCampaign, nullptr);
    return;
  }
  auto* story = new EventScene;
  story->ScriptNumber = event;
  story->Music = OpenMusic(mm::kFinalWonBgm);
  story->Successor = ending;
  story->SuccessorMode = engine::kModeCampaign;
  engine::ChangeScene(story, engine::kModeCampaign, nullptr);
}

void MapScene::FinalBattleLost() {
  // The opponent comes from the record ApplyBattleResult kept, since the choice of story depends
  // on who was fought.
  const int event = FinalLostEvent(world_, WarRecord.opponentKingdom);
  Leave(0);
  engine::FadeScreen(0);
  auto* ending = new EndingMovieScene;
  ending->Won = 0;
  if (event < 0) {
    engine::ChangeScene(ending, engine::kModeCampaign, nullptr);
    return;
  }
  auto* story = new EventScene;
  story->ScriptNumber = event;
  story->Music = OpenMusic(mm::kFinalLostBgm);
  story->Successor = ending;
  story->SuccessorMode = engine::kModeCampaign;
  engine::ChangeScene(story, engine::kModeCampaign, nullptr);
}

// Takes the selected province without a war, so SelectedProvince must still be set when this runs.
void MapScene::TakeOwnerlessProvince() {
  if (IsProvinceNumber(Selection.SelectedProvince))
    world_.ProvinceOwners[Selection.SelectedProvince] = world_.PlayerKingdom;
  if (OwnsAll(world_)) {
    // The game has left the map: nothing may follow here.
    GameClear();
    return;
  }
  const int event = GetEventNumber(world_, CountProvinces(world_, world_.PlayerKingdom));
  if (event != -1) Cycle.PendingEvent = event;
  EnterCommandMode(0);
}

// Writes the same owner as SettleWar's branch for a taken castle, so doing it twice changes
// nothing. SettleWar skips its event lookup when the opponent has lost its last province; here the
// lookup uses the count as it stands now.
void MapScene::AfterPrisoners() {
  if (IsProvinceNumber(WarRecord.province)) world_.ProvinceOwners[WarRecord.province] = world_.PlayerKingdom;
  const int event = GetEventNumber(world_, CountProvinces(world_, world_.PlayerKingdom));
  if (event != -1) Cycle.PendingEvent = event;
  EnterCommandMode(0);
}

}  // namespace campaign
