/*
 * Checks how a clocked audio device mixes its buffers, with time under the test's control. A test
 * creates a buffer, fills it through a lock, starts it and moves the clock; the next query, such
 * as Position or Captured, must reflect the sound up to that moment. Output is 16-bit stereo at
 * 22050 Hz, so a millisecond is 22.05 frames and the capture holds two values per frame, left
 * first. Other tests cover refused formats and locks, a buffer left without its device, and mixing
 * on a second thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/clocked_audio_device.h"
#include "platform/headless/headless_audio.h"

namespace {

using platform::AudioFormat;
using platform::ClockedAudioDevice;

// A device on a clock the test moves by hand.
struct Rig {
  // Declared before the device so that it has a value before the device can ask for the time. The
  // clock function keeps this Rig's address, so a Rig must stay where it was made.
  uint32_t now = 1000;
  ClockedAudioDevice device{[this] { return now; }, true};
};

// Fills a 16-bit buffer with a ramp: frame i, channel c holds 100 * i + c.
void WriteRamp(platform::AudioBuffer& buffer) {
  auto lock = buffer.Lock(0, buffer.Size());
  ASSERT_TRUE(lock);
  auto* s = reinterpret_cast<int16_t*>(lock.first.data());
  const int channels = buffer.Format().channels;
  // i counts samples, not frames: in stereo, i = 5 is frame 2, channel 1, and holds 201. From
  // frame 328 on the value passes 32767 and wraps, which is why expected values are cast the same
  // way.
  for (size_t i = 0; i < lock.first.size() / 2; ++i) s[i] = static_cast<int16_t>(100 * (i / channels) + i % channels);
}

TEST(AudioMixer, PlaysOnceThenStopsAtTheStart) {
  Rig rig;
  auto buffer = rig.device.CreateBuffer({2, 22050, 16}, 4 * 441);  // 441 frames, 20 ms
  ASSERT_TRUE(buffer);
  WriteRamp(*buffer);
  ASSERT_TRUE(buffer->Play(false));
  rig.now += 10;  // 220.5 frames: 220 mixed, half a frame carried
  // Positions are in bytes, 4 to a stereo frame, and a half-mixed frame does not count.
  EXPECT_EQ(buffer->Position(), 220u * 4);
  EXPECT_TRUE(buffer->Playing());
  rig.now += 40;
  EXPECT_FALSE(buffer->Playing());
  EXPECT_EQ(buffer->Position(), 0u);
  const std::vector<int16_t> out = rig.device.Captured();
  // 50 ms are 1102.5 frames, of which 1102 are whole. The output goes on as silence after the
  // sound's 441 frames.
  ASSERT_EQ(out.size(), 1102u * 2);
  for (int i = 0; i < 441; ++i) {
    ASSERT_EQ(out[2 * i], static_cast<int16_t>(100 * i)) << i;
    ASSERT_EQ(out[2 * i + 1], static_cast<int16_t>(100 * i + 1)) << i;
  }
  for (size_t i = 441 * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
  // Position goes back to 0 at the end, while the count of played bytes stays.
  EXPECT_EQ(buffer->PlayedBytes(), 441u * 4);
}

TEST(AudioMixer, LoopingWrapsAndCountsEveryTurn) {
  Rig rig;
  auto buffer = rig.device.CreateBuffer({1, 22050, 16}, 2 * 100);
  ASSERT_TRUE(buffer);
  WriteRamp(*buffer);
  buffer->Play(true);
  rig.now += 20;  // 441 frames: four turns and 41 frames
  const std::vector<int16_t> out = rig.device.Captured();
  ASSERT_EQ(out.size(), 441u * 2);
  for (int i = 0; i < 441; ++i) {
    ASSERT_EQ(out[2 * i], 100 * (i % 100)) << i;
    ASSERT_EQ(out[2 * i + 1], 100 * (i % 100)) << i;  // mono goes to both sides
  }
  // Position is the place within the buffer, 441 - 4 * 100 = 41 frames; PlayedBytes adds up all
  // turns.
  EXPECT_EQ(buffer->Position(), 41u * 2);
  EXPECT_EQ(buffer->PlayedBytes(), 441u * 2);
  EXPECT_TRUE(buffer->Playing());
}

TEST(AudioMixer, StopKeepsThePositionAndPlayResumesThere) {
  Rig rig;
  auto buffer = rig.device.CreateBuffer({1, 22050, 16}, 2 * 1000);
  WriteRamp(*buffer);
  buffer->Play(true);
  rig.now += 10;
  buffer->Stop();
  // The position after Stop must include the 10 ms just passed, and then hold still while the
  // clock runs on.
  const uint32_t at = buffer->Position();
  rig.now += 100;
  EXPECT_EQ(buffer->Position(), at);
  EXPECT_TRUE(buffer->SetPosition(2 * 10));
  buffer->Play(true);
  rig.now += 1;  // 22 frames from frame 10
  const std::vector<int16_t> out = rig.device.Captured();
  // The half frame left over from 110 ms plus 22.05 gives 22 whole new frames. The first of them,
  // 22 frames before the end of the capture, must be source frame 10.
  EXPECT_EQ(out[out.size() - 22 * 2], 100 * 10);
  // 2000 is the buffer's size, one past its last byte, and so out of range.
  EXPECT_FALSE(buffer->SetPosition(2 * 1000));
}

// A sample becomes (value - 128) * 256: 0xFF gives 32512, 0x00 gives -32768 and 0x81 gives 256.
// Only the left values, at even places, are compared.
TEST(AudioMixer, EightBitSamplesAreCentredOn128) {
  Rig rig;
  auto buffer = rig.device.CreateBuffer({1, 22050, 8}, 4);
  ASSERT_TRUE(buffer);
  {
    auto lock = buffer->Lock(0, 4);
    const uint8_t bytes[4] = {0x80, 0xFF, 0x00, 0x81};
    std::copy(bytes, bytes + 4, lock.first.begin());
  }
  buffer->Play(false);
  rig.now += 1;
  const std::vector<int16_t> out = rig.device.Captured();
  ASSERT_GE(out.size(), 8u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 127 * 256);
  EXPECT_EQ(out[4], -128 * 256);
  EXPECT_EQ(out[6], 256);
}

// In unsigned 8-bit sound silence is 0x80; a buffer filled with zeros would sit at the lowest
// level.
TEST(AudioMixer, NewBuffersHoldSilence) {
  Rig rig;
  auto b8 = rig.device.CreateBuffer({1, 22050, 8}, 64);
  auto lock = b8->Lock(0, 64);
  for (uint8_t v : lock.first) ASSERT_EQ(v, 0x80);
}

TEST(AudioMixer, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int volume, pan;
    double left, right;  // expected gain
  };
  // The gain is 10^(value / 2000): -600 gives 0.501 and -2000 gives 0.1. A positive pan lowers the
  // left side, a negative one the right, and the other side keeps full level. The last two
  // volumes, -20000 and 500, lie outside the range and must be clamped to silence and full.
  const Case cases[] = {
      {0, 0, 1.0, 1.0},        {-600, 0, 0.501, 0.501}, {-2000, 0, 0.1, 0.1}, {-10000, 0, 0.0, 0.0},
      {0, 10000, 0.0, 1.0},    {0, -600, 1.0, 0.501},   {-20000, 0, 0.0, 0.0}, {500, 0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    Rig rig;
    auto buffer = rig.device.CreateBuffer({2, 22050, 16}, 4 * 100);
    {
      auto lock = buffer->Lock(0, buffer->Size());
      auto* s = reinterpret_cast<int16_t*>(lock.first.data());
      for (int i = 0; i < 200; ++i) s[i] = 20000;
    }
    buffer->SetVolume(c.volume);
    buffer->SetPan(c.pan);
    EXPECT_GE(buffer->Volume(), platform::kVolumeSilent);
    EXPECT_LE(buffer->Volume(), platform::kVolumeFull);
    buffer->Play(true);
    rig.now += 1;
    const std::vector<int16_t> out = rig.device.Captured();
    ASSERT_GE(out.size(), 2u);
    EXPECT_NEAR(out[0], 20000 * c.left, 30) << c.volume << " " << c.pan;
    EXPECT_NEAR(out[1], 20000 * c.right, 30) << c.volume << " " << c.pan;
  }
}

TEST(AudioMixer, VoicesAreSummedAndClipped) {
  Rig rig;
  std::vector<std::unique_ptr<platform::AudioBuffer>> buffers;
  for (int i = 0; i < 3; ++i) {
    buffers.push_back(rig.device.CreateBuffer({1, 22050, 16}, 200));
    auto lock = buffers.back()->Lock(0, 200);
    auto* s = reinterpret_cast<int16_t*>(lock.first.data());
    for (int k = 0; k < 100; ++k) s[k] = 15000;
    lock.Unlock();
    buffers.back()->Play(true);
  }
  rig.now += 1;
  const std::vector<int16_t> out = rig.device.Captured();
  // Three voices of 15000 add up to 45000, which must stop at the 16-bit limit instead of wrapping
  // to a negative value.
  EXPECT_EQ(out[0], 32767);
  buffers[0].reset();  // a buffer let go leaves the mix
  buffers[1]->Stop();
  // Cleared so that index 0 below is the first frame mixed after two voices have gone.
  rig.device.ClearCapture();
  rig.now += 1;
  EXPECT_EQ(rig.device.Captured()[0], 15000);
}

// The source runs at half the output rate, so output frame 10 is source frame 5, or 500, and
// output frame 11 lies between 500 and 600. The 441 source frames last 40 ms: still playing at 30,
// over at 41.
TEST(AudioMixer, OtherRatesAreResampled) {
  Rig rig;
  auto buffer = rig.device.CreateBuffer({1, 11025, 16}, 2 * 441);  // 40 ms at 11025 Hz
  WriteRamp(*buffer);
  buffer->Play(false);
  rig.now += 30;
  EXPECT_TRUE(buffer->Playing());
  const std::vector<int16_t> out = rig.device.Captured();
  // Every other output frame lies halfway between two source frames.
  EXPECT_EQ(out[2 * 10], 100 * 5);
  EXPECT_NEAR(out[2 * 11], 100 * 5 + 50, 1);
  rig.now += 11;
  EXPECT_FALSE(buffer->Playing());
}

TEST(AudioMixer, LocksWrapIntoASecondRegion) {
  Rig rig;
  auto buffer = rig.device.CreateBuffer({1, 22050, 8}, 100);
  struct Case {
    uint32_t offset, bytes;
    bool ok;
    size_t first, second;
  };
  // A lock that runs past the end goes on at the start: 20 bytes from offset 90 of 100 give 10 and
  // 10. The offset must lie inside the buffer and the length between 1 and its size; a refused
  // lock has two empty regions.
  const Case cases[] = {
      {0, 100, true, 100, 0}, {90, 20, true, 10, 10}, {99, 100, true, 1, 99}, {50, 50, true, 50, 0},
      {100, 1, false, 0, 0},  {0, 101, false, 0, 0},  {10, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    auto lock = buffer->Lock(c.offset, c.bytes);
    EXPECT_EQ(static_cast<bool>(lock), c.ok) << c.offset << "+" << c.bytes;
    EXPECT_EQ(lock.first.size(), c.first) << c.offset << "+" << c.bytes;
    EXPECT_EQ(lock.second.size(), c.second) << c.offset << "+" << c.bytes;
  }
}

TEST(AudioMixer, RefusesFormatsAndSizesItCannotPlay) {
  Rig rig;
  EXPECT_FALSE(rig.device.CreateBuffer({3, 22050, 16}, 600));
  EXPECT_FALSE(rig.device.CreateBuffer({1, 22050, 24}, 600));
  EXPECT_FALSE(rig.device.CreateBuffer({1, 0, 16}, 600));
  // Two bytes would hold one whole mono frame, yet are refused; the last line shows that 4 are
  // accepted.
  EXPECT_FALSE(rig.device.CreateBuffer({1, 22050, 16}, 2));
  EXPECT_FALSE(rig.device.CreateBuffer({2, 22050, 16}, 0));
  EXPECT_FALSE(rig.device.CreateBuffer({2, 22050, 16}, 0x7FFFFFFF));
  EXPECT_TRUE(rig.device.CreateBuffer({1, 22050, 8}, 4));
}

// An hour is 79,380,000 frames. The looping buffer must count them all, while the capture may keep
// no more than kCaptureSeconds of output.
TEST(AudioMixer, ClockJumpsAreBounded) {
  Rig rig;
  auto once = rig.device.CreateBuffer({1, 22050, 16}, 2 * 22050);
  auto loop = rig.device.CreateBuffer({1, 22050, 16}, 2 * 1000);
  once->Play(false);
  loop->Play(true);
  rig.now += 3'600'000;  // an hour passes in one step
  EXPECT_FALSE(once->Playing());
  EXPECT_TRUE(loop->Playing());
  EXPECT_EQ(loop->PlayedBytes(), uint64_t{22050} * 3600 * 2);
  EXPECT_LE(rig.device.Captured().size(), size_t{ClockedAudioDevice::kCaptureSeconds} * 22050 * 2);
  const uint64_t mixed = rig.device.FramesMixed();
  // With an unsigned millisecond clock, a plain difference of -500 would read as almost 50 days.
  rig.now -= 500;  // a clock set back mixes nothing
  EXPECT_EQ(rig.device.FramesMixed(), mixed);
}

// The device and the clock variable it reads are both gone at the closing brace, so the buffer
// must work from its own state: Play is still remembered, and the buffer can be released last.
TEST(AudioMixer, ABufferOutlivingItsDeviceStaysSafe) {
  std::unique_ptr<platform::AudioBuffer> buffer;
  {
    uint32_t now = 5;
    ClockedAudioDevice device([&] { return now; }, false);
    buffer = device.CreateBuffer({1, 22050, 16}, 64);
  }
  buffer->Play(true);
  EXPECT_TRUE(buffer->Playing());
  buffer.reset();
}

TEST(AudioMixer, LocksAndMixingFromTwoThreads) {
  // Atomic because the mixer thread advances it while calls on the main thread may read the clock.
  std::atomic<uint32_t> now{0};
  ClockedAudioDevice device([&] { return now.load(); }, false);
  auto buffer = device.CreateBuffer({2, 22050, 16}, 4 * 2205);
  buffer->Play(true);
  std::thread mixer([&] {
    for (int i = 0; i < 2000; ++i) {
      now += 1;
      device.Update();
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const uint32_t at = buffer->Position();
    // The position moves between these two calls, and 400 bytes from it may cross the end of the
    // buffer, so both regions are filled.
    auto lock = buffer->Lock(at, 400);
    ASSERT_TRUE(lock);
    std::fill(lock.first.begin(), lock.first.end(), uint8_t{1});
    std::fill(lock.second.begin(), lock.second.end(), uint8_t{1});
  }
  // Joined before the last check, so that all 2000 steps of the clock are done.
  mixer.join();
  EXPECT_GT(buffer->PlayedBytes(), 0u);
}

TEST(AudioMixer, TheHeadlessDeviceCaptures) {
  uint32_t now = 77;
  auto device = platform::CreateHeadlessAudioDevice([&] { return now; });
  // Captured belongs to the concrete class, not to the interface the factory returns.
  auto* clocked = dynamic_cast<ClockedAudioDevice*>(device.get());
  ASSERT_NE(clocked, nullptr);
  EXPECT_FALSE(device->Audible());
  EXPECT_EQ(device->OutputFormat(), (AudioFormat{2, 22050, 16}));
  now += 100;
  // 100 ms are 2205 frames, captured although no buffer exists: silence counts as output too.
  EXPECT_EQ(clocked->Captured().size(), 2205u * 2);
}

}  // namespace
