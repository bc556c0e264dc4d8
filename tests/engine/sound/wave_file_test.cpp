/*
 * Writes small WAVE files to a temporary directory, opens each by path with engine::WaveFile and
 * compares what comes back with the bytes that went in. The wav helpers build the content in
 * memory, the fixture's Write puts it on disk, and the returned path goes to Open. Short data is
 * reported as loaded whole, while data past kWholeDataLimit is drawn from the file by successive
 * Read calls; Rewind is tried in both cases. The last test feeds malformed files, which Open must
 * refuse with an error text and no readable data.
 */
#include "engine/sound/wave_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "wav_builder.h"

namespace {

namespace fs = std::filesystem;
using wav::Bytes;

// The directory name carries the process id, so test processes running side by side do not
// overwrite or remove each other's files.
class WaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wave_file_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  // A name may be reused within a loop because WriteFile truncates the old content; each WaveFile
  // there goes out of scope before the next write.
  std::string Write(const std::string& name, const Bytes& bytes) {
    wav::WriteFile(dir_ / name, bytes);
    return (dir_ / name).string();
  }

  fs::path dir_;
};

TEST_F(WaveFileTest, ReadsPcmFormatsWhole) {
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
    uint8_t silence;
  };
  // 8-bit PCM is unsigned, so silence is the midpoint 0x80; 16-bit PCM is signed, so silence is
  // zero.
  const Case cases[] = {{1, 8, 11025, 0x80}, {2, 8, 22050, 0x80}, {1, 16, 22050, 0}, {2, 16, 44100, 0}};
  for (const Case& c : cases) {
    wav::Format f;
    f.channels = c.channels;
    f.bits = c.bits;
    f.rate = c.rate;
    const Bytes data = wav::Pattern(4000);
    engine::WaveFile w;
    ASSERT_EQ(w.Open(Write("pcm.wav", wav::Pcm(f, data))), 1) << w.Error();
    EXPECT_EQ(w.Format().FormatTag, 1);
    EXPECT_EQ(w.Format().Channels, c.channels);
    EXPECT_EQ(w.Format().BitsPerSample, c.bits);
    EXPECT_EQ(w.Format().SamplesPerSec, c.rate);
    EXPECT_EQ(w.Format().BlockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(w.DataSize(), 4000u);
    // Both sides truncate to whole milliseconds: stereo 16-bit at 44,100 Hz is 176,400 bytes a
    // second, and 4,000,000 / 176,400 gives 22.
    EXPECT_EQ(w.Duration(), 4000u * 1000 / (c.rate * c.channels * c.bits / 8));
    EXPECT_TRUE(w.Whole());
    // Remaining is zero although nothing has been read yet: for whole data it does not count the
    // 4000 bytes that Read can still deliver.
    EXPECT_EQ(w.Remaining(), 0u);
    EXPECT_EQ(w.SilenceByte(), c.silence);
    Bytes out(5000, 0xEE);
    EXPECT_EQ(w.Read(out.data(), 5000), 4000u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    ASSERT_EQ(w.Rewind(), 1);
    EXPECT_EQ(w.Read(out.data(), 10), 10u);
    EXPECT_EQ(out[0], data[0]);
  }
}

TEST_F(WaveFileTest, FindsChunksInAnyOrder) {
  const wav::Format f;
  const Bytes data = wav::Pattern(1001);  // odd: the chunk is padded
  // Takes 8 + 3 + 1 = 12 bytes in the file. A reader that skipped only the declared 3 would land
  // on the pad byte and miss the chunk behind it.
  const Bytes odd_list = wav::Chunk("LIST", wav::Pattern(3));
  // In the first and third layouts the data comes before its format, so Open must remember where
  // the data lies and go on looking.
  const std::vector<std::vector<Bytes>> layouts = {
      {wav::Chunk("data", data), wav::Chunk("fmt ", wav::FmtBody(f))},
      {odd_list, wav::Chunk("fmt ", wav::FmtBody(f)), odd_list, wav::Chunk("data", data)},
      {wav::Chunk("fact", wav::Pattern(4)), wav::Chunk("data", data), odd_list, wav::Chunk("fmt ", wav::FmtBody(f))},
  };
  int n = 0;
  for (const auto& chunks : layouts) {
    engine::WaveFile w;
    ASSERT_EQ(w.Open(Write("order.wav", wav::Riff(chunks))), 1) << "layout " << n << ": " << w.Error();
    EXPECT_EQ(w.DataSize(), 1001u) << n;
    Bytes out(1001);
    EXPECT_EQ(w.Read(out.data(), 1001), 1001u);
    EXPECT_EQ(out, data) << n;
    ++n;
  }
}

TEST_F(WaveFileTest, KeepsTheExtraBytesOfOtherFormats) {
  wav::Format f;
  f.tag = 2;
  f.bits = 4;
  // Left at -1, the alignment would come to 1 * 4 / 8 = 0 and the byte rate with it, and zero
  // bytes a second is refused.
  f.align = 256;
  f.avg = 11100;
  f.extra = {1, 2, 3, 4, 5, 6};
  engine::WaveFile w;
  ASSERT_EQ(w.Open(Write("adpcm.wav", wav::Pcm(f, wav::Pattern(512)))), 1) << w.Error();
  EXPECT_EQ(w.Format().FormatTag, 2);
  EXPECT_EQ(w.Format().Extra, (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST_F(WaveFileTest, StreamsLongDataFromTheFile) {
  const wav::Format f;  // 16-bit mono, 44100 bytes a second
  const Bytes data = wav::Pattern(engine::kWholeDataLimit + 5000);
  engine::WaveFile w;
  ASSERT_EQ(w.Open(Write("long.wav", wav::Pcm(f, data))), 1) << w.Error();
  EXPECT_FALSE(w.Whole());
  EXPECT_EQ(w.Remaining(), data.size());
  Bytes out(data.size() + 100);
  // The last request may exceed the room left in out, so the loop relies on Read stopping at the
  // end of the data.
  uint32_t got = 0;
  while (w.Remaining() > 0) got += w.Read(out.data() + got, 30000);
  EXPECT_EQ(got, data.size());
  EXPECT_EQ(w.Read(out.data(), 100), 0u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  ASSERT_EQ(w.Rewind(), 1);
  EXPECT_EQ(w.Remaining(), data.size());
  EXPECT_EQ(w.Read(out.data(), 3), 3u);
  EXPECT_EQ(out[2], data[2]);
}

TEST_F(WaveFileTest, DurationOfSoundsOverFourMegabytes) {
  // 5,000,000 bytes at 22,050 bytes a second: 226,757 ms. In 32 bits the
  // product 5,000,000 x 1000 would wrap.
  wav::Format f;
  f.bits = 8;
  engine::WaveFile w;
  ASSERT_EQ(w.Open(Write("big.wav", wav::Pcm(f, Bytes(5'000'000, 0x80)))), 1) << w.Error();
  // The wrapped product would be 705,032,704 and give 31,974 ms.
  EXPECT_EQ(w.Duration(), 226757u);
}

TEST_F(WaveFileTest, RefusesDamagedAndHostileFiles) {
  const wav::Format pcm;
  const Bytes fmt = wav::Chunk("fmt ", wav::FmtBody(pcm));
  const Bytes good = wav::Pcm(pcm, wav::Pattern(1000));
  wav::Format zero_rate = pcm;
  zero_rate.avg = 0;
  wav::Format extra_too_long;
  extra_too_long.tag = 2;
  Bytes body = wav::FmtBody(extra_too_long);
  // Offset 16 is the low byte of the extra count, right after the 2 + 2 + 4 + 4 + 2 + 2 bytes of
  // fixed fields.
  body[16] = 0xFF;  // claims 255 extra bytes in an 18-byte chunk
  Bytes short_fmt = wav::FmtBody(pcm);
  // Fourteen bytes end just after the alignment, which leaves out the bits per sample.
  short_fmt.resize(14);
  const struct {
    const char* what;
    // In the good file the format body fills bytes 20 to 35 and the samples start at 44, so a cut
    // at 30 falls inside the format. The huge sizes probe offset sums: 20 + 0xFFFFFFF0 wraps to 4
    // in 32 bits.
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"eleven bytes", Bytes(good.begin(), good.begin() + 11)},
      {"not RIFF", wav::Chunk("RIFX", Bytes(good.begin() + 8, good.end()))},
      {"not WAVE", wav::Riff({fmt, wav::Chunk("data", wav::Pattern(10))}, "AVI ")},
      {"no fmt chunk", wav::Riff({wav::Chunk("data", wav::Pattern(10))})},
      {"short fmt chunk", wav::Riff({wav::Chunk("fmt ", short_fmt), wav::Chunk("data", wav::Pattern(10))})},
      {"fmt cut by the end of the file", Bytes(good.begin(), good.begin() + 30)},
      {"no data chunk", wav::Riff({fmt})},
      {"data longer than the file", wav::Riff({fmt, wav::Chunk("data", wav::Pattern(100), 100000)})},
      {"data size 0xFFFFFFFF", wav::Riff({fmt, wav::Chunk("data", wav::Pattern(100), 0xFFFFFFFF)})},
      {"data cut by the end of the file", Bytes(good.begin(), good.end() - 10)},
      {"chunk size past everything", wav::Riff({wav::Chunk("junk", wav::Pattern(4), 0xFFFFFFF0), fmt})},
      {"zero bytes a second", wav::Pcm(zero_rate, wav::Pattern(10))},
      {"extra bytes beyond the chunk", wav::Riff({wav::Chunk("fmt ", body), wav::Chunk("data", wav::Pattern(10))})},
  };
  for (const auto& c : cases) {
    engine::WaveFile w;
    EXPECT_EQ(w.Open(Write("bad.wav", c.bytes)), 0) << c.what;
    EXPECT_FALSE(w.Error().empty()) << c.what;
    uint8_t out[16];
    EXPECT_EQ(w.Read(out, sizeof out), 0u) << c.what;
  }
  engine::WaveFile w;
  EXPECT_EQ(w.Open((dir_ / "missing.wav").string()), 0);
}

}  // namespace
