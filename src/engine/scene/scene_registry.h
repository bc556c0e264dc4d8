#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace engine {

// Scenes that a scene of another subsystem hands over to. The program
// registers a constructor for each, so that no library includes the one above
// it.
enum class SceneKind {
  kOpeningMovie,
  kTitle,
  kMap,
  kBattleRound,
  kEnding,
  kCount,
};

using SceneFactory = std::function<Scene*()>;

void RegisterScene(SceneKind kind, SceneFactory factory);
// A new scene of that kind, or null when none is registered.
Scene* CreateScene(SceneKind kind);

}  // namespace engine
