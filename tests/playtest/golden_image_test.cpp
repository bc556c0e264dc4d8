// A stored screen and the screen of a run: each differing pixel is
// counted and marked in the picture of the difference.
#include "golden_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CompareImages, CountsEachDifferingPixelAndMarksItInRed) {
  RgbImage expected{4, 3, std::vector<uint8_t>(4 * 3 * 3, 90)};
  RgbImage actual = expected;
  EXPECT_EQ(CompareImages(expected, actual).pixels, 0);

  auto set = [&](int x, int y, uint8_t r) { actual.rgb[(y * 4 + x) * 3] = r; };
  set(2, 1, 91);  // one step of one channel is a difference
  set(0, 2, 0);
  const ImageDifference d = CompareImages(expected, actual);
  EXPECT_TRUE(d.same_size);
  EXPECT_EQ(d.pixels, 2);
  EXPECT_EQ(d.first_x, 2);
  EXPECT_EQ(d.first_y, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t* p = &d.picture.rgb[(y * 4 + x) * 3];
      const bool differs = (x == 2 && y == 1) || (x == 0 && y == 2);
      if (differs) {
        EXPECT_EQ(std::vector<uint8_t>(p, p + 3), (std::vector<uint8_t>{255, 0, 0})) << x << "," << y;
      } else {
        EXPECT_EQ(p[0], p[1]) << "grey at " << x << "," << y;
        EXPECT_EQ(p[1], p[2]) << "grey at " << x << "," << y;
        EXPECT_LT(p[0], 90) << "dimmed at " << x << "," << y;
      }
    }
}

TEST(CompareImages, ADifferentSizeDiffersEverywhere) {
  const RgbImage expected{4, 3, std::vector<uint8_t>(4 * 3 * 3, 0)};
  const RgbImage actual{3, 4, std::vector<uint8_t>(3 * 4 * 3, 0)};
  const ImageDifference d = CompareImages(expected, actual);
  EXPECT_FALSE(d.same_size);
  EXPECT_EQ(d.pixels, 12);
}

}  // namespace
