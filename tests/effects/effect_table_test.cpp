// The move table: every move 1..126 bound once, the shared classes, the
// factory's refusals, and which families still have no maker.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "effects/effect_table.h"

namespace {

using effects::Family;

TEST(EffectTable, EveryMoveIsBoundExactlyOnce) {
  int count = 0;
  const effects::MoveBinding* rows = effects::MoveBindings(&count);
  // One slot more than the last move, so a move number indexes the list directly; slot 0 stays
  // unused.
  std::vector<int> seen(effects::kLastMove + 1, 0);
  for (int k = 0; k < count; ++k) {
    // The range is asserted, not just expected, because the move is the index into seen below: a
    // row with move 127 would write past the end of the list.
    ASSERT_GE(rows[k].move, effects::kFirstMove);
    ASSERT_LE(rows[k].move, effects::kLastMove);
    ++seen[rows[k].move];
  }
  for (int m = effects::kFirstMove; m <= effects::kLastMove; ++m) EXPECT_EQ(seen[m], 1) << "move " << m;
  // 100 classes with their arguments over 126 moves.
  std::set<std::tuple<int, int, char, int, int>> classes;
  // The set keeps equal rows once, so it counts distinct combinations of family, tier, variant and
  // both arguments. Moves 2, 15, 25 and 51, for example, add a single entry between them.
  for (int k = 0; k < count; ++k)
    classes.insert({static_cast<int>(rows[k].family), rows[k].tier, rows[k].variant, rows[k].arg, rows[k].arg2});
  EXPECT_EQ(classes.size(), 100u);
}

TEST(EffectTable, OutsideTheMovesNothingIsFound) {
  // 0 and 127 lie directly beside the valid range; -1 and 1000 lie well outside it.
  for (int m : {0, 127, -1, 1000}) {
    EXPECT_EQ(effects::FindMoveBinding(m), nullptr) << m;
    EXPECT_EQ(effects::CreateSpecialMoveEffect(m, nullptr), nullptr) << m;
  }
  // The first and last moves show that neither end of the range is cut off.
  ASSERT_NE(effects::FindMoveBinding(1), nullptr);
  EXPECT_EQ(effects::FindMoveBinding(1)->family, Family::kFlameWave);
  ASSERT_NE(effects::FindMoveBinding(126), nullptr);
  EXPECT_EQ(effects::FindMoveBinding(126)->family, Family::kRevive);
}

struct SharedCase {
  std::vector<int> moves;
  Family family;
  int tier;
  char variant;
  int arg, arg2;
};

TEST(EffectTable, MovesThatShareAClassShareItsArguments) {
  const SharedCase cases[] = {
      {{2, 15, 25, 51}, Family::kBigPicture, 3, 0, 0, 0},
      {{6, 20, 68, 126}, Family::kRevive, 2, 0, 5, 0},
      {{18, 21, 28}, Family::kStream, 3, 'D', 0, 0},
      {{26, 56}, Family::kMeteor, 2, 0, 0, 3},
      {{22, 57}, Family::kMeteor, 3, 0, 1, 1},
      {{123}, Family::kSeal, 4, 0, 1, 0},
      {{8}, Family::kWindParticle, 2, 'A', 4, 0},
      {{102}, Family::kStrengthShower, 3, 0, 128, 12},
      {{113}, Family::kWeather, 5, 0, 6, 0},
      {{116}, Family::kWeather, 8, 0, 5, 0},
  };
  for (const SharedCase& c : cases)
    for (int m : c.moves) {
      // Each move is looked up on its own, so moves listed together must agree in all five values,
      // though each has its own row.
      const effects::MoveBinding* b = effects::FindMoveBinding(m);
      ASSERT_NE(b, nullptr) << m;
      EXPECT_EQ(b->family, c.family) << m;
      EXPECT_EQ(b->tier, c.tier) << m;
      EXPECT_EQ(b->variant, c.variant) << m;
      EXPECT_EQ(b->arg, c.arg) << m;
      EXPECT_EQ(b->arg2, c.arg2) << m;
    }
}

// Every family has its maker: no move falls without an effect.
TEST(EffectTable, EveryMoveHasAnEffect) {
  // Moves are gathered rather than checked singly, so a failure prints the whole list. The lookup
  // is dereferenced unchecked, which relies on every move having a row.
  std::vector<int> unbound;
  for (int m = effects::kFirstMove; m <= effects::kLastMove; ++m)
    if (!effects::MakerOf(effects::FindMoveBinding(m)->family)) unbound.push_back(m);
  EXPECT_EQ(unbound, std::vector<int>{});
  // This walks the families themselves, so one that no move uses still needs a maker. kCount is
  // one past the last family and must give null.
  for (int f = 0; f < static_cast<int>(Family::kCount); ++f)
    EXPECT_NE(effects::MakerOf(static_cast<Family>(f)), nullptr) << "family " << f;
  EXPECT_EQ(effects::MakerOf(Family::kCount), nullptr);
}

}  // namespace
