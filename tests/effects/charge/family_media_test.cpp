// The generated effect media as the charge, pillar and burst families cut
// it: each picture they open has the cells they read, and every one of
// their moves plays through on it.
#include <gtest/gtest.h>

#include "charge/family_fixture.h"
#include "effects/pieces/effect_art.h"
#include "engine/picture/pictures.h"

namespace effects_test {
namespace {

using ChargeMediaTest = CleanRunTest;

TEST_F(ChargeMediaTest, EveryPictureHasTheCellsItsFamilyReads) {
  struct Case {
    const char* name;
    int cellWidth;  // the width the family mirrors by and steps through
    int columns;
    int rows;  // cells or frames stacked
    int minCellHeight;
  };
  const Case cases[] = {
      {"03", 64, 8, 2, 16},  // charge trail pieces
      {"01", 64, 8, 1, 32},  // charge smoke, parts 32 px apart
      {"19", 80, 1, 3, 3},   // the charging figure: mirrored whole
      {"19b", 80, 1, 3, 3},  // the beast rider
      {"18", 32, 4, 1, 8},   // pillar head
      {"17", 32, 16, 1, 8},  // pillar body
      {"04", 64, 8, 2, 16},  // pillar blast
      {"02", 64, 8, 1, 16},  // burst flames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SurfacePtr p = engine::LoadBitmapSurface(effects::MagicArtPath(c.name));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), c.cellWidth * c.columns);
    EXPECT_EQ(p->Height() % c.rows, 0);
    EXPECT_GE(p->Height() / c.rows, c.minCellHeight);
  }
}

TEST_F(ChargeMediaTest, EveryMovePlaysThroughOnTheGeneratedMedia) {
  for (int move : {117, 121}) ExpectCleanRun(move, 1000);
  for (int move : {82, 29, 83, 19, 24, 84}) ExpectCleanRun(move, 400);
  for (int move : {34, 35, 36}) ExpectCleanRun(move, 400);
}

}  // namespace
}  // namespace effects_test
