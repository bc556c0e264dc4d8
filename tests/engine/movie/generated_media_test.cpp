/*
 * Writes the generated sounds and movies once into a temporary folder, then opens them through the
 * engine's sound and movie functions. Each test points the media folders at that tree and starts
 * sound and the movie player afresh; the tests themselves read the files without changing them.
 * Sounds are judged by slot kind, reader and duration, movies by size, duration and a full play to
 * the end. A last test bounds the size of the whole set.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/sound/sound_slots.h"
#include "engine/sound/sound_stream.h"
#include "headless_fixture.h"
#include "movie/movie_media.h"
#include "sound/sound_media.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The generator's sounds and movies, opened by the game's own code from the
// folders and names the game uses.
class GeneratedMediaTest : public HeadlessTest {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running side by side out of each other's files; the
    // folder is cleared first in case an older process with the same id left one behind.
    root_ = new fs::path(fs::temp_directory_path() / ("varnholt_av_media_" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    ASSERT_TRUE(mkmedia::WriteSoundMedia(*root_));
    ASSERT_TRUE(mkmedia::WriteMovieMedia(*root_));
    ASSERT_TRUE(mkmedia::WriteBattleMovieMedia(*root_));
  }
  static void TearDownTestSuite() {
    // The error code overload keeps a failed removal from throwing during teardown.
    std::error_code ec;
    fs::remove_all(*root_, ec);
    delete root_;
  }
  void SetUp() override {
    HeadlessTest::SetUp();
    MediaFolders& m = Media();
    // Starts from empty folders so no path set by an earlier test survives.
    m = MediaFolders{};
    m.ProgramFolder = root_->string() + "/";
    for (int n = 1; n <= 3; ++n) {
      char sound[32], movie[32];
      std::snprintf(sound, sizeof sound, "Data%d\\Sound\\", n);
      std::snprintf(movie, sizeof movie, "Data%d\\Movie\\", n);
      (n == 1 ? m.Data1Sound : n == 2 ? m.Data2Sound : m.Data3Sound) = m.ProgramFolder + sound;
      (n == 1 ? m.Data1Movie : n == 2 ? m.Data2Movie : m.Data3Movie) = m.ProgramFolder + movie;
    }
    // Clears switches left by other tests; with movies switched off, playing would show nothing.
    SoundSwitches = 0;
    StartSoundWithoutWorker(&sys().Audio());
    InitMoviePlayer();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the movie goes first, then the sound, then the base fixture.
    CloseMovie();
    ShutdownSound();
    HeadlessTest::TearDown();
  }

  static fs::path* root_;
};

fs::path* GeneratedMediaTest::root_ = nullptr;

TEST_F(GeneratedMediaTest, EverySoundOpens) {
  struct Case {
    std::string path;
    int kind;
    bool whole;
  };
  // BGM01 is the one sound whose reader must report that it is not whole; the other cases, BGM02
  // included, must be.
  std::vector<Case> cases = {
      {Media().Data1Sound + "SE\\se\\no.wav", kSoundKindEffect, true},
      {Media().Data3Sound + "Music\\BGM01.WAV", kSoundKindMusic, false},
      {Media().Data3Sound + "Music\\BGM02.wav", kSoundKindMusic, true},
  };
  for (int k = 0; k < 40; ++k) {
    char name[32];
    // For k = 7 the two names are voice\007.wav and voice\b107.wav.
    std::snprintf(name, sizeof name, "voice\\0%02d.wav", k);
    cases.push_back({Media().Data3Sound + name, kSoundKindEffect, true});
    std::snprintf(name, sizeof name, "voice\\b1%02d.wav", k);
    cases.push_back({Media().Data3Sound + name, kSoundKindEffect, true});
  }
  for (const Case& c : cases) {
    const int h = SoundOpen(c.path);
    // Fatal on failure, because the lines below look the slot up by this handle.
    ASSERT_GE(h, 0) << c.path;
    EXPECT_EQ(SoundSlotKind(h), c.kind) << c.path;
    EXPECT_EQ(SoundSlotStream(h)->Reader()->Whole(), c.whole) << c.path;
    EXPECT_GT(SoundSlotStream(h)->Duration(), 0u) << c.path;
    SoundClose(h);
  }
}

TEST_F(GeneratedMediaTest, ThePrimingSoundIsTiny) {
  const int h = SoundOpen(Media().Data1Sound + "SE\\se\\no.wav");
  ASSERT_GE(h, 0);
  EXPECT_LE(SoundSlotStream(h)->Reader()->DataSize(), 1024u);
  EXPECT_LE(SoundSlotStream(h)->Duration(), 50u);
  SoundClose(h);
  const uint32_t before = sys().Ticks();
  SoundPrime();
  // The bound leaves 10 ticks on top of the 50 allowed for the sound's own duration.
  EXPECT_LE(sys().Ticks() - before, 60u);
}

TEST_F(GeneratedMediaTest, EveryMovieOpensAndPlaysToItsEnd) {
  struct Case {
    std::string path;
    bool narrow;  // below 400 pixels: the opening scene shows it doubled
  };
  std::vector<Case> cases = {
      {Media().Data3Movie + "start.avi", true}, {Media().Data3Movie + "op620.avi", false},
      {Media().Data3Movie + "op308.avi", true}, {Media().Data3Movie + "end.avi", true},
      {Media().Data3Movie + "gameover.avi", true},
  };
  // Battle00 to Battle05 and WAZA00 to WAZA36 are passed without an extension, so opening must
  // work with bare names.
  for (int i = 0; i < 6; ++i) cases.push_back({Media().Data1Movie + "Battle0" + std::to_string(i), true});
  for (int i = 0; i <= 36; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "WAZA%02d", i);
    cases.push_back({Media().Data2Movie + name, true});
  }
  for (const Case& c : cases) {
    OpenMovie(c.path);
    ASSERT_EQ(CanPlayMovie(), 1) << c.path;
    int w = 0, h = 0;
    GetMovieSize(&w, &h);
    // Ties the actual width to the flag both ways: a movie marked wide must reach 400 pixels, and
    // a narrow one must stay below.
    EXPECT_EQ(w < 400, c.narrow) << c.path;
    double duration = 0;
    GetMovieDuration(&duration);
    EXPECT_GT(duration, 0.5) << c.path;
    EXPECT_LE(duration, 4.0) << c.path;
    ASSERT_EQ(PlayMovie(nullptr), 1);
    // A result of 1 means the wait ended normally; the next check confirms that the movie no
    // longer counts as started.
    EXPECT_EQ(WaitMovie(), 1) << c.path;
    EXPECT_EQ(IsMovieStarted(), 0) << c.path;
    CloseMovie();
  }
}

TEST_F(GeneratedMediaTest, TheSetStaysModest) {
  uintmax_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(*root_)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  // 8 << 20 is 8,388,608 bytes, the limit for sounds and movies together.
  EXPECT_LT(total, uintmax_t{8} << 20);
}

}  // namespace
