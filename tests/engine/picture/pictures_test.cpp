/*
 * Checks the picture loaders and the surface helpers beneath them, mostly by reading single pixels
 * back. The loader tests write small one-colour bitmaps into a temporary media tree, ask for them
 * by number or path, and compare size, colour and colour key. The mirror, colour and copy tests
 * need no files and work on surfaces made in memory. Most expected pixels are 16-bit 565 values,
 * so 0x001F is blue, 0x07E0 green and 0xF800 red.
 */
#include "engine/picture/pictures.h"

#include <gtest/gtest.h>

#include "../media/media_test_support.h"
#include "engine/media/media_folders.h"
#include "headless_fixture.h"

namespace {

using media_test::Bmp;

std::vector<uint8_t> Solid(int w, int h, uint32_t rgb, bool transformed = false) {
  Bmp b;
  b.width = w;
  b.height = h;
  // A single palette entry gives the whole picture one colour, so a test can sample it anywhere.
  b.palette = {rgb};
  b.transformed = transformed;
  return b.Build();
}

class PicturesTest : public media_test::MediaTreeTest {
 protected:
  void SetUp() override {
    MediaTreeTest::SetUp();
    // The base SetUp comes first because it provides the tree that the media folders are set to
    // here.
    ASSERT_EQ(engine::SetupMediaFoldersIn(tree_.Root()), 1);
  }
};

TEST_F(PicturesTest, LoadBitmapSurfaceGivesAnUnkeyedDisplaySurface) {
  // Stored in lower case but requested below as P.BMP, so finding it depends on a lookup that
  // ignores case.
  tree_.File("Data1/Bitmap1/p.bmp", Solid(3, 2, 0x0000FF));
  auto s = engine::LoadBitmapSurface(engine::Media().Data1Bitmap + "P.BMP");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Format(), platform::PixelFormat::Rgb565());
  EXPECT_EQ(s->Width(), 3);
  EXPECT_EQ(s->Height(), 2);
  EXPECT_EQ(s->GetPixel(2, 1), 0x001Fu);
  EXPECT_FALSE(s->ColorKey().has_value());
  // With a size given, the 3 by 2 picture is stretched to 9 by 4; its far corner must still be
  // blue.
  auto scaled = engine::LoadBitmapSurface(engine::Media().Data1Bitmap + "p.bmp", 9, 4);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->Width(), 9);
  EXPECT_EQ(scaled->GetPixel(8, 3), 0x001Fu);
}

TEST_F(PicturesTest, FacesByNumberAndSize) {
  tree_.File("Data1/Bitmap1/face/40/f40-005.BMP", Solid(40, 40, 0x00FF00));
  tree_.File("Data1/Bitmap1/face/75/f75-219.BMP", Solid(75, 75, 0xFF0000));
  auto f = engine::LoadFace(5, 40);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Width(), 40);
  // 219 is the highest number accepted; 220 and -1 are refused below.
  auto last = engine::LoadFace(219, 75);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->GetPixel(0, 0), 0xF800u);
  // Out of range: null without looking for a file (no message, no close).
  EXPECT_FALSE(engine::LoadFace(220, 40));
  EXPECT_FALSE(engine::LoadFace(-1, 40));
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

TEST_F(PicturesTest, EventAndCommandPicturesSitInTheFrame) {
  // The frame and inner pictures exist only as substitutes, as in the media set.
  tree_.File("Data2/Bitmap2/Event/0380.vhw", Solid(40, 40, 0x0000FF, true));  // Com-eve, all key blue
  tree_.File("Data2/Bitmap2/Event/event17.BMP", Solid(4, 3, 0x00FF00));
  tree_.File("Data2/Bitmap2/Event/event05.BMP", Solid(4, 3, 0xFF0000));
  tree_.File("Data2/Bitmap2/Event/command6.BMP", Solid(4, 3, 0xFFFFFF));
  struct Case {
    bool command;
    int n;
    uint32_t inner;
  };
  // Events 30 and 23 have no file of their own here and must show the green picture of event17.
  // Number 5 has its own red one, and the command case reads from command6.
  const Case cases[] = {
      {false, 30, 0x07E0}, {false, 23, 0x07E0}, {false, 17, 0x07E0}, {false, 5, 0xF800}, {true, 6, 0xFFFF}};
  for (const Case& c : cases) {
    auto s = c.command ? engine::LoadCommandPicture(c.n) : engine::LoadEventPicture(c.n);
    ASSERT_TRUE(s) << c.n;
    ASSERT_TRUE(s->ColorKey().has_value());
    EXPECT_EQ(*s->ColorKey(), 0x001Fu);
    // The 4 by 3 inner picture starts at (10, 23), so it covers x 10 to 13 and y 23 to 25. Two
    // opposite corners must show it, and the pixels just outside must still be the frame's blue
    // key.
    EXPECT_EQ(s->GetPixel(10, 23), c.inner) << c.n;
    EXPECT_EQ(s->GetPixel(13, 25), c.inner) << c.n;
    EXPECT_EQ(s->GetPixel(14, 23), 0x001Fu) << c.n;
    EXPECT_EQ(s->GetPixel(9, 23), 0x001Fu) << c.n;
    EXPECT_EQ(s->GetPixel(10, 26), 0x001Fu) << c.n;
  }
  // Checked before the missing picture below, whose loader does report.
  EXPECT_TRUE(sys().ShownBoxes().empty());
  // A missing inner picture leaves the frame empty (its loader still says so).
  auto empty = engine::LoadEventPicture(3);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetPixel(10, 23), 0x001Fu);
}

TEST_F(PicturesTest, BattleEventPicturePath) {
  // The number is padded to two digits: 7 becomes Bi07.
  tree_.File("Data2/Bitmap2/Attack/Event/Bi07.BMP", Solid(8, 6, 0xFFFFFF));
  auto s = engine::LoadBattleEventPicture(7);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Width(), 8);
}

TEST_F(PicturesTest, BattlefieldPathByWeather) {
  const std::string base = engine::Media().Data2Bitmap + "Battle\\sent03";
  // Weathers 1 and 7 share suffix b, while 4, 5 and 8 have their own. Other values, including -1
  // and 12, fall back to the plain name instead of failing.
  const struct {
    int weather;
    const char* suffix;
  } cases[] = {{0, ""}, {1, "b"}, {2, ""},  {3, ""}, {4, "c"}, {5, "d"},
               {6, ""}, {7, "b"}, {8, "a"}, {9, ""}, {12, ""}, {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(engine::MakeBattlefieldPath(3, c.weather), base + c.suffix + ".BMP") << c.weather;
  EXPECT_EQ(engine::MakeBattlefieldPath(12, 1), engine::Media().Data2Bitmap + "Battle\\sent12b.BMP");
}

TEST(MirrorFrames, WholeCellsMirroredRestLeftBlack) {
  // 250 columns hold four whole cells of 60 and leave 10 over. Each pixel stores x + 1, so no
  // source pixel is 0 and black can only mean that nothing was copied.
  auto strip = platform::Surface::Create(250, 2);
  for (int x = 0; x < 250; ++x)
    for (int y = 0; y < 2; ++y) strip->SetPixel(x, y, static_cast<uint32_t>(x + 1));
  auto m = engine::MirrorFrames(strip.get(), 60);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Width(), 250);
  EXPECT_EQ(m->Height(), 2);
  // Cells keep their order and are flipped inside: for k = 1 and i = 0, column 60 must hold 120,
  // the value from source column 119.
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 60; ++i)
      ASSERT_EQ(m->GetPixel(k * 60 + i, 1), static_cast<uint32_t>(k * 60 + 59 - i + 1)) << k << "," << i;
  for (int x = 240; x < 250; ++x) EXPECT_EQ(m->GetPixel(x, 0), 0u);
  EXPECT_FALSE(m->ColorKey().has_value());
  // A cell width of zero or less, or a missing strip, gives null rather than an empty surface.
  EXPECT_FALSE(engine::MirrorFrames(strip.get(), 0));
  EXPECT_FALSE(engine::MirrorFrames(strip.get(), -3));
  EXPECT_FALSE(engine::MirrorFrames(nullptr, 60));
  // A cell wider than the strip: nothing mirrored, all black.
  auto none = engine::MirrorFrames(strip.get(), 300);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetPixel(0, 0), 0u);
}

TEST(SurfaceColors, MatchAndKey) {
  auto s = platform::Surface::Create(4, 4);
  s->SetPixel(0, 0, 0x1234);
  // The colour argument has blue in its high byte and red in its low byte, the reverse of the
  // 0xRRGGBB used for bitmap pixels.
  EXPECT_EQ(engine::MatchSurfaceColor(s.get(), 0xFF0000), 0x001F);  // pure blue
  EXPECT_EQ(engine::MatchSurfaceColor(s.get(), 0x0000FF), 0xF800);  // pure red
  EXPECT_EQ(engine::MatchSurfaceColor(s.get(), 0), 0);
  EXPECT_EQ(engine::MatchSurfaceColor(s.get(), -1), 0x1234);  // the top-left pixel's own value
  // Without a surface the result is -1, which no 16-bit pixel value can equal.
  EXPECT_EQ(engine::MatchSurfaceColor(nullptr, 0), -1);
  // Setting the key marks a colour as transparent but must not repaint any pixel, as the check on
  // (0, 0) confirms.
  engine::SetSurfaceColorKey(s.get(), 0);
  ASSERT_TRUE(s->ColorKey().has_value());
  EXPECT_EQ(*s->ColorKey(), 0u);
  EXPECT_EQ(s->GetPixel(0, 0), 0x1234u);  // keeps its colour

  auto wide = platform::Surface::Create(2, 2, platform::PixelFormat::Rgb888(32));
  // Red 0x40, green 0x80 and blue 0xFF are reordered to 0x4080FF; with eight bits a channel
  // nothing is rounded.
  EXPECT_EQ(engine::MatchSurfaceColor(wide.get(), 0x00FF8040), 0x4080FF);
}

TEST(SurfaceColors, CopyBitmapStretchesAndConverts) {
  auto bitmap = platform::Surface::Create(2, 1, platform::PixelFormat::Rgb888(32));
  bitmap->SetPixel(0, 0, 0xFF0000);  // red
  bitmap->SetPixel(1, 0, 0x0000FF);  // blue
  auto s = platform::Surface::Create(4, 2);
  // A source width and height of 0 mean the whole bitmap. Stretching 2 by 1 to 4 by 2 turns each
  // source pixel into a 2 by 2 block, so the colour changes at x = 2.
  EXPECT_EQ(engine::CopyBitmapToSurface(s.get(), bitmap.get(), 0, 0, 0, 0), 0);
  EXPECT_EQ(s->GetPixel(0, 0), 0xF800u);
  EXPECT_EQ(s->GetPixel(1, 1), 0xF800u);
  EXPECT_EQ(s->GetPixel(2, 0), 0x001Fu);
  EXPECT_EQ(s->GetPixel(3, 1), 0x001Fu);
  // A part of the bitmap over the whole surface.
  EXPECT_EQ(engine::CopyBitmapToSurface(s.get(), bitmap.get(), 1, 0, 1, 1), 0);
  // The source part is the blue pixel alone, so the corner that was red turns blue.
  EXPECT_EQ(s->GetPixel(0, 0), 0x001Fu);
  // A missing surface or bitmap gives -1, while a successful copy gives 0.
  EXPECT_EQ(engine::CopyBitmapToSurface(nullptr, bitmap.get(), 0, 0, 0, 0), -1);
  EXPECT_EQ(engine::CopyBitmapToSurface(s.get(), nullptr, 0, 0, 0, 0), -1);
}

}  // namespace
