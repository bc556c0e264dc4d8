/*
 * Loads the castle scenes' pictures, sprite sheets and sounds through the engine's own loaders and
 * compares them with the constants in castle_media. The fixture sets up the media folders first,
 * because each test builds its paths from engine::Media(). Pictures are checked for size, sheets
 * for piece positions and button animation, and sounds only for whether they open.
 */
#include "battle/siege/castle_media.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/sound/sound_slots.h"
#include "headless_fixture.h"
#include "platform/files.h"

namespace battle {
namespace {

namespace cm = castle_media;

// Every file the castle scenes open is in the generated media and reads
// back in the shape the scenes draw it.
class CastleMediaTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so no test runs with unset folders.
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
  }
};

TEST_F(CastleMediaTest, EveryCastlePictureHasTheCastlesSize) {
  for (int n = 0; n < cm::kCastlePictureCount; ++n) {
    // The folder goes in as the %s argument, not as part of the format, so a percent sign in it is
    // copied literally; n fills the picture format's own placeholder.
    const std::string path = engine::PathPrintf(("%s" + std::string(cm::kCastlePictureFormat)).c_str(),
                                                engine::Media().Data1Bitmap.c_str(), n);
    auto picture = engine::LoadBitmapSurface(path);
    ASSERT_NE(picture, nullptr) << path;
    EXPECT_EQ(picture->Width(), cm::kCastleWidth) << path;
    EXPECT_EQ(picture->Height(), cm::kCastleHeight) << path;
  }
}

TEST_F(CastleMediaTest, TheSheetsHoldTheirPiecesAndButtonCells) {
  struct Case {
    const char* name;
    const cm::Place* places;
    int objects;
    int cells;  // 0: one picture a piece
  };
  const Case cases[] = {
      {cm::kMessageSheet, cm::kMessagePlaces, cm::kMessageObjects, 0},
      {cm::kSiegeButtonSheet, cm::kSiegeButtonPlaces, cm::kSiegeButtons, cm::kSiegeButtonCells},
      {cm::kAssaultButtonSheet, cm::kAssaultButtonPlaces, cm::kAssaultButtons, cm::kAssaultButtonCells},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = std::make_unique<engine::SpriteSheet>();
    ASSERT_EQ(engine::LoadSpriteSheet(engine::Media().Data2Bitmap + c.name, sheet.get()), 1);
    // Fatal on a mismatch, because the loop below indexes both the sheet's objects and the places
    // table up to this count.
    ASSERT_EQ(sheet->ObjectCount, c.objects);
    for (int k = 0; k < c.objects; ++k) {
      const engine::SpriteObject& o = sheet->Objects[k];
      EXPECT_EQ(o.StartX, c.places[k].x);
      EXPECT_EQ(o.StartY, c.places[k].y);
      EXPECT_EQ(o.Width, c.places[k].width);
      EXPECT_EQ(o.Height, c.places[k].height);
      const engine::SheetImage& image = sheet->Images[o.Image];
      ASSERT_NE(image.Surface, nullptr);
      if (c.cells) {
        EXPECT_EQ(image.CellCount, c.cells);
        // Pattern entries are cell indexes counted from 0: with 6 cells, 5 is the highest that
        // passes.
        for (int p = 0; p < o.PatternCount; ++p) EXPECT_LT(o.Pattern[p], c.cells);
        EXPECT_GT(o.FramesPerSecond, 0) << "a running button animates";
        EXPECT_EQ(o.Loop, 1);
      }
    }
    engine::FreeSpriteSheet(sheet.get());
  }
}

TEST_F(CastleMediaTest, TheSoundsOpen) {
  // Must come before the first SoundOpen; ShutdownSound below ends what it starts.
  engine::StartSoundWithoutWorker(&sys().Audio());
  const std::string sounds[] = {engine::Media().Data3Sound + cm::kMusic, engine::Media().Data1Sound + cm::kHeldSound,
                                engine::Media().Data1Sound + cm::kLostSound,
                                engine::Media().Data1Sound + cm::kStormSound};
  for (const std::string& path : sounds) {
    const int slot = engine::SoundOpen(path);
    EXPECT_GE(slot, 0) << path;
    engine::SoundClose(slot);
  }
  engine::ShutdownSound();
}

}  // namespace
}  // namespace battle
