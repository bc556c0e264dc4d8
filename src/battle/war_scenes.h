#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace battle {

// The scenes of a war name their successors by kind, so that each lands on
// its own and tests can stand in for the ones they do not drive. The program
// registers the real ones. The round scene is entered with a WarOpening, the
// others with a WarStep (battle/records.h), all with mode 4.
enum class WarSceneKind {
  kRound,
  kTalk,
  kMovie,
  kFormation,
  kFieldBattle,
  kSiege,
  kAssault,
  kCount,
};

using WarSceneFactory = std::function<engine::Scene*()>;

void RegisterWarScene(WarSceneKind kind, WarSceneFactory factory);
// A new scene of that kind, or null when none is registered.
engine::Scene* CreateWarScene(WarSceneKind kind);
// Forgets every registration (tests).
void ClearWarScenes();

}  // namespace battle
