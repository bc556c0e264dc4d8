/*
 * Maps each scene kind to a registered factory; registering a kind again replaces its factory.
 */
#include "engine/scene/scene_registry.h"

#include <array>

namespace engine {
namespace {
// Built on first use, so registration works even during static initialisation.
std::array<SceneFactory, static_cast<size_t>(SceneKind::kCount)>& Factories() {
  static std::array<SceneFactory, static_cast<size_t>(SceneKind::kCount)> f;
  return f;
}
}  // namespace

void RegisterScene(SceneKind kind, SceneFactory factory) { Factories()[static_cast<size_t>(kind)] = std::move(factory); }

Scene* CreateScene(SceneKind kind) {
  const SceneFactory& f = Factories()[static_cast<size_t>(kind)];
  return f ? f() : nullptr;
}

}  // namespace engine
