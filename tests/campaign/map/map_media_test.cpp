/*
 * Checks the numbers that lay out the map's sheets, without loading a picture: provinces get
 * distinct objects, the double shape fits its row, and calendar marks stay apart.
 */
#include "campaign/map/map_media.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace mm = campaign::map_media;

TEST(MapMedia, ProvincesUseTheirObjectsOfTheShapeSheet) {
  struct Case {
    int province, object;
  };
  // Province 18 owns objects 18 and 19; every province above it sits one higher.
  const Case cases[] = {{0, 0}, {17, 17}, {18, 18}, {19, 20}, {25, 26}, {39, 40}};
  for (const Case& c : cases) EXPECT_EQ(mm::ProvinceObject(c.province), c.object) << c.province;
  std::set<int> used;
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    const int o = mm::ProvinceObject(p);
    EXPECT_LT(o, mm::kProvinceObjectCount) << p;
    // The insert reports false for a number already taken, which would mean two provinces sharing
    // one object.
    EXPECT_TRUE(used.insert(o).second) << p;
  }
  EXPECT_FALSE(used.count(mm::kDoubleWidthProvince + 1));
  // Its double-width shape stays in one row of cells.
  EXPECT_LT(mm::ProvinceObject(mm::kDoubleWidthProvince) % mm::kShapeColumns, mm::kShapeColumns - 1);
  EXPECT_LE(mm::kProvinceObjectCount, mm::kShapeColumns * mm::kShapeRows);
}

TEST(MapMedia, MonthMarkersSitApartOnTheCalendar) {
  for (int a = 0; a < mm::kMonths; ++a)
    for (int b = a + 1; b < mm::kMonths; ++b) {
      const mm::SheetRect p = mm::MonthMarkRect(a), q = mm::MonthMarkRect(b);
      // The comparisons are strict, so marks that merely touch do not overlap.
      const bool overlap = p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
      EXPECT_FALSE(overlap) << a << " " << b;
    }
}

}  // namespace
