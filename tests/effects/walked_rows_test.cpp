// Where an effect draws what belongs in front of a row the battle does not
// walk: after the row walked just before it.
#include "effects/pieces/walked_rows.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"

namespace {

class WalkedRowsTest : public effects_test::EffectTest {};

TEST_F(WalkedRowsTest, AnEmptyRowBelongsToTheRowWalkedBeforeIt) {
  struct Case {
    int row, walked;
  };
  EXPECT_EQ(effects::WalkedRowFor(*scene, 13), 13) << "no row holds soldiers";
  Put(0, 5, 0, 150);
  Put(1, 20, 0, -180);
  for (const Case c : {Case{13, 5}, Case{5, 5}, Case{20, 20}, Case{29, 20}, Case{3, 5}, Case{0, 5}, Case{21, 20}})
    EXPECT_EQ(effects::WalkedRowFor(*scene, c.row), c.walked) << c.row;
}

}  // namespace
