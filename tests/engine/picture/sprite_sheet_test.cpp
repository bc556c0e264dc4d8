/*
 * Checks the sprite sheet loader by writing small text descriptions and a generated bitmap into
 * the fixture's folder tree and reading them through LoadSpriteSheet. Header, Object and Join
 * build the record lists, so a test can alter one record and keep the rest valid. The media
 * folders must be set up before Load, which takes its path from them. Record order matters
 * throughout, because keys are searched forward from the current position and a required one that
 * is missing or already passed makes the load return 0. The last test runs that key search alone,
 * without a sheet.
 */
#include "engine/picture/sprite_sheet.h"

#include <gtest/gtest.h>

#include "../media/media_test_support.h"
#include "engine/media/data_file.h"
#include "engine/media/media_folders.h"
#include "headless_fixture.h"

namespace {

using media_test::Bmp;
using media_test::Records;

// Returns the bytes of a bitmap file with a two-colour palette. The pixels are left as the builder
// makes them, since no test here reads one.
std::vector<uint8_t> Picture(int w, int h) {
  Bmp b;
  b.width = w;
  b.height = h;
  b.palette = {0x000000, 0xFFFFFF};
  return b.Build();
}

// The records that must come first, in the order the loader looks for them. The number is only
// announced here: the caller has to add that many ImageFile and UnitSize pairs, and the failure
// cases leave some out on purpose.
std::vector<std::string> Header(int images) {
  return {"ScreenSize=640, 480", "Options=1, 2, 3", "Crossthatch=4,5,6,7", "Background=0",
          "ImageNumber=" + std::to_string(images)};
}

// One object's records. The options stay at index 3 and the pattern last, which the failure
// messages of ValueSyntax rely on when they print object[3] and object.back().
std::vector<std::string> Object(const std::string& options = "Options=1, 0, 3, 1, 0",
                                const std::string& pattern_number = "PatternNumber=3",
                                const std::string& pattern = "Pattern=2,1 0") {
  std::vector<std::string> r = {
      "ObjectName=thing",  "Size&Image=16, 16, 0", "Transparent=1, 255, 1", options,
      "Static=9, 8, 7, 6", pattern_number,         "Position=10, 20, 1, 2", "Speed=10, 3, -1, 20"};
  // An empty text leaves the record out altogether; adding it would put a blank record in front of
  // the next object.
  if (!pattern.empty()) r.push_back(pattern);
  return r;
}

// Keeps the parts in argument order, on which the forward key search depends.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The sheet is new for each test but shared by the loads within one, so the table tests also show
// that a load replaces what the previous case left.
class SpriteSheetTest : public media_test::MediaTreeTest {
 protected:
  void SetUp() override {
    // The base class goes first because the next lines use its tree.
    MediaTreeTest::SetUp();
    ASSERT_EQ(engine::SetupMediaFoldersIn(tree_.Root()), 1);
    tree_.File("Data1/Bitmap1/sheet/pic.bmp", Picture(64, 32));
  }
  // Writes the description and loads it.
  int Load(const std::vector<std::string>& records, engine::SpriteSheet* sheet) {
    // Each call overwrites the same file. It is written with forward slashes and opened with a
    // backslash, so the loader has to bring both forms to one path.
    tree_.File("Data1/Bitmap1/sheet/s.apj", Records(records));
    return engine::LoadSpriteSheet(engine::Media().Data1Bitmap + "sheet\\s.apj", sheet);
  }

  engine::SpriteSheet sheet_;
};

TEST_F(SpriteSheetTest, WholeDescriptionIsRead) {
  // The empty record before ObjectNumber must be skipped by the key search.
  ASSERT_EQ(
      Load(Join({Header(1), {"ImageFile=0,pic.bmp", "UnitSize=16, 16", "", "ObjectNumber=1"}, Object()}), &sheet_), 1);
  EXPECT_EQ(sheet_.ScreenWidth, 640);
  EXPECT_EQ(sheet_.ScreenHeight, 480);
  EXPECT_EQ(sheet_.Options[2], 3);
  EXPECT_EQ(sheet_.Crossthatch[3], 7);
  ASSERT_EQ(sheet_.ImageCount, 1);
  const engine::SheetImage& im = sheet_.Images[0];
  ASSERT_TRUE(im.Surface);
  EXPECT_EQ(im.PictureWidth, 64);
  EXPECT_EQ(im.PictureHeight, 32);
  // 64 / 16 = 4 columns times 32 / 16 = 2 rows.
  EXPECT_EQ(im.CellCount, 8);
  EXPECT_EQ(im.Columns, 4);
  ASSERT_TRUE(im.Surface->ColorKey().has_value());
  EXPECT_EQ(*im.Surface->ColorKey(), 0u);
  ASSERT_EQ(sheet_.ObjectCount, 1);
  const engine::SpriteObject& o = sheet_.Objects[0];
  EXPECT_EQ(o.Width, 16);
  EXPECT_EQ(o.Image, 0);
  EXPECT_EQ(o.KeyFlag, 1);
  EXPECT_EQ(o.KeyColor, 255);
  EXPECT_EQ(o.Shadow, 1);
  // "Options=1, 0, 3, 1, 0" fills Bounce, Loop, Option3 and MirrorX in this order, so bounce comes
  // before loop.
  EXPECT_EQ(o.Bounce, 1);
  EXPECT_EQ(o.Loop, 0);
  EXPECT_EQ(o.Option3, 3);
  EXPECT_EQ(o.MirrorX, 1);
  EXPECT_EQ(o.Static[0], 9);
  EXPECT_EQ(o.Static[3], 6);
  EXPECT_EQ(o.StartX, 10);
  EXPECT_EQ(o.OffsetY, 2);
  EXPECT_EQ(o.FramesPerSecond, 10);
  EXPECT_EQ(o.MoveY, -1);
  EXPECT_EQ(o.MovesPerSecond, 20);
  EXPECT_EQ(o.PatternCount, 3);
  // "Pattern=2,1 0" mixes a comma and a blank as separators, and both must split the numbers.
  EXPECT_EQ(o.Pattern[0], 2);
  EXPECT_EQ(o.Pattern[2], 0);
  EXPECT_EQ(o.State, 0);
  EXPECT_EQ(o.BlendMode, 0);
  EXPECT_EQ(engine::FreeSpriteSheet(&sheet_), 1);
  EXPECT_EQ(sheet_.ImageCount, 0);
  EXPECT_EQ(sheet_.ObjectCount, 0);
  EXPECT_FALSE(sheet_.Images[0].Surface);
}

// A unit side that is zero, negative or missing becomes the picture's side, and a larger one is
// cut to it. Cells are counted whole: 20 x 10 in 64 x 32 gives 3 columns and 3 rows, so 9 cells
// with the remainder dropped, while 100 x 5 becomes 64 x 5, one column of 6.
TEST_F(SpriteSheetTest, UnitSizeRules) {
  struct Case {
    const char* unit;
    int uw, uh, cells, columns;
  };
  const Case cases[] = {
      {"UnitSize=0, 0", 64, 32, 1, 1},   {"UnitSize=16, 16", 16, 16, 8, 4}, {"UnitSize=100, 5", 64, 5, 6, 1},
      {"UnitSize=-4, 33", 64, 32, 1, 1}, {"UnitSize=20,10", 20, 10, 9, 3},  {"UnitSize", 64, 32, 1, 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(Join({Header(1), {"ImageFile=0,pic.bmp", c.unit, "ObjectNumber=0"}}), &sheet_), 1) << c.unit;
    const engine::SheetImage& im = sheet_.Images[0];
    EXPECT_EQ(im.UnitWidth, c.uw) << c.unit;
    EXPECT_EQ(im.UnitHeight, c.uh) << c.unit;
    EXPECT_EQ(im.CellCount, c.cells) << c.unit;
    EXPECT_EQ(im.Columns, c.columns) << c.unit;
  }
}

// The pattern record is taken by its place after Speed and not by its key, so "P=" serves as well
// as "Pattern=", but without an equal sign no number is read. Runs of blanks, commas and line
// breaks count as one separator.
TEST_F(SpriteSheetTest, ValueSyntax) {
  struct Case {
    std::vector<std::string> object;
    int bounce, mirror_x, count;
    std::vector<int> pattern;
  };
  const Case cases[] = {
      // A blank before "=" puts the "=" into the value: no option is read.
      {Object("Options =1, 0, 3, 1, 0"), 0, 0, 3, {2, 1, 0}},
      {Object("options=1,0,3,1,0"), 1, 1, 3, {2, 1, 0}},
      {Object("  Options=1, 0, 3, 1, 0"), 1, 1, 3, {2, 1, 0}},
      // More numbers than PatternNumber: the first ones; fewer: a smaller count.
      {Object("Options=0,0,0,0,0", "PatternNumber=2", "P=5, 6, 7, 8"), 0, 0, 2, {5, 6}},
      {Object("Options=0,0,0,0,0", "PatternNumber=5", "P=5,6"), 0, 0, 2, {5, 6}},
      {Object("Options=0,0,0,0,0", "PatternNumber=3", "no equal sign 1 2 3"), 0, 0, 0, {}},
      {Object("Options=0,0,0,0,0", "PatternNumber=3", "P= -1 ,, 4\n5"), 0, 0, 3, {-1, 4, 5}},
      // At most 30 entries are kept.
      {Object("Options=0,0,0,0,0", "PatternNumber=40",
              "P=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32"),
       0,
       0,
       30,
       {0, 1, 2}},
      {Object("Options=0,0,0,0,0", "PatternNumber=0", ""), 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(Join({Header(1), {"ImageFile=pic.bmp", "UnitSize=16,16", "ObjectNumber=1"}, c.object}), &sheet_), 1);
    const engine::SpriteObject& o = sheet_.Objects[0];
    EXPECT_EQ(o.Bounce, c.bounce) << c.object[3];
    EXPECT_EQ(o.MirrorX, c.mirror_x) << c.object[3];
    EXPECT_EQ(o.PatternCount, c.count) << c.object.back();
    // The expected list may hold just the first entries, as in the 30-entry case, so the count is
    // checked separately.
    for (size_t i = 0; i < c.pattern.size(); ++i) EXPECT_EQ(o.Pattern[i], c.pattern[i]) << c.object.back();
    // The case after the 30-entry one expects 0 here, so a load has to clear the entries of the
    // load before it.
    EXPECT_EQ(o.Pattern[29], c.count == 30 ? 29 : 0) << c.object.back();
  }
  EXPECT_TRUE(sheet_.Images[0].Surface) << "\"ImageFile=pic.bmp\" without a number loads the path";
}

TEST_F(SpriteSheetTest, CountsAboveTheLimitsAreCut) {
  // 25 pictures named, 20 kept: the forward scan skips the other five.
  std::vector<std::string> recs = Header(25);
  for (int i = 0; i < 25; ++i) {
    recs.push_back("ImageFile=0,pic.bmp");
    recs.push_back("UnitSize=16,16");
  }
  recs.push_back("ObjectNumber=1");
  recs = Join({recs, Object()});
  ASSERT_EQ(Load(recs, &sheet_), 1);
  EXPECT_EQ(sheet_.ImageCount, 20);
  EXPECT_TRUE(sheet_.Images[19].Surface);
  EXPECT_EQ(sheet_.ObjectCount, 1);

  // 250 objects asked for and 201 present: 200 are read.
  recs = Join({Header(1), {"ImageFile=0,pic.bmp", "UnitSize=16,16", "ObjectNumber=250"}});
  // The announced 250 must be cut to 200 before reading starts; otherwise the search for a 202nd
  // object would run off the end and fail the whole load.
  for (int k = 0; k < 201; ++k) recs = Join({recs, Object()});
  ASSERT_EQ(Load(recs, &sheet_), 1);
  EXPECT_EQ(sheet_.ObjectCount, 200);
  EXPECT_EQ(sheet_.Objects[199].PatternCount, 3);
}

// Each case breaks off at a different point. With the keys out of order, the search for ScreenSize
// passes over Options, which can then no longer be found.
TEST_F(SpriteSheetTest, FailuresKeepWhatWasLoadedForFree) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"no ScreenSize", {"Options=1,2,3"}},
      {"keys out of order",
       {"Options=1,2,3", "ScreenSize=1,2", "Crossthatch=1,2,3,4", "Background=0", "ImageNumber=0", "ObjectNumber=0"}},
      {"background file missing",
       {"ScreenSize=1,2", "Options=1,2,3", "Crossthatch=1,2,3,4", "Background=1", "ImageNumber=0"}},
      {"second image missing", Join({Header(2), {"ImageFile=0,pic.bmp", "UnitSize=16,16"}})},
      {"unit size missing", Join({Header(1), {"ImageFile=0,pic.bmp"}})},
      {"object number missing", Join({Header(1), {"ImageFile=0,pic.bmp", "UnitSize=16,16"}})},
      {"fewer objects than named",
       Join({Header(1), {"ImageFile=0,pic.bmp", "UnitSize=16,16", "ObjectNumber=3"}, Object(), Object()})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.records, &sheet_), 0) << c.name;
    // The sheet may be half filled here, for example when the second ImageFile was not found, so
    // freeing must cope with empty slots.
    engine::FreeSpriteSheet(&sheet_);
    EXPECT_EQ(sheet_.ImageCount, 0) << c.name;
    for (const auto& im : sheet_.Images) EXPECT_FALSE(im.Surface) << c.name;
  }
}

TEST_F(SpriteSheetTest, MissingDescriptionLeavesTheSheetAlone) {
  // A marker value: when the file cannot be opened, the load returns 0 before it touches the
  // sheet.
  sheet_.ScreenWidth = 77;
  EXPECT_EQ(engine::LoadSpriteSheet(engine::Media().Data1Bitmap + "sheet\\none.apj", &sheet_), 0);
  EXPECT_EQ(sheet_.ScreenWidth, 77);
}

TEST_F(SpriteSheetTest, PicturesAreTakenBelowTheDescriptionsFolder) {
  // This picture really exists, so its empty slot below comes from the path leading out of the
  // folder and not from a missing file.
  tree_.File("Data1/Bitmap1/outside.bmp", Picture(8, 8));
  ASSERT_EQ(Load(Join({Header(3),
                       {"ImageFile=0,..\\outside.bmp", "UnitSize=0,0", "ImageFile=0,/etc/passwd", "UnitSize=0,0",
                        "ImageFile=0,PIC.BMP", "UnitSize=0,0", "ObjectNumber=0"}}),
                 &sheet_),
            1);
  // A picture that is not taken does not fail the load. Its slot stays in place with no surface,
  // width 0 and one cell, so later images keep their numbers.
  EXPECT_FALSE(sheet_.Images[0].Surface);
  EXPECT_EQ(sheet_.Images[0].PictureWidth, 0);
  EXPECT_EQ(sheet_.Images[0].CellCount, 1);
  EXPECT_FALSE(sheet_.Images[1].Surface);
  EXPECT_TRUE(sheet_.Images[2].Surface);
}

TEST(FindApjKey, ScanIsForwardAndCaseBlind) {
  readers::DataFile f(Records({"", "  Alpha=1", "beta = x", "Gamma", "Delta=a=b\nc", "alpha=2"}));
  std::string v = "unchanged";
  // The key ends at the blank, so the equal sign becomes part of the value.
  ASSERT_EQ(readers::FindApjKey(&f, &v, "BETA"), 1);
  EXPECT_EQ(v, "= x");
  ASSERT_EQ(readers::FindApjKey(&f, &v, "gamma"), 1);
  // A record that is only a key still counts as found, with an empty value.
  EXPECT_EQ(v, "");
  ASSERT_EQ(readers::FindApjKey(&f, &v, "Delta"), 1);
  // Only the first equal sign splits, and the value ends at the line break.
  EXPECT_EQ(v, "a=b");
  ASSERT_EQ(readers::FindApjKey(&f, &v, "ALPHA"), 1);
  EXPECT_EQ(v, "2");  // the earlier Alpha was passed over
  v = "unchanged";
  // The search has reached the end; a miss returns 0 and must not touch the caller's string.
  EXPECT_EQ(readers::FindApjKey(&f, &v, "Alpha"), 0);
  EXPECT_EQ(v, "unchanged");
}

}  // namespace
