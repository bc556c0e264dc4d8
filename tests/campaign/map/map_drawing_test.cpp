/*
 * Checks the map's drawing by reading pixels back from the 640 by 480 back buffer, and in one test
 * from the screen. A test brings the buffer to a known state, calls a drawing routine, then
 * compares pixels with the loaded pictures, with computed colours or with an earlier copy.
 * Expected positions come from the sheet objects, shifted by kMapOffsetX for things on the map, so
 * they follow the loaded media. Tests that alter a sheet object put its cell back at the end. The
 * music test draws nothing and follows the tier and its sound slot.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/world/queries.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "map_scene_fixture.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;
namespace mm = map_media;

class MapDrawingTest : public MapSceneTest {
 protected:
  platform::Surface& Back() { return *engine::BackBuffer(); }
  // The columns that the last tint reached on a black screen.
  std::pair<int, int> TintedColumns() {
    // Both start values lie off the screen, so an untouched screen gives {640, -1}. Callers
    // recognise that nothing was tinted by the high column being -1 or below the low one.
    int lo = 640, hi = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Back().GetPixel(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
  }
};

TEST_F(MapDrawingTest, ProvinceEighteenIsTintedAtTwiceItsObjectsWidth) {
  Enter();
  ASSERT_TRUE(map().ProvinceSheet && map().ShapePicture.Loaded());
  // The neighbours on both sides are measured as well, to show that the doubling stays with the
  // one province.
  for (int p : {17, 18, 19}) {
    const engine::SpriteObject& o = map().ProvinceSheet->Objects[mm::ProvinceObject(p)];
    // Black is needed because TintedColumns counts any pixel that is not zero.
    platform::Fill(Back(), Back().Bounds(), 0);
    map().HighlightProvince(p, 0);
    const auto [lo, hi] = TintedColumns();
    ASSERT_GE(hi, lo) << p << " tints something";
    const int left = o.X + mm::kMapOffsetX;
    EXPECT_GE(lo, left) << p;
    if (p == mm::kDoubleWidthProvince) {
      // For an object 60 wide at column 100, a single width ends by column 159; reaching 160 or
      // more proves that the second half was drawn.
      EXPECT_GE(hi, left + o.Width) << "the second half is tinted too";
      EXPECT_LT(hi, left + 2 * o.Width);
    } else {
      EXPECT_LT(hi, left + o.Width) << p;
    }
  }
  platform::Fill(Back(), Back().Bounds(), 0);
  // The screen is cleared once for the three calls, so a tint from any of them would fail the
  // check below.
  map().HighlightProvince(40, 0);
  map().HighlightProvince(-1, 0);
  map().HighlightKingdom(kNoOwner, 0);
  EXPECT_EQ(TintedColumns().second, -1) << "numbers outside the tables tint nothing";
}

// Every pixel of a province's rectangle is half its style's colour where the
// shape picture's cell holds index 1 and untouched elsewhere, in every style,
// and again once the province's object points at another cell.
TEST_F(MapDrawingTest, AHighlightTintsExactlyTheShapesPixels) {
  Enter();
  ASSERT_TRUE(map().ProvinceSheet && map().ShapePicture.Loaded());
  const IndexedPicture& shapes = map().ShapePicture;
  const uint16_t grey = 0x8410;
  // Works out the expected picture from the object's current cell and compares the whole
  // rectangle. A failed ASSERT leaves only this lambda, so the loops that call it go on with the
  // next case.
  auto check = [&](int p, int style) {
    platform::Fill(Back(), Back().Bounds(), grey);
    map().HighlightProvince(p, style);
    const engine::SpriteObject& o = map().ProvinceSheet->Objects[mm::ProvinceObject(p)];
    const int w = std::min(p == mm::kDoubleWidthProvince ? 2 * o.Width : o.Width, mm::kTintWidth);
    const int h = std::min(o.Height, mm::kTintHeight);
    const int c = o.Pattern[0];
    // Cells are numbered row by row: the remainder gives the column and the quotient the row. With
    // 8 columns, cell 19 would be column 3 of row 2.
    const int cx = (c % mm::kShapeColumns) * mm::kShapeCell, cy = (c / mm::kShapeColumns) * mm::kShapeCell;
    const uint32_t colour = platform::PixelFromColor(Back().Format(), map().ShapeColours[mm::kShapeColourForStyle[style]]);
    // Halving a 5-6-5 pixel pushes the lowest bit of red and of green into the field below, and
    // the mask removes those bits. The grey 0x8410 becomes 0x4208; a red of 0xF800 becomes 0x7800,
    // and the sum is 0xBA08. Neither field can overflow, since both halves stay under half its
    // range.
    const uint32_t tinted = ((grey >> 1) & 0x7BEF) + ((colour >> 1) & 0x7BEF);
    int shown = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The bounds are tested before the index is formed: a rectangle may reach past the
        // picture, and too large a column would otherwise read from the next row.
        const bool inside = cx + x < shapes.width && cy + y < shapes.height &&
                            shapes.indices[static_cast<size_t>(cy + y) * shapes.width + cx + x] == 1;
        const uint32_t got = Back().GetPixel(o.X + mm::kMapOffsetX + x, o.Y + y);
        ASSERT_EQ(got, inside ? tinted : grey) << "province " << p << " style " << style << " at " << x << "," << y;
        shown += inside;
      }
    // Without this, a cell holding no index 1 would pass with nothing tinted at all.
    EXPECT_GT(shown, 0) << p;
  };
  for (int style = 0; style < mm::kShapeStyles; ++style)
    for (int p : {0, 11, 18, 39}) check(p, style);
  engine::SpriteObject& o = map().ProvinceSheet->Objects[mm::ProvinceObject(3)];
  const int own = o.Pattern[0];
  check(3, 0);
  // Province 3 now borrows province 4's cell but keeps its own place. The check passes only if the
  // highlight reads the cell from the object when it draws, not from the province number.
  o.Pattern[0] = map().ProvinceSheet->Objects[mm::ProvinceObject(4)].Pattern[0];
  check(3, 0);
  o.Pattern[0] = own;
}

// A sheet may name cells before or after the shape picture: only pixels of
// the picture are read (the sanitizer build would see any other read), and
// nothing outside the province's rectangle is tinted.
TEST_F(MapDrawingTest, ACellOutsideTheShapePictureReadsNothingOutsideIt) {
  Enter();
  ASSERT_TRUE(map().ProvinceSheet && map().ShapePicture.Loaded());
  engine::SpriteObject& o = map().ProvinceSheet->Objects[mm::ProvinceObject(5)];
  const int own = o.Pattern[0];
  for (int cell : {-1, -8, -1000, 1000, 1 << 20}) {
    o.Pattern[0] = static_cast<decltype(o.Pattern[0])>(cell);
    platform::Fill(Back(), Back().Bounds(), 0);
    map().HighlightProvince(5, 0);
    // The whole screen is searched, since a stray tint could land anywhere. Tinting nothing is
    // also accepted here.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Back().GetPixel(x, y)) {
          ASSERT_GE(x, o.X + mm::kMapOffsetX) << cell;
          ASSERT_LT(x, o.X + mm::kMapOffsetX + o.Width) << cell;
          ASSERT_GE(y, o.Y) << cell;
          ASSERT_LT(y, o.Y + o.Height) << cell;
        }
  }
  o.Pattern[0] = own;
}

TEST_F(MapDrawingTest, TheCalendarSitsAtTheCornerWithTheMonthPictureInside) {
  // The month is set before Enter so that the scene opens with it.
  world.CurrentMonth = 4;
  Enter();
  char name[64];
  // CurrentMonth counts from 0 and the picture names from 1, so month 4 loads picture 5.
  std::snprintf(name, sizeof name, mm::kMonthCalendarFormat, world.CurrentMonth + 1);
  const engine::SurfacePtr month = LoadMapPicture(name);
  ASSERT_TRUE(month);
  map().UpdateMapScreen();
  const uint32_t blue = platform::PixelFromColor(month->Format(), platform::Rgb(0, 0, 255));
  int compared = 0;
  for (int y = 0; y < month->Height(); y += 3)
    for (int x = 0; x < month->Width(); x += 3) {
      // Pure blue pixels are left out, as the calendar beneath may show there. The count at the
      // end makes sure that enough others were compared.
      if (month->GetPixel(x, y) == blue) continue;
      ++compared;
      ASSERT_EQ(Back().GetPixel(mm::kCalendarMonthX + x, mm::kCalendarMonthY + y), month->GetPixel(x, y)) << x << "," << y;
    }
  EXPECT_GT(compared, 50);
  EXPECT_EQ(map().CalendarRect.left, 0);
  EXPECT_EQ(map().CalendarRect.top, 0);
}

TEST_F(MapDrawingTest, TheFaceStandsInItsFrameAndTheSeaAfterThePanel) {
  Enter();
  map().UpdateMapScreen();
  ASSERT_TRUE(map().FacePicture);
  const engine::SpriteObject& frame = map().MenuSheet->Objects[mm::kFaceFrame];
  for (auto [x, y] : {std::pair{0, 0}, {50, 60}, {99, 124}})
    EXPECT_EQ(Back().GetPixel(frame.X + mm::kFaceInset + x, frame.Y + mm::kFaceInset + y),
              map().FacePicture->GetPixel(x, y));
  // A sea pixel under no land, and clear of the calendar and the panel,
  // changes with the pulse.
  int sea_x = -1, sea_y = -1;
  // The inner break leaves one row only; the test on sea_x stops the outer loop.
  for (int y = 0; y < 480 && sea_x < 0; ++y)
    for (int x = 130 - mm::kMapOffsetX; x < mm::kSeaWidth; ++x) {
      const int i = map().SeaPicture.indices[y * map().SeaPicture.width + x];
      // The pixel must have a pulsing index, show through the overlay's colour key, and differ
      // between the two palettes. Without the last condition it could keep its colour through the
      // pulse and fail the final check.
      if (i >= mm::kPulseFirst && i <= mm::kPulseLast && map().ProvinceOverlay->GetPixel(x, y) == *map().ProvinceOverlay->ColorKey() &&
          map().BasePalette[i] != map().PulsePalette[i]) {
        sea_x = x + mm::kMapOffsetX, sea_y = y;
        break;
      }
    }
  ASSERT_GE(sea_x, 0);
  const uint32_t before = Back().GetPixel(sea_x, sea_y);
  // The comma makes a redraw follow each frame, so the pulse reaches the buffer as it moves.
  for (int i = 0; i < 10; ++i) Frame(31), map().UpdateMapScreen();
  EXPECT_NE(Back().GetPixel(sea_x, sea_y), before);
}

TEST_F(MapDrawingTest, SlidingAPictureLeavesTheBackBufferAsItWas) {
  Enter();
  map().UpdateMapScreen();
  const auto copy = platform::Surface::Create(640, 480);
  platform::Blit(*copy, 0, 0, Back(), Back().Bounds());
  auto picture = platform::Surface::Create(200, 80);
  platform::Fill(*picture, picture->Bounds(), 0xF800);
  // The pitch is the bytes in one row. Comparing the memory whole relies on both surfaces having
  // the same pitch and format.
  const size_t bytes = static_cast<size_t>(copy->Pitch()) * 480;
  // Mode 0 slides the picture in and mode 2 slides it out.
  map().PictureOpenClose(picture.get(), 0);
  EXPECT_EQ(std::memcmp(copy->Bits(), Back().Bits(), bytes), 0);
  // A width of 200 is centred from column (640 - 200) / 2 = 220 to 419, so 320 lies inside and
  // 219, checked next, is the last column left of it.
  EXPECT_EQ(sys().Screen().GetPixel(320, 144), 0xF800u) << "the screen shows it centred";
  EXPECT_EQ(sys().Screen().GetPixel(219, 144), copy->GetPixel(219, 144));
  map().PictureOpenClose(picture.get(), 2);
  EXPECT_EQ(std::memcmp(copy->Bits(), Back().Bits(), bytes), 0);
  EXPECT_EQ(std::memcmp(copy->Bits(), sys().Screen().Bits(), bytes), 0) << "gone from the screen too";
}

TEST_F(MapDrawingTest, TheMusicTierChangesOnlyWhenTheMapChoosesItsMusic) {
  Enter();
  EXPECT_EQ(map().Sounds.BgmTier, 0);
  const int slot = map().Sounds.MapBgmSlot;
  ASSERT_GE(slot, 0);
  // Twenty provinces is the lowest count for tier 1. Changing the owners alone must leave the tier
  // as it was until PlayMapBgm runs.
  for (int p = 0; p < 20; ++p) world.ProvinceOwners[p] = world.PlayerKingdom;
  EXPECT_EQ(map().Sounds.BgmTier, 0);
  map().PlayMapBgm();
  EXPECT_EQ(map().Sounds.BgmTier, 1);
  EXPECT_GE(map().Sounds.MapBgmSlot, 0);
  const int tier1 = map().Sounds.MapBgmSlot;
  map().PlayMapBgm();
  EXPECT_EQ(map().Sounds.MapBgmSlot, tier1) << "the same tier keeps its slot";
}

TEST_F(MapDrawingTest, NewsItemsDrawTheirColouredNamesAndOthersNothing) {
  Enter();
  map().PageTimerOn = 0;
  map().News.NewsKingdomB = 3;
  map().News.NewsGeneral = 30;
  const engine::SpriteObject& window = map().MenuSheet->Objects[mm::kMessageWindow];
  const platform::Rect area{window.X, window.Y, window.X + window.Width, window.Y + window.Height};
  auto draw = [&](MessageText text) {
    map().HintText = std::move(text);
    // The map is redrawn before the window, so text from an earlier call does not stay in the
    // pixels being compared.
    map().UpdateMapScreen();
    map().DrawMessageWindow();
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) pixels.push_back(Back().GetPixel(x, y));
    return pixels;
  };
  const auto count = [&](const std::vector<uint32_t>& pixels, platform::ColorRef c) {
    return std::count(pixels.begin(), pixels.end(), platform::PixelFromColor(Back().Format(), c));
  };
  const auto empty = draw({});
  EXPECT_EQ(draw(MessageText::News(5)), empty);
  EXPECT_EQ(draw(MessageText::News(14)), empty);
  const auto joined = draw(MessageText::News(4));
  // Counts are compared with the empty window because its background may already hold some pixels
  // of these colours.
  EXPECT_GT(count(joined, kNewsGreen), count(empty, kNewsGreen)) << "the kingdom in green";
  EXPECT_GT(count(joined, kNewsRed), count(empty, kNewsRed)) << "the general in red";
}

}  // namespace
