/*
 * Moves a campaign between a save slot's file and play. Loading decodes the file into TheWorld()
 * and then changes to a new map scene, while saving writes a copy of the scene's world plus its
 * map state. SaveOrLoadGame reads the choice and destroys its window before either begins.
 */
#include "campaign/save/save_or_load.h"

#include <string>

#include "campaign/map/map_scene.h"
#include "campaign/save/save_files.h"
#include "campaign/windows/save_load_window.h"
#include "campaign/world/sound_options.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/message_box.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace campaign {

SlotLoad LoadGameSlot(int slot, bool hash_variant, const std::function<void()>& leave) {
  readers::SaveImage image;
  const std::string path = SaveSlotPath(slot, hash_variant);
  if (path.empty() || !ReadSaveFile(path, &image)) return SlotLoad::kUnreadable;
  std::string why;
  if (!DecodeSave(image, TheWorld(), &why)) {
    engine::ShowMessageBox("이 저장 데이터는 손상되어 읽을 수 없습니다", "로드", platform::BoxIcon::kWarning);
    return SlotLoad::kRefused;
  }
  // Runs after both checks, so an unreadable or refused file has not cost the caller its current
  // scene.
  leave();
  // The new scene copies what it needs from the image inside its Enter.
  engine::ChangeScene(new MapScene, engine::kModeCampaign, &image);
  return SlotLoad::kLoaded;
}

int SaveOrLoadGame(MapScene& scene, bool load) {
  // Read once, before the window opens, so the slots listed and the file loaded belong to the same
  // variant. Saving ignores Ctrl.
  const bool hash = load && platform::Current() && platform::Current()->KeyDown(platform::keys::kControl);
  SaveLoadWindow window(scene.world(), load, hash);
  int chosen = 0;
  if (window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr)) chosen = window.RunModal();
  const int slot = window.Selected();
  window.Destroy();
  if (chosen != 1) return 1;
  if (slot < 0 || slot >= kSaveSlots) return 0;
  if (load) {
    const SlotLoad result = LoadGameSlot(slot, hash, [&scene] {
      scene.Leave(0);
      engine::FadeScreen(0);
    });
    return result == SlotLoad::kLoaded;
  }
  // TakeSoundOptions works on a copy, so saving does not alter the scene's own world.
  World saved = scene.world();
  TakeSoundOptions(saved);
  if (WriteSaveSlot(slot, saved, TakeMapSaveState(scene.Cycle, scene.Commands))) return 1;
  engine::ShowMessageBox("저장하지 못했습니다. 이전 저장 데이터는 그대로 남아 있습니다", "저장",
                         platform::BoxIcon::kWarning);
  return 0;
}

}  // namespace campaign
