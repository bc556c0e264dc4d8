/*
 * Writes small movies whose picture and sound are known in advance and checks that the decoder
 * gives both back at the right time. Each frame carries its own number as painted squares, which
 * FrameCode reads back, and sound is compared with the sample function of the movie's spec. Two
 * movies are written once for the suite into a folder of this process, and each test opens its own
 * decoder on them. Later tests put damaged or foreign files beside them, and these must be refused
 * or must end in an orderly way.
 */
#include "platform/movie_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "movie/movie_media.h"
#include "movie/movie_writer.h"

namespace {

namespace fs = std::filesystem;

// The frame number a labelled movie painted into its top-left squares.
int FrameCode(const platform::Surface& s) {
  // Square b from the left is bit b, lowest first, and is sampled at its centre, away from blurred
  // edges. Frame 19 is 16 + 2 + 1, so squares 0, 1 and 4 are lit.
  int code = 0;
  for (int b = 0; b < mkmedia::kFrameCodeBits; ++b) {
    const int x = mkmedia::kFrameCodeLeft + b * mkmedia::kFrameCodeSquare + mkmedia::kFrameCodeSquare / 2;
    const int y = mkmedia::kFrameCodeTop + mkmedia::kFrameCodeSquare / 2;
    // Green takes bits 5 to 10 of a 5-6-5 pixel and ranges from 0 to 63. Splitting at 32 lets a
    // square whose colour came back slightly off still read right.
    const uint32_t green = (s.GetPixel(x, y) >> 5) & 0x3F;
    if (green > 32) code |= 1 << b;
  }
  return code;
}

// The shared movies are only read by the tests. A test that needs another file gives it a name of
// its own, so that clip.avi stays whole for the tests after it.
class MovieDecoderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps two runs at the same time out of each other's folder.
    dir_ = new fs::path(fs::temp_directory_path() / ("movie_decoder_test_" + std::to_string(::getpid())));
    fs::create_directories(*dir_);
    // 2 seconds at 10 frames a second, 11025 Hz mono sound.
    ASSERT_TRUE(mkmedia::WriteMovie(*dir_ / "clip.avi", mkmedia::LabelledMovie("CLIP", 160, 112, 10, 20, 0x3070E0, 440)));
    // Five frames at 5 a second make one second. A sound rate of 0 gives a movie without a sound
    // track.
    mkmedia::MovieSpec silent = mkmedia::LabelledMovie("MUTE", 96, 64, 5, 5, 0x808080, 0);
    silent.audio_rate = 0;
    ASSERT_TRUE(mkmedia::WriteMovie(*dir_ / "Noext", silent));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // With an error_code, a failed removal is reported in ec instead of thrown, so cleaning up
    // cannot fail the suite.
    fs::remove_all(*dir_, ec);
    delete dir_;
  }
  static std::string Path(const char* name) { return (*dir_ / name).string(); }

  static fs::path* dir_;
};

fs::path* MovieDecoderTest::dir_ = nullptr;

TEST_F(MovieDecoderTest, ReportsSizeDurationAndSound) {
  auto d = platform::MovieDecoder::Open(Path("clip.avi"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Width(), 160);
  EXPECT_EQ(d->Height(), 112);
  // The tolerance is just over one frame of 0.1 s.
  EXPECT_NEAR(d->Duration(), 2.0, 0.11);
  ASSERT_TRUE(d->HasAudio());
  EXPECT_EQ(d->AudioOut(), (platform::AudioFormat{1, 11025, 16}));
  EXPECT_FALSE(d->Failed());
}

TEST_F(MovieDecoderTest, GivesTheFrameDueAtEachTime) {
  auto d = platform::MovieDecoder::Open(Path("clip.avi"));
  ASSERT_TRUE(d);
  // Frame n is due from n/10 s until the next one starts, so 0.35 s still shows frame 3. Past the
  // end the last frame stays: 5.0 s gives 19 again. The times only rise, so going back is left to
  // the next test.
  const struct {
    double t;
    int frame;
  } cases[] = {{0.0, 0}, {0.05, 0}, {0.1, 1}, {0.35, 3}, {1.0, 10}, {1.95, 19}, {5.0, 19}};
  for (const auto& c : cases) {
    const platform::Surface* f = d->FrameAt(c.t);
    ASSERT_NE(f, nullptr) << c.t;
    EXPECT_EQ(f->Width(), 160);
    EXPECT_EQ(FrameCode(*f), c.frame) << "at " << c.t;
  }
  EXPECT_TRUE(d->VideoEnded());
}

TEST_F(MovieDecoderTest, GoingBackSeeks) {
  auto d = platform::MovieDecoder::Open(Path("clip.avi"));
  ASSERT_TRUE(d);
  ASSERT_EQ(FrameCode(*d->FrameAt(1.5)), 15);
  // The time is earlier than the one before, so FrameAt has to go back by itself, without a call
  // to Seek.
  EXPECT_EQ(FrameCode(*d->FrameAt(0.3)), 3);
  ASSERT_TRUE(d->Seek(1.2));
  EXPECT_EQ(FrameCode(*d->FrameAt(1.2)), 12);
  EXPECT_FALSE(d->VideoEnded());
}

TEST_F(MovieDecoderTest, DeliversTheWholeSoundTrack) {
  auto d = platform::MovieDecoder::Open(Path("clip.avi"));
  ASSERT_TRUE(d);
  const mkmedia::MovieSpec movie = mkmedia::LabelledMovie("CLIP", 160, 112, 10, 20, 0x3070E0, 440);
  std::vector<int16_t> all;
  std::vector<uint8_t> chunk(1001);  // odd on purpose: only whole frames come back
  for (;;) {
    const size_t n = d->ReadAudio(chunk.data(), chunk.size());
    // A mono 16-bit frame is 2 bytes, so 1001 bytes hold at most 500 of them. Half a sample here
    // would shift all later ones by a byte.
    ASSERT_EQ(n % 2, 0u);
    if (n == 0) break;
    const auto* s = reinterpret_cast<const int16_t*>(chunk.data());
    all.insert(all.end(), s, s + n / 2);
  }
  EXPECT_TRUE(d->AudioEnded());
  ASSERT_EQ(all.size(), 22050u);  // 2 seconds at 11025 Hz
  // A step of 997 checks 23 samples, from 0 to 21934, across the whole track. A sample lost or
  // doubled on the way would shift those after it.
  for (size_t i = 0; i < all.size(); i += 997) ASSERT_EQ(all[i], movie.sound(static_cast<int64_t>(i))) << i;
}

TEST_F(MovieDecoderTest, SoundRestartsAtTheSeekTime) {
  auto d = platform::MovieDecoder::Open(Path("clip.avi"));
  ASSERT_TRUE(d);
  const mkmedia::MovieSpec movie = mkmedia::LabelledMovie("CLIP", 160, 112, 10, 20, 0x3070E0, 440);
  ASSERT_TRUE(d->Seek(1.0));
  int16_t s[64];
  ASSERT_EQ(d->ReadAudio(reinterpret_cast<uint8_t*>(s), sizeof s), sizeof s);
  // One second in is sample 11025, and the match is exact, so a seek that stopped at the start of
  // some larger block of sound would fail.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(s[i], movie.sound(11025 + i)) << i;
}

TEST_F(MovieDecoderTest, AMovieWithoutSoundOrExtension) {
  auto d = platform::MovieDecoder::Open(Path("Noext"));
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->HasAudio());
  // A movie without sound counts as ended from the start, so a caller that waits for the end of
  // the sound does not wait forever.
  EXPECT_TRUE(d->AudioEnded());
  uint8_t buf[16];
  EXPECT_EQ(d->ReadAudio(buf, sizeof buf), 0u);
  // At 5 frames a second, 0.6 s is exactly the start of frame 3.
  EXPECT_EQ(FrameCode(*d->FrameAt(0.6)), 3);
}

TEST_F(MovieDecoderTest, RefusesWhatItCannotRead) {
  EXPECT_FALSE(platform::MovieDecoder::Open(Path("missing.avi")));
  ASSERT_EQ(mkfifo(Path("fifo.avi").c_str(), 0644), 0);
  EXPECT_FALSE(platform::MovieDecoder::Open(Path("fifo.avi")));  // would block its opening
  EXPECT_FALSE(platform::MovieDecoder::Open(dir_->string()));    // a folder
  {
    // The block closes the stream, which writes out its buffer, before Open looks at the file.
    std::ofstream f(*dir_ / "garbage.avi", std::ios::binary);
    // The bytes look random but are the same in each run: 0, 239, 222 and so on.
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919) & 0xFF));
  }
  EXPECT_FALSE(platform::MovieDecoder::Open(Path("garbage.avi")));
  {
    // Only the first part of a real movie: the header survives, frames are cut.
    std::ifstream in(*dir_ / "clip.avi", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream out(*dir_ / "cut.avi", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 3));
  }
  auto d = platform::MovieDecoder::Open(Path("cut.avi"));
  ASSERT_TRUE(d) << "a movie cut short still opens";
  {
    // What is there plays, then the movie simply ends.
    for (double t = 0; t < 3; t += 0.1) d->FrameAt(t);
    EXPECT_TRUE(d->VideoEnded() || d->Failed());
    uint8_t buf[4096];
    // Reading until 0 comes back drains what sound there is; only then must the track report its
    // end.
    while (d->ReadAudio(buf, sizeof buf) > 0) {
    }
    EXPECT_TRUE(d->AudioEnded());
  }
}

TEST_F(MovieDecoderTest, NoOtherFormatCanLeadElsewhere) {
  // A playlist saved under a movie's name would make a general reader play
  // whatever it lists.
  {
    std::ofstream f(*dir_ / "list.avi", std::ios::binary);
    // Both lists name clip.avi, which opens in the other tests, so a reader that followed them
    // would succeed. The refusal cannot come from a missing target.
    f << "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" << Path("clip.avi") << "\n#EXT-X-ENDLIST\n";
  }
  EXPECT_FALSE(platform::MovieDecoder::Open(Path("list.avi")));
  {
    std::ofstream f(*dir_ / "concat.avi", std::ios::binary);
    f << "ffconcat version 1.0\nfile '" << Path("clip.avi") << "'\n";
  }
  EXPECT_FALSE(platform::MovieDecoder::Open(Path("concat.avi")));
}

TEST_F(MovieDecoderTest, ADamagedStretchEndsTheMovieInsteadOfBlockingIt) {
  // Past the middle of the frames, 64 MiB of zeros where a frame was: a
  // reader that scans all of it for the next frame blocks its caller for
  // seconds; this one ends the movie with what came before.
  std::vector<char> bytes;
  {
    std::ifstream in(*dir_ / "clip.avi", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t at = bytes.size() * 6 / 10;
  {
    std::ofstream out(*dir_ / "padded.avi", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(at));
    // One block of 1 MiB is written 64 times, so the padding needs little memory.
    const std::vector<char> zeros(1 << 20, 0);
    for (int i = 0; i < 64; ++i) out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    out.write(bytes.data() + at, static_cast<std::streamsize>(bytes.size() - at));
  }
  auto d = platform::MovieDecoder::Open(Path("padded.avi"));
  ASSERT_TRUE(d);
  int last = -1;
  // The loop runs past the 2 seconds of the clip. Times without a frame leave last alone, so it
  // ends as the number of the last frame shown.
  for (double t = 0; t < 3; t += 0.1)
    if (const platform::Surface* f = d->FrameAt(t)) last = FrameCode(*f);
  EXPECT_TRUE(d->VideoEnded() || d->Failed());
  EXPECT_GE(last, 3) << "the frames before the damage play";
  EXPECT_LT(last, 19) << "the frames after 64 MiB of zeros are not searched for";
  uint8_t buf[4096];
  // The limit keeps a sound track that never ends from hanging the test. The whole clip has 44100
  // bytes of sound, which 11 full reads cover.
  for (int i = 0; i < 10000 && d->ReadAudio(buf, sizeof buf) > 0; ++i) {
  }
  EXPECT_TRUE(d->AudioEnded());
  fs::remove(*dir_ / "padded.avi");
}

}  // namespace
