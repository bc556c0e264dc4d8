#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/picture/sprite_sheet.h"

namespace {

constexpr uint32_t kBackground = 0x7777;

// An 8 x 4 picture of two 4 x 4 cells; cell 0 holds 1..16 row by row, cell 1
// 101..116, so any pixel of the neighbouring cell shows.
engine::SurfacePtr TwoCells() {
  auto p = platform::Surface::Create(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) p->SetPixel(x, y, static_cast<uint32_t>((x < 4 ? 1 : 101) + y * 4 + x % 4));
  return p;
}

struct Fixture {
  engine::SpriteSheet sheet;
  engine::SurfacePtr target = platform::Surface::Create(8, 8);
  engine::SpriteObject o{};

  Fixture() {
    sheet.ImageCount = 1;
    sheet.Images[0].Surface = TwoCells();
    engine::SetSurfaceColorKey(sheet.Images[0].Surface.get(), 0);
    o.State = 1;
    o.Width = o.Height = 4;
    o.PatternCount = 1;
    o.Pattern[0] = 0;
    platform::Fill(*target, target->Bounds(), kBackground);
  }
  int Draw() { return engine::DrawSprite(target.get(), &sheet, &o); }
};

// What the target must hold after drawing cell 0 at (x, y).
std::string Expected(int x, int y, bool mx, bool my) {
  std::string out;
  for (int ty = 0; ty < 8; ++ty) {
    for (int tx = 0; tx < 8; ++tx) {
      const int i = tx - x, j = ty - y;
      uint32_t v = kBackground;
      if (i >= 0 && i < 4 && j >= 0 && j < 4) v = static_cast<uint32_t>(1 + (my ? 3 - j : j) * 4 + (mx ? 3 - i : i));
      out += std::to_string(v) + (tx == 7 ? "\n" : " ");
    }
  }
  return out;
}

std::string Dump(const platform::Surface& s) {
  std::string out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) out += std::to_string(s.GetPixel(x, y)) + (x == s.Width() - 1 ? "\n" : " ");
  return out;
}

TEST(DrawSprite, ClippedAtEveryEdgeMirroredOrNot) {
  for (int x : {-5, -3, -1, 0, 2, 5, 7, 8})
    for (int y : {-5, -2, 0, 3, 6, 8})
      for (int mx = 0; mx < 2; ++mx)
        for (int my = 0; my < 2; ++my) {
          Fixture f;
          f.o.X = x;
          f.o.Y = y;
          f.o.MirrorX = mx;
          f.o.MirrorY = my;
          f.Draw();
          EXPECT_EQ(Dump(*f.target), Expected(x, y, mx, my)) << "at " << x << "," << y << " mirror " << mx << my;
        }
}

TEST(DrawSprite, LeftEdgePutsTheObjectAtZero) {
  Fixture f;
  f.o.X = -3;
  EXPECT_EQ(f.Draw(), 1);
  EXPECT_EQ(f.o.X, 0);
  EXPECT_EQ(f.target->GetPixel(0, 0), 4u);  // the cell's last column
  // Wholly off to the left: still tried, still put at 0.
  Fixture g;
  g.o.X = -10;
  EXPECT_EQ(g.Draw(), 1);
  EXPECT_EQ(g.o.X, 0);
  EXPECT_EQ(g.target->GetPixel(0, 0), kBackground);
}

TEST(DrawSprite, WhatIsShownAndWhatIsNot) {
  struct Case {
    const char* name;
    void (*set)(Fixture&);
    int result;
    uint32_t at_origin;
  };
  const Case cases[] = {
      {"plain", [](Fixture&) {}, 1, 1},
      {"second cell", [](Fixture& f) { f.o.Pattern[0] = 1; }, 1, 101},
      {"off", [](Fixture& f) { f.o.State = 0; }, 0, kBackground},
      {"negative cell", [](Fixture& f) { f.o.Pattern[0] = -1; }, 0, kBackground},
      {"cell below the picture", [](Fixture& f) { f.o.Pattern[0] = 2; }, 0, kBackground},
      {"image out of range", [](Fixture& f) { f.o.Image = 1; }, 0, kBackground},
      {"negative image", [](Fixture& f) { f.o.Image = -1; }, 0, kBackground},
      {"no picture", [](Fixture& f) { f.sheet.Images[0].Surface.reset(); }, 0, kBackground},
      {"zero width", [](Fixture& f) { f.o.Width = 0; }, 0, kBackground},
      {"negative height", [](Fixture& f) { f.o.Height = -4; }, 0, kBackground},
      {"stopped past the end shows entry 0",
       [](Fixture& f) {
         f.o.PatternCount = 2;
         f.o.Pattern[1] = 1;
         f.o.PatternIndex = 2;
       },
       1, 1},
      {"index below 0 shows entry 0",
       [](Fixture& f) {
         f.o.PatternCount = 2;
         f.o.Pattern[1] = 1;
         f.o.PatternIndex = -1;
       },
       1, 1},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.set(f);
    EXPECT_EQ(f.Draw(), c.result) << c.name;
    EXPECT_EQ(f.target->GetPixel(0, 0), c.at_origin) << c.name;
  }
  EXPECT_EQ(engine::DrawSprite(nullptr, nullptr, nullptr), 0);
}

TEST(DrawSprite, ColourKeyIsChangedOnlyWhenTheObjectsKeyDiffers) {
  Fixture f;
  f.sheet.Images[0].Surface->SetPixel(0, 0, 0);       // black: the key set at load
  f.sheet.Images[0].Surface->SetPixel(1, 0, 0xFFFF);  // white
  f.o.KeyFlag = 1;
  f.o.KeyColor = 0;
  f.Draw();
  EXPECT_EQ(f.target->GetPixel(0, 0), kBackground);
  EXPECT_EQ(f.target->GetPixel(1, 0), 0xFFFFu);

  f.o.KeyColor = 0xFFFFFF;
  platform::Fill(*f.target, f.target->Bounds(), kBackground);
  f.Draw();
  EXPECT_EQ(*f.sheet.Images[0].Surface->ColorKey(), 0xFFFFu);
  EXPECT_EQ(f.sheet.Images[0].LastKey, 0xFFFFFF);
  EXPECT_EQ(f.target->GetPixel(0, 0), 0u);
  EXPECT_EQ(f.target->GetPixel(1, 0), kBackground);

  // Without the key flag the picture is copied whole and its key stays.
  f.o.KeyFlag = 0;
  f.o.KeyColor = 0;
  f.Draw();
  EXPECT_EQ(f.target->GetPixel(1, 0), 0xFFFFu);
  EXPECT_EQ(*f.sheet.Images[0].Surface->ColorKey(), 0xFFFFu);
}

TEST(DrawSprite, BlendsStayInsideTheTarget) {
  for (int mode : {1, 2}) {
    for (int x : {-2, 6}) {
      Fixture f;
      platform::Fill(*f.target, f.target->Bounds(), 0x0800);
      f.o.BlendMode = mode;
      f.o.X = x;
      f.o.Y = 6;
      EXPECT_EQ(f.Draw(), 1);
      EXPECT_EQ(f.o.X, x);  // only the plain mode moves the object
      for (int ty = 0; ty < 8; ++ty)
        for (int tx = 0; tx < 8; ++tx) {
          const bool inside = tx >= x && tx < x + 4 && ty >= 6;
          const uint32_t v = f.target->GetPixel(tx, ty);
          if (!inside) {
            EXPECT_EQ(v, 0x0800u) << mode << " " << tx << "," << ty;
          } else if (mode == 1) {
            EXPECT_EQ(v, 0x0800u | static_cast<uint32_t>(1 + (ty - 6) * 4 + (tx - x))) << tx << "," << ty;
          } else {
            EXPECT_NE(v, 0x0800u) << tx << "," << ty;
          }
        }
    }
  }
}

TEST(BlitSpriteFrame, NegativeSizesMirror) {
  auto pic = TwoCells();
  auto target = platform::Surface::Create(4, 4);
  EXPECT_EQ(engine::BlitSpriteFrame(target.get(), 0, 0, -4, -4, pic.get(), 4, 0, 0, 0, 0), 0);
  EXPECT_EQ(target->GetPixel(0, 0), 116u);
  EXPECT_EQ(target->GetPixel(3, 3), 101u);
  // A source rectangle reaching past the picture is cut to it.
  auto t2 = platform::Surface::Create(8, 8);
  engine::BlitSpriteFrame(t2.get(), 0, 0, 6, 6, pic.get(), 4, 0, 0, 0, 0);
  EXPECT_EQ(t2->GetPixel(3, 3), 116u);
  EXPECT_EQ(t2->GetPixel(4, 0), 0u);
  EXPECT_EQ(t2->GetPixel(0, 4), 0u);
}

}  // namespace

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kBig = 1 << 30;

// A sprite anywhere an int can put it draws nothing at all, or exactly the
// part of its cell that falls on the target; never outside it, never UB.
TEST(DrawSprite, ExtremePositionsAndSizesStayInsideTheTarget) {
  struct Case {
    int x, y, w, h;
    int mirror_x, mirror_y;
    int blend;
  };
  std::vector<Case> cases;
  for (int x : {kMin, kMin + 1, -kBig, kBig, kMax - 1, kMax})
    for (int y : {kMin, 0, kMax})
      for (int mirror = 0; mirror < 2; ++mirror)
        for (int blend : {0, 2, 1}) cases.push_back({x, y, 4, 4, mirror, mirror, blend});
  for (int size : {kMax, kBig, kMax - 1})
    for (int x : {kMin, -kBig, 0, 3})
      for (int mirror = 0; mirror < 2; ++mirror)
        for (int blend : {0, 2}) cases.push_back({x, 0, size, size, mirror, 0, blend});
  for (const Case& c : cases) {
    Fixture f;
    f.o.X = c.x;
    f.o.Y = c.y;
    f.o.Width = c.w;
    f.o.Height = c.h;
    f.o.MirrorX = c.mirror_x;
    f.o.MirrorY = c.mirror_y;
    f.o.BlendMode = c.blend;
    f.Draw();
    // A 4 x 4 cell at these positions is wholly off the 8 x 8 target; a huge
    // one shows at most the picture's 4 rows, and plain copies only its pixels.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const uint32_t v = f.target->GetPixel(x, y);
        if (c.w == 4 || y >= 4) {
          ASSERT_EQ(v, kBackground) << c.x << "," << c.y << " " << c.w << " at " << x << "," << y;
        } else if (c.blend == 0) {
          ASSERT_TRUE(v == kBackground || (v >= 1 && v <= 116)) << c.x << " " << c.w << " at " << x << "," << y;
        }
      }
  }
  // A huge cell from x 0 shows the whole picture, cut to its own size.
  Fixture f;
  f.o.Width = f.o.Height = kMax;
  f.Draw();
  EXPECT_EQ(f.target->GetPixel(0, 0), 1u);
  EXPECT_EQ(f.target->GetPixel(7, 3), 116u);
  EXPECT_EQ(f.target->GetPixel(0, 4), kBackground);
}

TEST(DrawSprite, CellNumbersAndSizesPastTheIntRangeShowNothing) {
  for (int cell : {kMax, kBig})
    for (int size : {kMax, kBig, 4}) {
      Fixture f;
      f.o.Pattern[0] = cell;
      f.o.Width = f.o.Height = size;
      EXPECT_EQ(f.Draw(), 0) << cell << " " << size;
      EXPECT_EQ(Dump(*f.target), Expected(100, 100, false, false)) << cell << " " << size;
    }
}

TEST(BlitSpriteFrame, ExtremeArgumentsWriteOnlyInsideTheTarget) {
  const int values[] = {kMin, kMin + 1, -kBig, -1, 0, 2, kBig, kMax};
  for (int x : values)
    for (int sx : values)
      for (int w : {kMin, -kBig, -4, 4, kBig, kMax}) {
        Fixture f;
        engine::BlitSpriteFrame(f.target.get(), x, x, w, w, f.sheet.Images[0].Surface.get(), sx, sx, 0, 0, 0);
        for (int y = 0; y < 8; ++y)
          for (int tx = 0; tx < 8; ++tx) {
            const uint32_t v = f.target->GetPixel(tx, y);
            ASSERT_TRUE(v == kBackground || (v >= 1 && v <= 116)) << x << " " << sx << " " << w;
          }
      }
  // A huge cell that starts as far left of the target as of the picture
  // shows the whole picture at the origin.
  Fixture f;
  engine::BlitSpriteFrame(f.target.get(), -kBig, -kBig, kMax, kMax, f.sheet.Images[0].Surface.get(), -kBig, -kBig, 0,
                          0, 0);
  EXPECT_EQ(f.target->GetPixel(0, 0), 1u);
  EXPECT_EQ(f.target->GetPixel(7, 3), 116u);
}

}  // namespace
