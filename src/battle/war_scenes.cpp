/*
 * Keeps one scene factory per WarSceneKind in a shared table, which registration fills and
 * creation calls.
 */
#include "battle/war_scenes.h"

#include <utility>

namespace battle {
namespace {

// The table is built on first use, so it exists however early a registration comes. The index is
// unchecked: callers pass a valid kind.
WarSceneFactory& Slot(WarSceneKind kind) {
  static WarSceneFactory factories[static_cast<int>(WarSceneKind::kCount)];
  return factories[static_cast<int>(kind)];
}

bool Valid(WarSceneKind kind) { return kind >= WarSceneKind::kRound && kind < WarSceneKind::kCount; }

}  // namespace

void RegisterWarScene(WarSceneKind kind, WarSceneFactory factory) {
  if (Valid(kind)) Slot(kind) = std::move(factory);
}

engine::Scene* CreateWarScene(WarSceneKind kind) {
  if (!Valid(kind) || !Slot(kind)) return nullptr;
  return Slot(kind)();
}

void ClearWarScenes() {
  for (int i = 0; i < static_cast<int>(WarSceneKind::kCount); ++i) Slot(static_cast<WarSceneKind>(i)) = nullptr;
}

}  // namespace battle
