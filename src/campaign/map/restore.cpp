// A saved game resumed on a new map scene.
#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "campaign/save/save_codec.h"
#include "campaign/world/sound_options.h"
#include "engine/sound/sound_slots.h"
#include "platform/system.h"

namespace campaign {

void MapScene::RestoreSavedGame(void* param) {
  std::optional<LoadedGame> loaded = DecodeSave(*static_cast<const readers::SaveImage*>(param), world_);
  if (!loaded) {
    // The loaders refuse such an image before they leave their scene; should
    // one come anyway, the running game goes on with a month of its own.
    StartMonth(nullptr, 1);
    return;
  }
  Cycle.ShowTurnMarks = 0;
  world_ = loaded->world;
  ApplySoundOptions(world_);
  PutMapSaveState(loaded->map, &Cycle, &Commands);
  // The player's turn of the saved month: the end command goes on with the
  // kingdom after him.
  Cycle.CycleStep = kCycleTurns;
  CalendarPicture.reset();
  DrawMonthCalendar();
  if (MonthMarkSheet) {
    const uint32_t now = platform::Ticks();
    for (int i = 0; i < MonthMarkSheet->ObjectCount; ++i)
      engine::StartSprite(&MonthMarkSheet->Objects[i], i == world_.CurrentMonth ? 2 : 0, now);
  }
  AdvisorGeneral = AdvisorOf(world_, world_.PlayerKingdom);
  FaceGeneral = -1;
  FacePicture.reset();
  SetFace(AdvisorGeneral);
  PlayMapBgm();
  if (Sounds.MapBgmSlot >= 0 && !engine::SoundIsPlaying(Sounds.MapBgmSlot)) engine::SoundPlay(Sounds.MapBgmSlot, 1);
  EnterCommandMode(1);
}

}  // namespace campaign
