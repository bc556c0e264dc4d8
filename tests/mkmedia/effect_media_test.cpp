// The special moves' pictures and sounds as the effects' catalogue names
// them: each is written, reads back, and has the cell layout its readers
// cut it into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "effects/effect_media.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/pictures.h"
#include "engine/sound/wave_file.h"
#include "generated_tree_fixture.h"
#include "mkmedia/media_tree.h"
#include "sound/effect_sounds.h"

namespace {

namespace em = effects::media;

// Generates the whole tree and the effect sounds once for the suite, then reads them back through
// the engine's own loaders. The tests only read the shared tree, so they don't depend on each
// other's order. Pictures are judged cell by cell with Drawn and SameCells, sounds as plain sample
// vectors from Samples.
class EffectMediaTest : public GeneratedTreeTest {
 protected:
  static void SetUpTestSuite() {
    MakeTree("varnholt-effect-media-");
    mkmedia::WriteMediaTree(*root_);
    // Kept in a flag so that a failed write of the sounds fails the sound tests and leaves the
    // picture tests to run.
    sounds_ok_ = mkmedia::WriteEffectSounds(*root_);
  }
  static engine::SurfacePtr Magic(const char* name) {
    return engine::LoadBitmapSurface(engine::PathPrintf(em::kMagicFormat, engine::Media().Data2Bitmap.c_str(), name));
  }
  // Pixels that are not the colour key in the cell's rectangle.
  static int Drawn(const platform::Surface& s, int x0, int y0, int w, int h) {
    // The key is taken to be colour 0, so black pixels count as empty.
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += s.GetPixel(x, y) != 0;
    return n;
  }
  // One differing pixel is enough to make two cells different.
  static bool SameCells(const platform::Surface& s, int ax, int ay, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (s.GetPixel(ax + x, ay + y) != s.GetPixel(bx + x, by + y)) return false;
    return true;
  }
  // A file that is missing, won't open or isn't 16-bit gives an empty vector, so callers must
  // check for empty before they use front or back.
  static std::vector<int16_t> Samples(const std::string& game_path) {
    auto real = engine::ResolveMediaPath(engine::Media().ProgramFolder + game_path);
    if (!real) return {};
    engine::WaveFile wav;
    if (wav.Open(*real) != 1 || wav.Format().BitsPerSample != 16) return {};
    // DataSize is in bytes and a sample takes two, hence the halving here and the doubling in the
    // read.
    std::vector<int16_t> out(wav.DataSize() / 2);
    wav.Read(reinterpret_cast<uint8_t*>(out.data()), static_cast<uint32_t>(out.size() * 2));
    return out;
  }
  static inline bool sounds_ok_ = false;
};

TEST_F(EffectMediaTest, EveryPictureHasItsSizeAndEveryCellIsDrawnAndMoves) {
  for (const em::MagicPicture& p : em::kMagicPictures) {
    SCOPED_TRACE(p.name);
    auto s = Magic(p.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Width(), p.width);
    EXPECT_EQ(s->Height(), p.height);
    // The size must divide evenly, or the rounded-down cell size would shift each later cell a
    // little further off its figure.
    ASSERT_EQ(p.width % p.columns, 0);
    ASSERT_EQ(p.height % p.rows, 0);
    // Cells are numbered along the rows: with 4 columns, cell 6 lies in column 2 of row 1. A 64 by
    // 64 cell needs more than 4096 / 50 = 81 drawn pixels.
    const int cw = p.width / p.columns, ch = p.height / p.rows, cells = p.columns * p.rows;
    for (int k = 0; k < cells; ++k)
      EXPECT_GT(Drawn(*s, k % p.columns * cw, k / p.columns * ch, cw, ch), cw * ch / 50) << "cell " << k << " is empty";
    // Each cell is compared only with the one before it, so a frame may come back later in the
    // sequence but not twice running.
    for (int k = 1; k < cells; ++k)
      EXPECT_FALSE(SameCells(*s, (k - 1) % p.columns * cw, (k - 1) / p.columns * ch, k % p.columns * cw,
                             k / p.columns * ch, cw, ch))
          << "cells " << k - 1 << " and " << k << " are the same frame";
  }
}

// The widths the families mirror the cells by (MirrorFrames) must be the
// cells' own, or a mirrored picture is cut through its figures.
TEST_F(EffectMediaTest, MirroredPicturesHaveCellsOfTheMirroringWidth) {
  struct Mirrored {
    const char* name;
    int cell_width;
  } const cases[] = {{"01", 64},  {"01b", 64}, {"02", 64},  {"03", 64},  {"03b", 64}, {"03c", 64}, {"03d", 64},
                     {"04", 64},  {"06", 64},  {"07", 64},  {"10", 64},  {"11", 64},  {"12", 64},  {"13", 64},
                     {"17", 32},  {"18", 32},  {"18b", 32}, {"19", 80},  {"19b", 80}, {"19c", 80}, {"15", 176},
                     {"15b", 65}};
  for (const Mirrored& m : cases) {
    // Stays null when the catalogue has no picture of that name, which the assertion catches
    // before the width is worked out.
    const em::MagicPicture* found = nullptr;
    for (const em::MagicPicture& p : em::kMagicPictures)
      if (std::string(p.name) == m.name) found = &p;
    ASSERT_NE(found, nullptr) << m.name;
    EXPECT_EQ(found->width / found->columns, m.cell_width) << m.name;
  }
}

TEST_F(EffectMediaTest, WhirlwindPiecesWidenUpwardsInBothKinds) {
  for (const char* format : {em::kWhirlFormat, em::kSandWhirlFormat}) {
    // Starts again for each format, so the widths must grow from letter to letter within one kind
    // and the two kinds aren't compared.
    int last_width = 0;
    for (int i = 0; i < em::kWhirlPictures; ++i) {
      const std::string path = engine::PathPrintf(format, engine::Media().Data2Bitmap.c_str(), em::kWhirlLetters[i]);
      auto s = engine::LoadBitmapSurface(path);
      ASSERT_NE(s, nullptr) << path;
      EXPECT_EQ(s->Width(), em::WhirlWidth(i)) << path;
      EXPECT_GT(s->Width(), last_width) << path;
      EXPECT_EQ(s->Height(), em::kWhirlFrames * em::kWhirlFrameHeight) << path;
      // The frames are stacked in one column, so frame f begins at row f * kWhirlFrameHeight and
      // spans the full width.
      for (int f = 0; f < em::kWhirlFrames; ++f)
        EXPECT_GT(Drawn(*s, 0, f * em::kWhirlFrameHeight, s->Width(), em::kWhirlFrameHeight), 20) << path << " frame " << f;
      last_width = s->Width();
    }
  }
}

// The weather effects blend the battle's picture with the flash picture of
// the same field, pixel by pixel.
TEST_F(EffectMediaTest, EveryWeatherPictureOfAFieldHasTheFieldsSize) {
  for (int terrain = 0; terrain < 6; ++terrain) {
    // Weather 0 is the yardstick for its own terrain; different terrains may differ in size.
    auto plain = engine::LoadBitmapSurface(engine::MakeBattlefieldPath(terrain, 0));
    ASSERT_NE(plain, nullptr) << terrain;
    for (int weather : {1, 4, 5, 7, 8}) {
      auto other = engine::LoadBitmapSurface(engine::MakeBattlefieldPath(terrain, weather));
      ASSERT_NE(other, nullptr) << terrain << " " << weather;
      EXPECT_EQ(other->Width(), plain->Width());
      EXPECT_EQ(other->Height(), plain->Height());
    }
  }
}

TEST_F(EffectMediaTest, EverySoundIsAShortWaveThatLoopsWithoutAJump) {
  ASSERT_TRUE(sounds_ok_);
  // Holds whole sample vectors, so two names with identical sound collapse into one entry and the
  // final count falls short.
  std::set<std::vector<int16_t>> distinct;
  for (const char* name : em::kSoundNames) {
    SCOPED_TRACE(name);
    const std::vector<int16_t> s = Samples(engine::PathPrintf("Data1\\Sound\\SE\\SE\\%s.wav", name));
    ASSERT_FALSE(s.empty());
    // Counts 22050 samples to the second, so the limits stand for 6615 and 44100 samples.
    const double seconds = static_cast<double>(s.size()) / 22050;
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 2.0);
    int peak = 0, step = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      // Widened to int because the absolute value of -32768 doesn't fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      if (i > 0) step = std::max(step, std::abs(s[i] - s[i - 1]));
    }
    // When a sound loops, its last sample is followed by its first. If the largest step inside is
    // 900, the step across that seam may be at most 900 too.
    EXPECT_GT(peak, 8000) << "audible";
    // Going round the loop is no bigger a step than the sound takes inside.
    EXPECT_LE(std::abs(s.front() - s.back()), step) << "the loop point jumps";
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(em::kSoundCount)) << "every sound is its own";
}

TEST_F(EffectMediaTest, EveryVoiceNumberHasAShortShoutOfItsOwn) {
  ASSERT_TRUE(sounds_ok_);
  std::set<std::vector<int16_t>> distinct;
  for (int v = 0; v < em::kVoiceCount; ++v) {
    const std::string path = engine::PathPrintf("Data2\\Sound\\voice\\%d.wav", v);
    const std::vector<int16_t> s = Samples(path);
    ASSERT_FALSE(s.empty()) << path;
    // Between 5512 samples, a quarter of a second at 22050 per second, and one full second.
    EXPECT_GE(s.size(), 22050u / 4) << path;
    EXPECT_LE(s.size(), 22050u) << path;
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(em::kVoiceCount));
  // Checks from the writer's side as well: every path it lists must resolve in the tree, not just
  // the numbered voices.
  for (const std::string& path : mkmedia::EffectSoundFiles())
    EXPECT_TRUE(engine::ResolveMediaPath(engine::Media().ProgramFolder + path)) << path;
}

}  // namespace
