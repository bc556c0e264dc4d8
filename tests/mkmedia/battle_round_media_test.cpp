// What the round and talk scenes cut from the generated frame picture and
// the program bitmaps they load, and the round's music.
#include <gtest/gtest.h>

#include <string>

#include "battle/round/round_media.h"
#include "campaign/world/start_data.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/sound/wave_file.h"
#include "generated_tree_fixture.h"
#include "mkmedia/media_tree.h"
#include "sound/map_sounds.h"

namespace {

namespace rm = battle::round_media;

// Full blue in a 16-bit 5-6-5 pixel: the low five bits set, red and green zero.
constexpr uint32_t kKeyBlue565 = 0x001F;

// The media tree is written once for the whole suite, and the tests just read from it. MakeTree()
// has to run first, since both writers need root_.
class BattleRoundMediaTest : public GeneratedTreeTest {
 protected:
  static void SetUpTestSuite() {
    MakeTree("varnholt-round-media-");
    mkmedia::WriteMediaTree(*root_);
    sounds_ok_ = mkmedia::WriteMapSoundMedia(*root_);
  }
  // Kept from the suite's set-up so that the music test, which needs the sounds, is the one to
  // fail when they could not be written.
  static inline bool sounds_ok_ = false;
};

TEST_F(BattleRoundMediaTest, TheFrameHoldsEveryRegionOnBlue) {
  auto frame = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + rm::kFramePicture);
  ASSERT_NE(frame, nullptr);
  EXPECT_GE(frame->Width(), 398);
  EXPECT_GE(frame->Height(), 308);
  // Spots are paired where it matters: 257,97 on the face frame's edge is filled, while 303,153
  // inside it is blue. All lie within the smallest size accepted above.
  struct Spot {
    int x, y;
    bool blue;
    const char* what;
  } spots[] = {
      {200, 48, false, "the phrase box is filled"},  {120, 150, false, "the information panel is filled"},
      {256 + 47, 96 + 57, true, "the face frame is open where the face goes"},
      {257, 97, false, "the face frame's edge"},      {0, 208, false, "the card frame's edge"},
      {40, 258, true, "the card frame is open"},      {390, 250, true, "outside every region"},
  };
  for (const Spot& s : spots) EXPECT_EQ(frame->GetPixel(s.x, s.y) == kKeyBlue565, s.blue) << s.what;
}

TEST_F(BattleRoundMediaTest, TheProgramBitmapsLoadOnBlackAtTheirSizes) {
  for (int r : {rm::kVersusResource, rm::kEmblemResource, rm::kRetreatResource}) {
    auto s = engine::LoadBitmapSurface(r);
    ASSERT_NE(s, nullptr) << r;
    EXPECT_EQ(s->GetPixel(0, 0), 0u) << r << " is keyed black";
    // Counts the pixels that are not black. More than a tenth must be drawn, so a picture that
    // loads but is all key colour fails.
    int drawn = 0;
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x) drawn += s->GetPixel(x, y) != 0;
    EXPECT_GT(drawn, s->Width() * s->Height() / 10) << r;
  }
  auto retreat = engine::LoadBitmapSurface(rm::kRetreatResource);
  EXPECT_EQ(retreat->Width(), rm::kRetreatWidth);
  EXPECT_EQ(retreat->Height(), rm::kRetreatHeight);
}

TEST_F(BattleRoundMediaTest, TheRoundAndDuelMusicOpen) {
  ASSERT_TRUE(sounds_ok_);
  std::vector<std::string> names = {rm::kRoundMusic};
  for (const campaign::DuelBgm& row : campaign::DuelBgmTable)
    if (row.music != campaign::kDuelNoMusic) names.push_back(engine::PathPrintf(rm::kDuelMusicFormat, row.music - 2));
  for (const std::string& name : names) {
    auto real = engine::ResolveMediaPath(engine::Media().Data3Sound + name);
    // Checked before *real is read, as a name that cannot be found gives no path.
    ASSERT_TRUE(real) << name;
    engine::WaveFile wav;
    ASSERT_EQ(wav.Open(*real), 1) << name;
    EXPECT_GE(wav.Duration(), 5000u) << name;
  }
  EXPECT_EQ(mkmedia::RoundSoundFiles(), std::vector<std::string>{std::string("Data3\\Sound\\") + rm::kRoundMusic});
}

}  // namespace
