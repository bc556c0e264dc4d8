#pragma once

// The deployment grid: one cell a soldier place, shared by both armies'
// deployments (army A is deployed completely before army B).

#include <cstdint>

#include "battle/field/battle_scene.h"

namespace battle {

inline constexpr uint16_t kShapeCell = 0x8000;   // the place belongs to the formation
inline constexpr uint16_t kPickedCell = 0x4000;  // a soldier was picked for it
inline constexpr uint16_t kSpareCellBit = 0x2000;

using DeploymentGrid = uint16_t[kDepthRows][kRowPlaces];

// Marks the cells of formation f for n soldiers; a formation outside 0..9
// marks none. The grid is cleared first.
void MarkFormationShape(int formation, int n, DeploymentGrid& grid);
// Picks cells of the shape for n soldiers (Random draws in the game's order).
void PickFormationCells(int n, DeploymentGrid& grid);
// States of the army's places from the picked cells: the first n from the
// back corner stay, one filling pass adds places beside them.
void FitArmy(SoldierGrid& army, int n, const DeploymentGrid& grid);

}  // namespace battle
