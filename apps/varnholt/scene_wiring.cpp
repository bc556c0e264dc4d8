#include "scene_wiring.h"

#include <cstdlib>

#include "campaign/front/new_game.h"
#include "campaign/map/map_scene.h"
#include "engine/scene/scene_registry.h"

namespace {

// Stands where the opening will be: it hands over to the new game's map
// from inside its Enter.
class NewGameShortcut : public engine::Scene {
 public:
  NewGameShortcut(int kingdom, int difficulty) : kingdom_(kingdom), difficulty_(difficulty) {}
  int Enter(int, void*) override {
    Leave(0);
    return campaign::BeginNewGameOnMap(campaign::TheWorld(), kingdom_, difficulty_);
  }

 private:
  int kingdom_, difficulty_;
};

}  // namespace

void RegisterGameScenes() {
  engine::RegisterScene(engine::SceneKind::kMap, [] { return new campaign::MapScene; });
}

void RegisterNewGameShortcut(int kingdom, int difficulty) {
  engine::RegisterScene(engine::SceneKind::kOpeningMovie,
                        [kingdom, difficulty] { return new NewGameShortcut(kingdom, difficulty); });
}

int ShortcutKingdomFromEnvironment() {
  const char* value = std::getenv("VARNHOLT_KINGDOM");
  if (!value || !*value) return 0;
  char* end = nullptr;
  const long k = std::strtol(value, &end, 10);
  return *end == '\0' && k >= 0 && k < 40 ? static_cast<int>(k) : 0;
}
