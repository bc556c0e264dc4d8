#include "engine/sound/sound_stream.h"

#include <gtest/gtest.h>

#include "sound_test_support.h"

namespace {

using engine::SoundDevice;
using engine::SoundStream;

class SoundStreamTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(sound_device_.CreateSoundDevice(&device()), 1);
  }

  // Opens a stream on a file written from the given format and data.
  std::unique_ptr<SoundStream> Open(const wav::Format& f, const wav::Bytes& data, const char* name = "s.wav") {
    wav::WriteFile(root_ / name, wav::Pcm(f, data));
    auto s = std::make_unique<SoundStream>();
    if (!s->OpenSoundStream(Real(name), &sound_device_)) return nullptr;
    return s;
  }

  // Moves the clock in steps, refilling after each as the worker would.
  void Run(SoundStream& s, uint32_t ms, uint32_t step = 30) {
    for (uint32_t t = 0; t < ms; t += step) {
      sys().Advance(step);
      if (s.IsPlaying()) s.RefillSoundStream();
    }
  }

  // Left channel of what was heard since the last ClearCapture.
  std::vector<int16_t> Heard() {
    const std::vector<int16_t> all = device().Captured();
    std::vector<int16_t> left(all.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = all[2 * i];
    return left;
  }

  SoundDevice sound_device_;
};

TEST_F(SoundStreamTest, BufferSizeFollowsTheDataSize) {
  struct Case {
    wav::Format format;
    uint32_t data;
    uint32_t buffer;
    bool whole;
  };
  wav::Format stereo16;
  stereo16.channels = 2;  // 88,200 bytes a second
  const Case cases[] = {
      {Mono8(), 131071, 131071, true},   // just under the limit: whole, buffer exactly the data
      {Mono8(), 131072, 44100, false},   // at the limit: two seconds at 22,050 bytes a second
      {Mono8(), 300000, 44100, false},
      {stereo16, 150000, 150000, false},  // two seconds would be 176,400: never beyond the data
      {Mono16(), 1000, 1000, true},
  };
  for (const Case& c : cases) {
    auto s = Open(c.format, wav::Bytes(c.data, 0x80));
    ASSERT_TRUE(s) << c.data;
    EXPECT_EQ(s->BufferSize(), c.buffer) << c.data;
    EXPECT_EQ(s->Buffer()->Size(), c.buffer) << c.data;
    EXPECT_EQ(s->Reader()->Whole(), c.whole) << c.data;
  }
}

TEST_F(SoundStreamTest, AShortSoundPlaysOnceAndStopsByTime) {
  const wav::Bytes data = wav::Ramp16(2205);  // 100 ms
  auto s = Open(Mono16(), data);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Duration(), 100u);
  device().ClearCapture();
  s->PlaySoundStream(0);
  ASSERT_TRUE(s->IsPlaying());
  Run(*s, 90);
  EXPECT_TRUE(s->IsPlaying());
  Run(*s, 30);
  EXPECT_FALSE(s->IsPlaying());
  const std::vector<int16_t> heard = Heard();
  ASSERT_GE(heard.size(), 2205u + 100);
  for (size_t i = 0; i < 2205; ++i) ASSERT_EQ(heard[i], wav::RampSample(i)) << i;
  // After its end the buffer was padded with silence, not played again.
  for (size_t i = 2205; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << i;
}

TEST_F(SoundStreamTest, PaddingIsTheSilenceOfTheFormat) {
  for (const wav::Format& f : {Mono8(), Mono16()}) {
    auto s = Open(f, wav::Bytes(4410, 0x33));
    ASSERT_TRUE(s);
    s->PlaySoundStream(0);
    Run(*s, 60);
    ASSERT_TRUE(s->IsPlaying());
    // Everything already heard has been overwritten with silence.
    auto lock = s->Buffer()->Lock(0, 100);
    ASSERT_TRUE(lock);
    for (uint8_t b : lock.first) ASSERT_EQ(b, f.bits == 8 ? 0x80 : 0x00) << f.bits;
  }
}

TEST_F(SoundStreamTest, ALoopingShortSoundNeedsNoRefill) {
  const wav::Bytes data = wav::Ramp16(1000);
  auto s = Open(Mono16(), data);
  ASSERT_TRUE(s);
  device().ClearCapture();
  s->PlaySoundStream(1);
  Run(*s, 300);
  EXPECT_TRUE(s->IsPlaying());
  const std::vector<int16_t> heard = Heard();
  ASSERT_GE(heard.size(), 6000u);
  for (size_t i = 0; i < 6000; ++i) ASSERT_EQ(heard[i], wav::RampSample(i % 1000)) << i;
}

TEST_F(SoundStreamTest, ALongSoundStreamsThroughItsBuffer) {
  const size_t samples = 110250;  // 5 s, 220,500 bytes: streamed through 2 s of buffer
  auto s = Open(Mono16(), wav::Ramp16(samples));
  ASSERT_TRUE(s);
  ASSERT_FALSE(s->Reader()->Whole());
  ASSERT_EQ(s->BufferSize(), 88200u);
  device().ClearCapture();
  s->PlaySoundStream(0);
  Run(*s, 4900, 100);
  EXPECT_TRUE(s->IsPlaying());
  Run(*s, 1000, 100);
  EXPECT_FALSE(s->IsPlaying());
  const std::vector<int16_t> heard = Heard();
  ASSERT_GE(heard.size(), samples);
  for (size_t i = 0; i < samples; ++i) ASSERT_EQ(heard[i], wav::RampSample(i)) << i;
  for (size_t i = samples; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << i;
  EXPECT_GT(s->RefillCount(), 40u);
}

TEST_F(SoundStreamTest, ALongLoopingSoundWrapsWithoutAGap) {
  const size_t samples = 88200;  // 4 s
  auto s = Open(Mono16(), wav::Ramp16(samples));
  ASSERT_TRUE(s);
  device().ClearCapture();
  s->PlaySoundStream(1);
  Run(*s, 9000, 100);
  EXPECT_TRUE(s->IsPlaying());
  const std::vector<int16_t> heard = Heard();
  ASSERT_GE(heard.size(), 2 * samples + 1000);
  for (size_t i = 0; i < 2 * samples + 1000; ++i) ASSERT_EQ(heard[i], wav::RampSample(i % samples)) << i;
}

TEST_F(SoundStreamTest, StartingAgainRestartsFromTheBeginning) {
  for (const size_t samples : {size_t{20000}, size_t{100000}}) {  // whole and streamed
    auto s = Open(Mono16(), wav::Ramp16(samples));
    ASSERT_TRUE(s);
    s->PlaySoundStream(1);
    Run(*s, 400, 100);
    device().ClearCapture();
    s->PlaySoundStream(1);
    Run(*s, 200, 100);
    const std::vector<int16_t> heard = Heard();
    ASSERT_GE(heard.size(), 4000u);
    for (size_t i = 0; i < 4000; ++i) ASSERT_EQ(heard[i], wav::RampSample(i)) << samples << " " << i;
    // Stopped, then started: from the beginning again.
    s->StopSoundStream();
    EXPECT_FALSE(s->IsPlaying());
    Run(*s, 100);
    device().ClearCapture();
    s->PlaySoundStream(0);
    Run(*s, 30);
    EXPECT_EQ(Heard()[0], wav::RampSample(0));
  }
}

TEST_F(SoundStreamTest, VolumeReturnsThePreviousOne) {
  auto s = Open(Mono16(), wav::Ramp16(100));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SetVolume(-2000), 0);
  EXPECT_EQ(s->SetVolume(-500), -2000);
  EXPECT_EQ(s->Buffer()->Volume(), -500);
  SoundStream closed;
  EXPECT_EQ(closed.SetVolume(-100), 0);
  EXPECT_EQ(closed.IsPlaying(), 0);
  closed.PlaySoundStream(1);  // nothing to play: no harm
  EXPECT_EQ(closed.IsPlaying(), 0);
}

TEST_F(SoundStreamTest, AFormatTheDeviceRefusesFailsTheOpen) {
  wav::Format adpcm;
  adpcm.tag = 2;
  adpcm.bits = 4;
  adpcm.align = 256;
  adpcm.avg = 11100;
  adpcm.extra = {0, 2};
  wav::Format lying = Mono16();
  lying.avg = 12345;  // PCM whose byte rate does not match its format
  wav::Format tri = Mono16();
  tri.channels = 3;
  for (const wav::Format& f : {adpcm, lying, tri}) {
    auto s = std::make_unique<SoundStream>();
    wav::WriteFile(root_ / "x.wav", wav::Pcm(f, wav::Pattern(600)));
    EXPECT_EQ(s->OpenSoundStream(Real("x.wav"), &sound_device_), 0) << f.tag << " " << f.channels;
    // The reader is let go with the failure, not kept until Close.
    EXPECT_EQ(s->Reader(), nullptr);
    EXPECT_FALSE(s->Error().empty());
  }
}

}  // namespace
