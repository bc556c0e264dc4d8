#include "scene_wiring.h"

#include "battle/movie/battle_movie_scene.h"
#include "battle/round/battle_round_scene.h"
#include "battle/talk/battle_talk_scene.h"
#include "battle/siege/assault_scene.h"
#include "battle/siege/siege_scene.h"
#include "battle/war_scenes.h"
#include "campaign/front/ending_movie_scene.h"
#include "campaign/front/new_game.h"
#include "campaign/front/opening_movie_scene.h"
#include "campaign/front/title_scene.h"
#include "campaign/map/map_scene.h"
#include "engine/scene/scene_registry.h"

namespace {

// The play-tests' start: it hands over to the new game's map from inside
// its Enter, past the opening, the title and the kingdom selection.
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
  engine::RegisterScene(engine::SceneKind::kOpeningMovie, [] { return new campaign::OpeningMovieScene; });
  engine::RegisterScene(engine::SceneKind::kTitle, [] { return new campaign::TitleScene; });
  engine::RegisterScene(engine::SceneKind::kMap, [] { return new campaign::MapScene; });
  engine::RegisterScene(engine::SceneKind::kEnding, [] { return new campaign::EndingMovieScene; });

  // The war's rounds and their lead-in.
  engine::RegisterScene(engine::SceneKind::kBattleRound, [] { return new battle::BattleRoundScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kRound, [] { return new battle::BattleRoundScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kTalk, [] { return new battle::BattleTalkScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kMovie, [] { return new battle::BattleMovieScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kSiege, [] { return new battle::SiegeScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kAssault, [] { return new battle::CastleAssaultScene; });
}

void RegisterNewGameShortcut(int kingdom, int difficulty) {
  engine::RegisterScene(engine::SceneKind::kOpeningMovie,
                        [kingdom, difficulty] { return new NewGameShortcut(kingdom, difficulty); });
}
