// Which row's call carries a part of an effect meant for a row the field
// battle skips because no soldier stands there.
#include <gtest/gtest.h>

#include <vector>

#include "effect_fixture.h"
#include "effects/pieces/called_row.h"

namespace {

class CalledRowTest : public effects_test::EffectTest {};

TEST_F(CalledRowTest, ASkippedRowGoesWithTheNextRowCalledOrTheLastOne) {
  struct Case {
    std::vector<int> rowsA, rowsB;  // rows holding a soldier
    int row, called;
  };
  const Case cases[] = {
      {{5, 20}, {}, 20, 20},     // held: itself
      {{5, 20}, {}, 6, 20},      // the next row held, of either army
      {{5}, {12}, 6, 12},
      {{5, 20}, {}, 29, 20},     // none after: the last held
      {{5, 20}, {}, 0, 5},
      {{}, {}, 29, 29},          // nothing held: itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
    for (int r : c.rowsA) scene->rowCountA[r] = 3;
    for (int r : c.rowsB) scene->rowCountB[r] = 1;
    EXPECT_EQ(effects::CalledRow(*scene, c.row), c.called);
  }
}

}  // namespace
