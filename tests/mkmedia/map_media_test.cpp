// What the map's generated media must hold for the map scene to show the
// provinces it means: the sea pulses only where the land leaves it open, the
// tint shapes lie on their own land, the marks stand on their provinces, the
// panel's pieces give the room the scene draws into, and the sounds open.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <filesystem>
#include <string>

#include "campaign/map/map_media.h"
#include "engine/media/dib.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/sound/wave_file.h"
#include "generated_tree_fixture.h"
#include "mkmedia/map/map_geometry.h"
#include "mkmedia/media_tree.h"
#include "platform/files.h"
#include "sound/map_sounds.h"
#include "sound/sound_media.h"

namespace {

namespace fs = std::filesystem;
namespace mm = campaign::map_media;

// Pure blue in 5-6-5 pixels, with only the five low bits set. The overlay carries it wherever
// there is no land.
constexpr uint32_t kKeyBlue565 = 0x001F;

// Reads the generated map in two ways: Dib keeps the palette indices, which the pulsing and the
// tinting depend on, while surfaces and sprite sheets give the pixels and places the scene works
// with. The tests hold these against the constants in map_media and against the generator's own
// Geometry.
class MapMediaTest : public GeneratedTreeTest {
 protected:
  static void SetUpTestSuite() {
    MakeTree("varnholt-map-media-");
    mkmedia::WriteMediaTree(*root_);
    // The map's sounds are only written if the general ones succeeded, and the flag is true only
    // when both did.
    sounds_ok_ = mkmedia::WriteSoundMedia(*root_) && mkmedia::WriteMapSoundMedia(*root_);
  }

  // Failures are recorded with EXPECT, since ASSERT can't be used in a function that returns a
  // value. The caller then gets a default PackedDib.
  static readers::PackedDib Dib(const char* name) {
    auto real = engine::ResolveMediaPath(engine::Media().Data1Bitmap + name);
    EXPECT_TRUE(real) << name;
    auto dib = real ? engine::ReadDibFile(*real, readers::HeaderTransform::kOn) : std::nullopt;
    EXPECT_TRUE(dib) << name;
    return dib ? *dib : readers::PackedDib{};
  }
  // Colour index of an 8-bit DIB, top row first.
  static int Index(const readers::PackedDib& dib, int x, int y) {
    // Rows are stored bottom up and padded to a multiple of four bytes. A picture 10 wide and 5
    // high has a stride of 12, and its top row is found at 4 * 12.
    const readers::DibHeader h = dib.Header();
    const int stride = (h.width + 3) / 4 * 4;
    return dib.Pixels()[static_cast<size_t>(h.height - 1 - y) * stride + x];
  }
  // A colour table entry is four bytes: blue, green, red and one unused. The result is packed as
  // 0xRRGGBB, unlike the 16-bit values GetPixel is compared with.
  static uint32_t Colour(const readers::PackedDib& dib, int entry) {
    const uint8_t* c = dib.ColorTable() + 4 * entry;
    return (c[2] << 16) | (c[1] << 8) | c[0];
  }
  // The caller owns the returned sheet. The tests hold it in a unique_ptr, which deletes the
  // struct, and call FreeSpriteSheet first for what it holds.
  static engine::SpriteSheet* Sheet(const char* name) {
    auto* sheet = new engine::SpriteSheet;
    EXPECT_EQ(engine::LoadSpriteSheet(engine::Media().Data1Bitmap + name, sheet), 1) << name;
    return sheet;
  }

  static inline bool sounds_ok_ = false;
};

TEST_F(MapMediaTest, TheSeaPulsesExactlyWhereTheLandLeavesItOpen) {
  const readers::PackedDib sea = Dib(mm::kSeaPicture), floor = Dib(mm::kPulsePicture);
  auto land = engine::LoadBitmapSurface(engine::Media().Data1Bitmap + mm::kProvinceOverlay);
  ASSERT_TRUE(land);
  int open_sea = 0, open_pulsing = 0, hidden_pulsing = 0;
  for (int y = 0; y < mm::kSeaHeight; ++y)
    for (int x = 0; x < mm::kSeaWidth; ++x) {
      // The overlay decides what is water and the sea picture's palette index decides what pulses.
      // The two are drawn separately, so this is where a mismatch between them would show.
      const bool water = land->GetPixel(x, y) == kKeyBlue565;
      const bool pulses = Index(sea, x, y) >= mm::kPulseFirst && Index(sea, x, y) <= mm::kPulseLast;
      open_sea += water;
      open_pulsing += water && pulses;
      hidden_pulsing += !water && pulses;
    }
  // Open water pulses but for a compass; only a name or a castle at the
  // coast hangs over pulsing water. The sea is a good part of the map, and
  // the land the larger one.
  EXPECT_GT(open_pulsing, open_sea * 95 / 100);
  // With 100000 open pixels, more than 95000 must pulse and fewer than 4000 pulsing ones may lie
  // hidden under the overlay.
  EXPECT_LT(hidden_pulsing, open_sea / 25);
  EXPECT_GT(open_sea, mm::kSeaWidth * mm::kSeaHeight / 8);
  EXPECT_LT(open_sea, mm::kSeaWidth * mm::kSeaHeight / 2);
  // The floor darkens every pulsing entry and leaves the others alone.
  for (int e = 0; e < mm::kPaletteSize; ++e) {
    const uint32_t a = Colour(sea, e), b = Colour(floor, e);
    if (e < mm::kPulseFirst || e > mm::kPulseLast) {
      EXPECT_EQ(a, b) << e;
      continue;
    }
    // Each channel is compared by itself, so a brighter red can't hide behind a darker blue. The
    // inequality after it makes sure that at least one channel really drops.
    for (int shift : {0, 8, 16}) EXPECT_LE((b >> shift) & 0xFF, (a >> shift) & 0xFF) << e;
    EXPECT_NE(a, b) << e;
  }
}

TEST_F(MapMediaTest, EachShapeLiesOnItsOwnLandAndCoversItsRegions) {
  const readers::PackedDib shapes = Dib(mm::kShapePicture);
  EXPECT_EQ(Colour(shapes, 0), 0x0000FFu);  // outside: the kingdom selection keys it out
  for (int style = 0; style < mm::kShapeStyles; ++style) {
    const int entry = mm::kShapeColourForStyle[style];
    EXPECT_NE(Colour(shapes, entry), 0u) << style;
    // Comparing with the earlier styles only still covers each pair once.
    for (int other = 0; other < style; ++other) EXPECT_NE(Colour(shapes, entry), Colour(shapes, mm::kShapeColourForStyle[other]));
  }
  std::unique_ptr<engine::SpriteSheet> sheet(Sheet(mm::kProvinceSheet));
  auto land = engine::LoadBitmapSurface(engine::Media().Data1Bitmap + mm::kProvinceOverlay);
  ASSERT_TRUE(land);
  // One entry per screen pixel, holding the province that tints it or -1 for none. It is filled
  // shape by shape, then used to check overlaps, marker points and click regions.
  std::vector<int> claimed(static_cast<size_t>(mm::kScreenWidth) * mm::kScreenHeight, -1);
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    const engine::SpriteObject& o = sheet->Objects[mm::ProvinceObject(p)];
    // The sheet gives the double-width province half its real width, so its shape runs on into the
    // next cell to the right.
    const int w = o.Width * (p == mm::kDoubleWidthProvince ? 2 : 1), h = o.Height;
    ASSERT_LE(w, p == mm::kDoubleWidthProvince ? mm::kTintWidth : mm::kShapeCell) << p;
    ASSERT_LE(h, mm::kTintHeight) << p;
    // The first pattern entry is the cell number, counted along the rows. With 8 columns, cell 10
    // would be column 2 of row 1.
    const int cell = o.Pattern[0];
    const int cx = (cell % mm::kShapeColumns) * mm::kShapeCell, cy = (cell / mm::kShapeColumns) * mm::kShapeCell;
    // A shape two cells wide must not start in the last column, where its right half would fall
    // off the picture.
    ASSERT_LE(cx + w, mm::kShapeColumns * mm::kShapeCell) << p;
    int inside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int i = Index(shapes, cx + x, cy + y);
        // Shape pixels may only be 0, outside, or 1, inside.
        ASSERT_LT(i, 2) << p;
        if (i != 1) continue;
        ++inside;
        const int mx = o.StartX + x, my = o.StartY + y;
        ASSERT_NE(land->GetPixel(mx, my), kKeyBlue565) << "province " << p << " tints the sea at " << mx << "," << my;
        // Object positions are in map coordinates, which match the overlay directly. The claimed
        // table is in screen coordinates, so x is moved by kMapOffsetX while y stays as it is.
        int& owner = claimed[static_cast<size_t>(my) * mm::kScreenWidth + mx + mm::kMapOffsetX];
        ASSERT_EQ(owner, -1) << "provinces " << owner << " and " << p << " overlap";
        // Writes through the reference into the table. The assertion before it means a pixel, once
        // claimed, never changes hands.
        owner = p;
      }
    EXPECT_GT(inside, 0) << p;
    // The castle round the marker point, under the owner's flag, and the
    // point the selection puts the pointer on, stand on their own province.
    const mkmedia::MapPoint m = mkmedia::Geometry().markers[p];
    // Can be checked before the later provinces are laid down, because an overlap would stop the
    // test rather than replace this claim.
    EXPECT_EQ(claimed[static_cast<size_t>(m.y - 3) * mm::kScreenWidth + m.x + mm::kMapOffsetX], p) << p;
    EXPECT_EQ(claimed[static_cast<size_t>(m.y + 2) * mm::kScreenWidth + m.x + 2 + mm::kMapOffsetX], p) << p;
  }
  // A click selects the province whose land it falls on, nearly everywhere.
  int region = 0, covered = 0;
  for (int p = 0; p < mm::kProvinceCount; ++p)
    for (const mkmedia::MapBox& r : mkmedia::Geometry().regions[p])
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
          ++region;
          // Runs after all shapes are claimed. Of 50000 region pixels, more than 45000 must belong
          // to the province whose region they are in.
          covered += claimed[static_cast<size_t>(y) * mm::kScreenWidth + x + mm::kMapOffsetX] == p;
        }
  EXPECT_GT(covered, region * 9 / 10) << covered << " of " << region;
  engine::FreeSpriteSheet(sheet.get());
}

TEST_F(MapMediaTest, MarksStandAtTheProvincesMarkerPoints) {
  std::unique_ptr<engine::SpriteSheet> owners(Sheet(mm::kOwnerMarkSheet)), news(Sheet(mm::kNewsMarkSheet));
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    // Owner and news marks are measured from the same marker point, each with its own offset, so
    // moving a marker must move both.
    const mkmedia::MapPoint m = mkmedia::Geometry().markers[p];
    EXPECT_EQ(owners->Objects[p].StartX, m.x + mm::kOwnerMarkOffsetX) << p;
    EXPECT_EQ(owners->Objects[p].StartY, m.y + mm::kOwnerMarkOffsetY) << p;
    EXPECT_EQ(news->Objects[p].StartX, m.x + mm::kNewsMarkOffsetX) << p;
    EXPECT_EQ(news->Objects[p].StartY, m.y + mm::kNewsMarkOffsetY) << p;
    EXPECT_EQ(owners->Objects[p].Width, mm::kOwnerMarkWidth);
  }
  // The player's flag, the hover flag and the bare pole look different.
  platform::Surface& cells = *owners->Images[0].Surface;
  // Copies one frame out of the strip, where frames stand side by side in a single row, so whole
  // frames can be compared as vectors.
  auto cell = [&](int f) {
    std::vector<uint32_t> px;
    for (int y = 0; y < mm::kOwnerMarkHeight; ++y)
      for (int x = 0; x < mm::kOwnerMarkWidth; ++x) px.push_back(cells.GetPixel(f * mm::kOwnerMarkWidth + x, y));
    return px;
  };
  EXPECT_NE(cell(mm::kOwnerHoverFrames[0]), cell(mm::kOwnerPlayerFrames[0]));
  // Neighbouring frames of the player's flag must differ, or its animation would have a still
  // step.
  EXPECT_NE(cell(mm::kOwnerPlayerFrames[0]), cell(mm::kOwnerPlayerFrames[1]));
  EXPECT_NE(cell(mm::kOwnerPlayerFrames[0]), cell(mm::kOwnerStillFrame));
  engine::FreeSpriteSheet(owners.get());
  engine::FreeSpriteSheet(news.get());
}

// Edges may touch. A piece 10 wide at x = 5 fits an outer rectangle that ends at 15, but at x = 6
// it doesn't.
bool Within(const mm::SheetRect& inner, const mm::SheetRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(MapMediaTest, ThePanelPiecesGiveTheRoomTheSceneDrawsInto) {
  std::unique_ptr<engine::SpriteSheet> menu(Sheet(mm::kMenuSheet));
  const mm::SheetRect screen{0, 0, mm::kScreenWidth, mm::kScreenHeight};
  for (int o = 0; o < mm::kMenuObjectCount; ++o) {
    // Ties the file to the kMenuRects table. The room checks further down use only the table, so
    // they speak for the sheet because of this loop.
    const mm::SheetRect r = mm::kMenuRects[o];
    const engine::SpriteObject& obj = menu->Objects[o];
    EXPECT_EQ(obj.StartX, r.x) << o;
    EXPECT_EQ(obj.StartY, r.y) << o;
    EXPECT_EQ(obj.Width, r.width) << o;
    EXPECT_EQ(obj.Height, r.height) << o;
    EXPECT_TRUE(Within(r, screen)) << o;
  }
  struct Room {
    const char* what;
    mm::SheetRect inner, outer;
  };
  const mm::SheetRect buttons = mm::kMenuRects[mm::kButtonPanel], window = mm::kMenuRects[mm::kMessageWindow];
  const mm::SheetRect face = mm::kMenuRects[mm::kFaceFrame];
  // Each row sets what the scene draws against the piece that must contain it. Buttons have a
  // pixel between them but none after the last: four tiles 18 high would take 4 * 19 - 1 = 75. The
  // panel figures are screen coordinates, while the two calendar rows count from the calendar's
  // own corner, hence their outer rectangle at 0, 0.
  const Room rooms[] = {
      {"four buttons", {buttons.x + 6, buttons.y + 6, mm::kHighlightTileWidth, mm::kButtonCount * (mm::kHighlightTileHeight + 1) - 1}, buttons},
      {"two lines of 16-pixel text", {window.x + 10, window.y + 18, window.width - 20, 2 * 16 + 2}, window},
      {"the page arrow", {window.x + window.width - 35, window.y + window.height - 34, mm::kPageArrowWidth, mm::kPageArrowHeight}, window},
      {"the face", {face.x + mm::kFaceInset, face.y + mm::kFaceInset, mm::kFaceWidth, mm::kFaceHeight}, face},
      {"the year, power and currency", {30, 251, 117 - 30, 316 - 251}, mm::kMenuRects[mm::kPanelBack]},
      {"the goods", {42, 251, 109 - 42, 4 * 16}, mm::kMenuRects[mm::kPanelBack]},
      {"the month picture", {mm::kCalendarMonthX, mm::kCalendarMonthY, mm::kMonthCalendarWidth, mm::kMonthCalendarHeight}, {0, 0, mm::kCalendarWidth, mm::kCalendarHeight}},
      {"the pressed calendar", {mm::kCalendarPressedX, mm::kCalendarPressedY, mm::kCalendarPressedWidth, mm::kCalendarPressedHeight}, {0, 0, mm::kCalendarWidth, mm::kCalendarHeight}},
  };
  for (const Room& r : rooms) EXPECT_TRUE(Within(r.inner, r.outer)) << r.what;
  // The buttons are exactly as wide as the highlight drawn over them.
  EXPECT_EQ(buttons.width - 11, mm::kHighlightTileWidth);
  for (int m = 0; m < mm::kMonths; ++m) {
    // The marks must end before the month picture begins, which is why the allowed width is
    // kCalendarMonthX and not the calendar's full width.
    const mm::SheetRect g = mm::MonthMarkRect(m);
    EXPECT_TRUE(Within(g, {0, 0, mm::kCalendarMonthX, mm::kCalendarHeight})) << m;
  }
  engine::FreeSpriteSheet(menu.get());
}

TEST_F(MapMediaTest, TheMapsSoundsOpenAndHaveLength) {
  ASSERT_TRUE(sounds_ok_);
  const std::vector<std::string> files = mkmedia::MapSoundFiles();
  // One file is expected for each tier, sound, duel tune and war-end tune, so adding to any of
  // those tables needs a matching file from the writer.
  EXPECT_EQ(files.size(), static_cast<size_t>(mm::kMapBgmTiers) + std::size(mm::kMapSounds) + std::size(mm::kDuelBgms) +
                              std::size(mm::kWarEndBgms));
  for (const std::string& f : files) {
    auto real = engine::ResolveMediaPath(engine::Media().ProgramFolder + f);
    ASSERT_TRUE(real) << f;
    engine::WaveFile wav;
    ASSERT_EQ(wav.Open(*real), 1) << f << ": " << wav.Error();
    // Music is told from effects by BGM in the path, which allows 5000 to 30000 instead of 200 to
    // 2000. A tune stored without it would be held to the short limits.
    const bool music = f.find("BGM") != std::string::npos;
    EXPECT_GE(wav.Duration(), music ? 5000u : 200u) << f;
    EXPECT_LE(wav.Duration(), music ? 30000u : 2000u) << f;
  }
  // By the names the scene builds from the sound folders.
  for (int tier = 0; tier < mm::kMapBgmTiers; ++tier)
    EXPECT_TRUE(engine::MediaFileExists(engine::Media().Data1Sound + engine::PathPrintf(mm::kMapBgmFormat, mm::kMapBgmFirst + tier)));
  for (const char* name : mm::kMapSounds) EXPECT_TRUE(engine::MediaFileExists(engine::Media().Data1Sound + name)) << name;
  // Duel tunes are looked for in the third sound folder, the war-end tunes in the first, though
  // both use the same name format.
  for (int n : mm::kDuelBgms)
    EXPECT_TRUE(engine::MediaFileExists(engine::Media().Data3Sound + engine::PathPrintf(mm::kMapBgmFormat, n))) << n;
  for (int n : mm::kWarEndBgms)
    EXPECT_TRUE(engine::MediaFileExists(engine::Media().Data1Sound + engine::PathPrintf(mm::kMapBgmFormat, n))) << n;
}

TEST_F(MapMediaTest, FoldersNamedInAnotherCaseAreNotMadeTwice) {
  // "Map" (dialog skin) and "map" (the map), "SE\se" and "Se" and "SE\SE": one folder each.
  for (const char* parent : {"Data1/Bitmap1", "Data1/Sound", "Data1/Sound/SE"}) {
    // Counts folders by lower-cased name: "Map" beside "map" would give one key with a count of 2.
    // Such a pair can only exist where the file system tells case apart.
    std::map<std::string, int> names;
    for (const auto& e : fs::directory_iterator(*root_ + parent)) {
      if (!e.is_directory()) continue;
      std::string lower = e.path().filename().string();
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      ++names[lower];
    }
    for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << parent << "/" << name;
  }
}

}  // namespace
