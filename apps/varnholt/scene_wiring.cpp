/*
 * Ties the scene classes of the battle and campaign code to the engine's and the war's registries
 * as small factories, so that whoever asks for a scene by kind gets a new object without knowing
 * its class. The two shortcuts register under the opening movie's kind, the one RegisterGameScenes
 * gives the opening. Each builds its world inside Enter and goes on to another scene from there.
 */
#include "scene_wiring.h"

#include "battle/movie/battle_movie_scene.h"
#include "battle/round/battle_round_scene.h"
#include "battle/talk/battle_talk_scene.h"
#include "battle/siege/assault_scene.h"
#include "battle/siege/siege_scene.h"
#include "battle/field/battle_scene.h"
#include "battle/formation/formation_scene.h"
#include "battle/war_scenes.h"
#include "campaign/front/ending_movie_scene.h"
#include "campaign/front/new_game.h"
#include "campaign/front/opening_movie_scene.h"
#include "campaign/front/title_scene.h"
#include "campaign/map/map_scene.h"
#include "effects/effect_table.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"

namespace {

// The play-tests' start: it hands over to the new game's map from inside
// its Enter, past the opening, the title and the kingdom selection.
class NewGameShortcut : public engine::Scene {
 public:
  NewGameShortcut(int kingdom, int difficulty) : kingdom_(kingdom), difficulty_(difficulty) {}
  int Enter(int, void*) override {
    // Leaves before the hand-over, because the next scene is entered from within this call; the
    // result of that hand-over becomes this Enter's own result.
    Leave(0);
    return campaign::BeginNewGameOnMap(campaign::TheWorld(), kingdom_, difficulty_);
  }

 private:
  int kingdom_, difficulty_;
};

// The play-tests' way into a field battle: a new game for kingdom a, whose
// first army meets kingdom b's first army over a province.
class FieldBattleShortcut : public engine::Scene {
 public:
  FieldBattleShortcut(int a, int b, int province, int formationA, int formationB, int weather, int moveA, int moveB)
      : a_(a), b_(b), province_(province), formationA_(formationA), formationB_(formationB), weather_(weather),
        moveA_(moveA), moveB_(moveB) {}
  int Enter(int, void*) override {
    Leave(0);
    campaign::World& world = campaign::TheWorld();
    campaign::InitNewGameState(world);
    // The armies below are filled from this world, so the new game must be set up first. Its
    // difficulty is fixed at 0.
    campaign::StartNewGame(world, a_, 0);
    battle::WarStep step = {};
    step.unitsA = campaign::FillBattleArmy(world, a_);
    step.unitsB = campaign::FillBattleArmy(world, b_);
    // Side B comes first: with a=0, b=1, province 5 and weather 2 this gives B's first general, 1,
    // 5, A's first general, 0, A's first general again, 2.
    step.setup = {step.unitsB.units[0].general, b_, province_, step.unitsA.units[0].general, a_,
                  step.unitsA.units[0].general, weather_};
    step.formationA = formationA_;
    step.formationB = formationB_;
    step.moveA = moveA_;
    step.moveB = moveB_;
    // The braces zeroed the whole step, so these two need their -1 set explicitly.
    step.rivalPair = step.musicSlot = -1;
    // The registry is asked first, so a scene registered in place of the field battle is used here
    // too; BattleScene is built directly only when it returns null.
    engine::Scene* battle = battle::CreateWarScene(battle::WarSceneKind::kFieldBattle);
    if (!battle) battle = new battle::BattleScene;
    // The step lives on this call's stack, so the pointer is good only until Enter returns.
    return engine::ChangeScene(battle, engine::kModeBattle, &step);
  }

 private:
  int a_, b_, province_, formationA_, formationB_, weather_, moveA_, moveB_;
};

}  // namespace

void RegisterGameScenes() {
  // The battle scene receives its effects through this function, so the battle code need not
  // include the effects code.
  battle::BattleScene::InstallEffectFactory(effects::CreateSpecialMoveEffect);
  battle::RegisterWarScene(battle::WarSceneKind::kFieldBattle, [] { return new battle::BattleScene; });
  engine::RegisterScene(engine::SceneKind::kOpeningMovie, [] { return new campaign::OpeningMovieScene; });
  engine::RegisterScene(engine::SceneKind::kTitle, [] { return new campaign::TitleScene; });
  engine::RegisterScene(engine::SceneKind::kMap, [] { return new campaign::MapScene; });
  engine::RegisterScene(engine::SceneKind::kEnding, [] { return new campaign::EndingMovieScene; });

  // The war's rounds and their lead-in.
  engine::RegisterScene(engine::SceneKind::kBattleRound, [] { return new battle::BattleRoundScene; });
  // The round scene stands in both registries: the engine's, just above, and the war's.
  battle::RegisterWarScene(battle::WarSceneKind::kRound, [] { return new battle::BattleRoundScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kTalk, [] { return new battle::BattleTalkScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kMovie, [] { return new battle::BattleMovieScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kFormation, [] { return new battle::FormationScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kSiege, [] { return new battle::SiegeScene; });
  battle::RegisterWarScene(battle::WarSceneKind::kAssault, [] { return new battle::CastleAssaultScene; });
}

void RegisterNewGameShortcut(int kingdom, int difficulty) {
  engine::RegisterScene(engine::SceneKind::kOpeningMovie,
                        [kingdom, difficulty] { return new NewGameShortcut(kingdom, difficulty); });
}

void RegisterFieldBattleShortcut(int a, int b, int province, int formationA, int formationB, int weather,
                                 int moveA, int moveB) {
  // Captures by value, since the factory runs after this call has returned and references to the
  // parameters would dangle by then.
  engine::RegisterScene(engine::SceneKind::kOpeningMovie, [=] {
    return new FieldBattleShortcut(a, b, province, formationA, formationB, weather, moveA, moveB);
  });
}
