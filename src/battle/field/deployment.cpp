/*
 * Turns each general's formation and soldier count into a filled soldier grid. One army at a time,
 * the formation is marked on a working grid, cells are picked from it at random and the picks are
 * trimmed or topped up towards the count; DeployArmies then fills in the soldiers' records.
 * Marking clears the shared working grid, so one army must be fitted before the next is marked.
 * The row heights and bob tables used in drawing are set here too.
 */
#include "battle/field/deployment.h"

#include <cmath>
#include <cstring>

#include "campaign/world/world.h"
#include "engine/random.h"

namespace battle {
namespace {

bool InShape(int f, int n, int r, int c) {
  switch (f) {
    case 0: {
      // A wedge pointing at the enemy: row 14 starts at column 66 - 61 = 5, row 15 at 0 and row 16
      // at 5 again, while row 0 starts at 66 and stays empty.
      const int k = r <= 14 ? r : 30 - r;
      int from = 66 - k * 66 / 15;
      if (from < 0) from = 0;
      return c >= from;
    }
    case 1: return c >= 2 * r;
    case 2: return c >= 2 * (29 - r);
    case 3: {
      // Two rings of an ellipse reaching 33 columns and 15 rows from its centre, in integers: 225
      // is 15 squared, 1089 is 33 squared and R their product. Being squared, R / 16, R / 4 and 9
      // * R / 16 lie a quarter, half and three quarters of the way out.
      const int d = 225 * (c - 33) * (c - 33) + 1089 * (r - 15) * (r - 15);
      const int R = 245025;
      return (R / 16 <= d && d < R / 4) || (9 * R / 16 <= d && d < R);
    }
    case 4: return c >= 30;
    case 5: return r >= 8 && r <= 23;
    case 6: return r <= 14 ? c >= 2 * r : c >= 2 * (30 - r);
    case 7:
      if (n <= 20) return r >= 14 && r <= 15 && c >= 20 && c <= 49;
      return r >= 14 && r <= 15 && c >= 10 && c <= 65;
    case 8:
      if (n <= 20)
        return (r >= 12 && r <= 16 && c >= 20 && c <= 22) || (r >= 14 && r <= 15 && c >= 32 && c <= 47);
      return (r >= 7 && r <= 21 && c >= 20 && c <= 23) || (r >= 14 && r <= 15 && c >= 32 && c <= 51);
    case 9:
      if (n <= 20)
        return (r >= 12 && r <= 16 && c >= 35 && c <= 37) || (r >= 14 && r <= 15 && c >= 46 && c <= 59);
      return (r >= 9 && r <= 19 && c >= 35 && c <= 39) || (r >= 14 && r <= 15 && c >= 46 && c <= 65);
    default: return false;
  }
}

bool Occupied(const SoldierGrid& army, int r, int c) {
  if (r < 0 || r >= kDepthRows || c < 0 || c >= kRowPlaces) return false;
  return army[r][c].state != 0;
}

campaign::General& GeneralOf(campaign::World& world, int g) {
  static campaign::General none;
  campaign::General* p = campaign::FindGeneral(world, g);
  if (!p) {
    none = {};
    return none;
  }
  return *p;
}

}  // namespace

void MarkFormationShape(int formation, int n, DeploymentGrid& grid) {
  std::memset(grid, 0, sizeof grid);
  for (int r = 0; r < kDepthRows; ++r)
    for (int c = 0; c < kRowPlaces; ++c)
      if (InShape(formation, n, r, c)) grid[r][c] |= kShapeCell;
}

void PickFormationCells(int n, DeploymentGrid& grid) {
  int m = 0;
  for (auto& row : grid)
    for (uint16_t& cell : row) {
      cell &= static_cast<uint16_t>(~(kSpareCellBit | kPickedCell));
      if (cell & kShapeCell) ++m;
    }
  // Without a shape cell i could never grow and the loop below would not end.
  if (n <= 0 || m == 0) return;
  // The count is only tested between passes, so a pass may pick more than
  // n (FitArmy keeps the first n); a cell picked twice counts twice.
  int i = 0;
  while (i < n) {
    for (auto& row : grid)
      for (uint16_t& cell : row) {
        // With more soldiers than cells each shape cell passes: 120 soldiers on the 112 cells of
        // formation 7 take two passes, and FitArmy must look for the other 8 places.
        if ((cell & kShapeCell) && engine::Random(m) < n) {
          cell |= kPickedCell;
          ++i;
        }
      }
  }
}

void FitArmy(SoldierGrid& army, int n, const DeploymentGrid& grid) {
  for (int r = 0; r < kDepthRows; ++r)
    for (int c = 0; c < kRowPlaces; ++c) army[r][c].state = (grid[r][c] & kPickedCell) ? 1 : 0;
  // Starting at the nearest row's rear end makes surplus picks fall away from the far rows first.
  for (int r = kDepthRows - 1; r >= 0; --r)
    for (int c = kRowPlaces - 1; c >= 0; --c) {
      if (army[r][c].state == 0) continue;
      if (n > 0)
        --n;
      else
        army[r][c].state = 0;
    }
  if (n <= 0) return;
  // A place added here counts as a neighbour for the next ones, so the block can grow by more than
  // one place.
  for (int r = kDepthRows - 2; r >= 0 && n > 0; --r)
    for (int c = kRowPlaces - 2; c >= 32 && n > 0; --c) {
      if (army[r][c].state != 0) continue;
      const bool beside = Occupied(army, r, c - 1) || Occupied(army, r, c + 1) || Occupied(army, r - 1, c) ||
                          Occupied(army, r + 1, c);
      if (!beside) continue;
      if (n == 1 || engine::Random(n) != 0) {
        army[r][c].state = 1;
        --n;
      }
    }
  // Soldiers still without a place are not deployed.
}

int BattleScene::DeployArmies() {
  static DeploymentGrid grid;
  campaign::General& a = GeneralOf(world(), playerGeneral);
  campaign::General& b = GeneralOf(world(), opponentGeneral);

  std::memset(soldiersA, 0, sizeof soldiersA);
  MarkFormationShape(formationA, a.soldiers, grid);
  PickFormationCells(a.soldiers, grid);
  FitArmy(soldiersA, a.soldiers, grid);

  std::memset(soldiersB, 0, sizeof soldiersB);
  MarkFormationShape(formationB, b.soldiers, grid);
  PickFormationCells(b.soldiers, grid);
  FitArmy(soldiersB, b.soldiers, grid);

  strengthA = a.strength;
  strengthB = b.strength;
  int valueA = strengthA;
  // Only the fighting value drops, by 2 or 3 but not below 1; strengthA keeps the general's own.
  if (world().DifficultyFlag == 1) {
    valueA -= 2 + engine::Random(2);
    if (valueA < 1) valueA = 1;
  }
  const int valueB = strengthB;

  totalA = totalB = 0;
  int sum = 0;
  for (int i = 0; i < kDepthRows; ++i) {
    sum += i;
    // Row gaps widen towards the viewer: 435 is the sum of 0 to 29, so row 15 lies at 120 * 160 /
    // 435 = 44 and row 29 at 160.
    rowY[i] = sum * 160 / 435;
    rowCountA[i] = rowCountB[i] = 0;
    for (int j = 0; j < kRowPlaces; ++j) {
      for (int side = 0; side < 2; ++side) {
        Soldier& s = side == 0 ? soldiersA[i][j] : soldiersB[i][j];
        if (s.state == 0) continue;
        int& total = side == 0 ? totalA : totalB;
        const campaign::General& g = side == 0 ? a : b;
        if (total >= g.soldiers) {
          s.state = 0;
          continue;
        }
        s = {};
        s.state = kSoldierStanding;
        s.direction = side == 0 ? -1 : 1;
        s.x = side == 0 ? 150 + 30 * j : -180 - 30 * j;
        s.y = rowY[i];
        s.attack = s.guard = side == 0 ? valueA : valueB;
        s.morale = g.morale;
        s.row = i;
        s.frame = engine::Random(2);
        ++(side == 0 ? rowCountA[i] : rowCountB[i]);
        ++total;
      }
    }
    rowStartA[i] = rowCountA[i];
    rowStartB[i] = rowCountB[i];
  }

  // An amplitude of 5 to 9 keeps the truncated sine within 8 either way, so its magnitude can
  // index bobScale's 15 columns. The scale grows from a quarter in row 0 to the full value in row
  // 29: 8 becomes 2 or 8.
  const int amplitude = 5 + engine::Random(5);
  for (int k = 0; k < 100; ++k) bobSine[k] = static_cast<int>(std::sin(k * 2 * 3.14 / 100) * amplitude);
  for (int r = 0; r < kDepthRows; ++r)
    for (int j = 0; j < 15; ++j) bobScale[r][j] = static_cast<int>(j * (r * 3 / 29.0 + 1) * 0.25);
  return 1;
}

}  // namespace battle
