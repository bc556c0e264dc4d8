/*
 * Tests the numbered sound slots: opening, playing, stopping, volume, the on/off switches and the
 * worker thread that refills buffers and ends finished sounds. Time comes from a simulated clock
 * that the tests advance, while the worker runs in real time, so tests that depend on it wait for
 * its passes after moving the clock. Others start without the worker and so control each step
 * themselves. The device records what it plays, and the sample files hold a ramp, so a captured
 * value reveals which position in the file was heard.
 */
#include "engine/sound/sound_slots.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/sound/sound_stream.h"
#include "sound_test_support.h"

namespace {

using namespace engine;

class SoundSlotsTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The switches and the master volume are globals that outlive a test, so they are reset both
    // here and in TearDown.
    SoundSwitches = 0;
    MasterVolume = 0;
  }
  void TearDown() override {
    // Runs before the base tear-down, so that the worker has ended and the slots are empty by
    // then.
    ShutdownSound();
    SoundSwitches = 0;
    MasterVolume = 0;
    SoundTest::TearDown();
  }

  // Waits (in real time) until the worker has finished `passes` more passes.
  void WaitForWorker(int passes = 2) {
    // Two passes by default: one may be under way already and have missed the latest clock change,
    // but the second starts after it.
    const uint64_t target = SoundWorkerPasses() + passes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (SoundWorkerPasses() < target && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed ASSERT only returns from this helper; the calling test goes on.
    ASSERT_GE(SoundWorkerPasses(), target) << "the worker stopped";
  }

  std::string Effect(const char* name = "se1.wav", size_t samples = 2205) {
    // The default of 2205 samples lasts 100 ms at 22050 Hz.
    return Put(std::string("Data1/Sound/Se/") + name, wav::Pcm(Mono16(), wav::Ramp16(samples)));
  }
};

TEST_F(SoundSlotsTest, KindComesFromTheBaseName) {
  const struct {
    const char* path;
    int kind;
  } cases[] = {
      {"C:\\Data3\\Sound\\Music\\BGM02.wav", kSoundKindMusic}, {"Music\\XAV04.wav", kSoundKindMusic},
      {"music\\bgm01.WAV", kSoundKindMusic},                    {"xav00.wav", kSoundKindMusic},
      {"Music/BgMx.wav", kSoundKindMusic},                       {"Music\\BGM.wav", kSoundKindEffect},
      {"Se\\se1.wav", kSoundKindEffect},                         {"SE\\SE\\24.wav", kSoundKindEffect},
      {"BGM\\se5.wav", kSoundKindEffect},                        {"voice\\b100.wav", kSoundKindEffect},
      {"BGM02", kSoundKindMusic},                                {"XA.wav", kSoundKindEffect},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundKindOfPath(c.path), c.kind) << c.path;
}

TEST_F(SoundSlotsTest, SlotsAreTakenLowestFirstUntilAllFortyAreUsed) {
  StartSound();
  const std::string path = Effect();
  for (int i = 0; i < kSoundSlotCount; ++i) ASSERT_EQ(SoundOpen(path), i);
  EXPECT_EQ(SoundOpen(path), -1);
  // Slot 7 is freed first, yet 3 is handed out first, because the lowest free number wins.
  SoundClose(7);
  SoundClose(3);
  EXPECT_EQ(SoundOpen(path), 3);
  EXPECT_EQ(SoundOpen(path), 7);
  EXPECT_EQ(SoundOpen(path), -1);
  SoundCloseAll();
  for (int i = 0; i < kSoundSlotCount; ++i) EXPECT_EQ(SoundSlotStream(i), nullptr) << i;
  EXPECT_EQ(SoundOpen(path), 0);
}

TEST_F(SoundSlotsTest, FailedOpensLeaveTheSlotFree) {
  StartSound();
  // Six bytes, so the file ends inside its own header.
  Put("Data1/Sound/bad.wav", wav::Bytes{'R', 'I', 'F', 'F', 1, 0});
  EXPECT_EQ(SoundOpen(Media().Data1Sound + "missing.wav"), -1);
  EXPECT_EQ(SoundOpen(Media().Data1Sound + "bad.wav"), -1);
  EXPECT_EQ(SoundOpen("/etc/passwd"), -1);  // outside the program's folders
  EXPECT_EQ(SoundOpen(Media().Data1Sound + "..\\..\\x.wav"), -1);
  // Slot 0 is still free, so none of the failed opens above kept one.
  EXPECT_EQ(SoundOpen(Effect()), 0);
}

TEST_F(SoundSlotsTest, WithoutADeviceEverythingIsSilentAndHarmless) {
  StartSound(nullptr);
  const std::string path = Effect();
  EXPECT_EQ(SoundOpen(path), -1);
  EXPECT_EQ(SoundPlay(0, 1), 0);
  EXPECT_EQ(SoundIsPlaying(0), 0);
  SoundPrime();
  EXPECT_EQ(SoundClose(0), 1);
}

TEST_F(SoundSlotsTest, OutOfRangeAndFreeHandles) {
  StartSound();
  for (int h : {-1, 40, 1000, -7}) {
    // Playing a handle out of range returns 1, but a free slot returns 0, so a result of 1 alone
    // does not prove that anything is heard; SoundIsPlaying tells.
    EXPECT_EQ(SoundPlay(h, 1), 1) << h;
    EXPECT_EQ(SoundStop(h), 1) << h;
    EXPECT_EQ(SoundClose(h), 1) << h;
    EXPECT_EQ(SoundIsPlaying(h), 0) << h;
    EXPECT_EQ(SetSoundVolume(h, -100), 0) << h;
    SoundPlayAndWait(h);  // returns at once
  }
  EXPECT_EQ(SoundPlay(5, 1), 0);  // free
  EXPECT_EQ(SoundStop(5), 1);
  EXPECT_EQ(SoundClose(5), 1);
  EXPECT_EQ(SetSoundVolume(5, -100), 0);
}

TEST_F(SoundSlotsTest, SwitchesRefuseTheirKindAtStart) {
  StartSound();
  const int music = SoundOpen(Put("Data3/Sound/Music/BGM02.wav", wav::Pcm(Mono16(), wav::Ramp16(2000))));
  const int effect = SoundOpen(Effect());
  ASSERT_EQ(SoundSlotKind(music), kSoundKindMusic);
  ASSERT_EQ(SoundSlotKind(effect), kSoundKindEffect);
  const struct {
    int switches;
    int music, effect;
  } cases[] = {{0, 1, 1}, {kSoundMusicOff, 0, 1}, {kSoundEffectsOff, 1, 0},
               {kSoundMusicOff | kSoundEffectsOff, 0, 0}, {kSoundMoviesOff, 1, 1}};
  for (const auto& c : cases) {
    // Both are stopped first, because a switch is consulted only at the start and a sound left
    // over from the previous case would still count as playing.
    SoundStop(music);
    SoundStop(effect);
    SoundSwitches = c.switches;
    EXPECT_EQ(SoundPlay(music, 1), c.music) << c.switches;
    EXPECT_EQ(SoundPlay(effect, 1), c.effect) << c.switches;
    EXPECT_EQ(SoundIsPlaying(music), c.music) << c.switches;
    EXPECT_EQ(SoundIsPlaying(effect), c.effect) << c.switches;
  }
  // Switching music off does not stop what already plays.
  SoundSwitches = 0;
  SoundPlay(music, 1);
  SoundSwitches = kSoundMusicOff;
  EXPECT_EQ(SoundIsPlaying(music), 1);
}

TEST_F(SoundSlotsTest, PlayRestartsAndStopUnloops) {
  StartSoundWithoutWorker(&device());
  const int h = SoundOpen(Effect("se2.wav", 22050));  // 1 s
  SoundPlay(h, 1);
  sys().Advance(500);
  // Half a second into the sound. The first sample captured from now on must be sample 0; a play
  // that merely continued would give one from the middle.
  device().ClearCapture();
  EXPECT_EQ(SoundPlay(h, 1), 1);
  sys().Advance(10);
  EXPECT_EQ(device().Captured()[0], wav::RampSample(0));
  SoundStop(h);
  EXPECT_EQ(SoundIsPlaying(h), 0);
  EXPECT_EQ(SoundSlotStream(h)->Loop(), 0);
}

TEST_F(SoundSlotsTest, CloseStopsAPlayingSlotFirst) {
  StartSound();
  const int h = SoundOpen(Effect());
  SoundPlay(h, 1);
  ASSERT_EQ(SoundIsPlaying(h), 1);
  // The buffer belongs to the slot's stream, so the pointer is used only before the close.
  platform::AudioBuffer* buffer = SoundSlotStream(h)->Buffer();
  ASSERT_TRUE(buffer->Playing());
  EXPECT_EQ(SoundClose(h), 1);
  EXPECT_EQ(SoundSlotStream(h), nullptr);
  EXPECT_EQ(SoundIsPlaying(h), 0);
}

TEST_F(SoundSlotsTest, MasterVolumeReachesEveryOpenSlotAndLaterOnes) {
  StartSound();
  const int playing = SoundOpen(Effect("a.wav"));
  const int stopped = SoundOpen(Effect("b.wav"));
  SoundPlay(playing, 1);
  // The setters return the volume that was in force before.
  EXPECT_EQ(SoundSetMasterVolume(-2000), 0);
  EXPECT_EQ(MasterVolume, -2000);
  EXPECT_EQ(SoundSlotStream(playing)->Buffer()->Volume(), -2000);
  EXPECT_EQ(SoundSlotStream(stopped)->Buffer()->Volume(), -2000);
  const int later = SoundOpen(Effect("c.wav"));
  EXPECT_EQ(SoundSlotStream(later)->Buffer()->Volume(), -2000);
  EXPECT_EQ(SetSoundVolume(later, -300), -2000);
  // The master volume replaces a slot's own setting instead of adding to it: the -300 set above
  // becomes 0.
  EXPECT_EQ(SoundSetMasterVolume(0), -2000);
  EXPECT_EQ(SoundSlotStream(later)->Buffer()->Volume(), 0);
}

TEST_F(SoundSlotsTest, PlayAndWaitPlaysALoopingSlotOnceToItsEnd) {
  StartSound();
  const int h = SoundOpen(Effect("se3.wav", 4410));  // 200 ms
  SoundPlay(h, 1);
  // The loop is 50 ms in, so a wait of at least 200 ms shows that the sound restarted; playing out
  // the rest would take 150.
  sys().Advance(50);
  const uint32_t before = sys().Ticks();
  SoundPlayAndWait(h);
  EXPECT_EQ(SoundIsPlaying(h), 0);
  EXPECT_EQ(SoundSlotStream(h)->Loop(), 0);
  const uint32_t waited = sys().Ticks() - before;
  EXPECT_GE(waited, 200u);
  EXPECT_LE(waited, 210u);  // polled every 10 ms
}

TEST_F(SoundSlotsTest, PlayAndWaitEndsEvenWithoutAWorker) {
  StartSoundWithoutWorker(&device());
  EXPECT_FALSE(SoundWorkerAlive());
  const int h = SoundOpen(Effect("se4.wav", 2205));
  // With no worker to end the sound, the waiting call has to notice the end by itself or it would
  // never return.
  SoundPlayAndWait(h);
  EXPECT_EQ(SoundIsPlaying(h), 0);
  // A refused play does not wait.
  SoundSwitches = kSoundEffectsOff;
  const uint32_t before = sys().Ticks();
  SoundPlayAndWait(h);
  EXPECT_EQ(sys().Ticks(), before);
}

// A driver on its own clock starts no worker and makes the passes itself: a
// sound then ends at the pass after its time, whatever the wall clock did.
TEST_F(SoundSlotsTest, WithoutTheWorkerWantedTheDriversPassesEndSounds) {
  // The wish is read when sound starts, so it is restored straight after and does not carry over
  // into other tests.
  SetSoundWorkerWanted(false);
  StartSound(&device());
  SetSoundWorkerWanted(true);
  EXPECT_FALSE(SoundWorkerAlive());
  const int h = SoundOpen(Effect("short.wav", 2205));  // 100 ms
  ASSERT_GE(h, 0);
  SoundPlay(h, 0);
  sys().Advance(90);
  // At 90 of 100 ms this pass must leave the sound playing; the one after 120 ms ends it.
  SoundWorkerPass();
  EXPECT_EQ(SoundIsPlaying(h), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the wall clock alone ends nothing
  EXPECT_EQ(SoundIsPlaying(h), 1);
  sys().Advance(30);
  SoundWorkerPass();
  EXPECT_EQ(SoundIsPlaying(h), 0);
}

TEST_F(SoundSlotsTest, PrimePlaysTheSilentFileAndClosesIt) {
  StartSound();
  const uint32_t before = sys().Ticks();
  SoundPrime();  // no file: nothing happens
  EXPECT_EQ(sys().Ticks(), before);
  // In 8-bit samples 0x80 is the middle, that is silence, which is why the capture must hold only
  // zeros. 441 samples last 20 ms.
  Put("Data1/Sound/SE/se/no.wav", wav::Pcm(Mono8(), wav::Bytes(441, 0x80)));  // 20 ms
  device().ClearCapture();
  SoundPrime();
  EXPECT_GE(sys().Ticks() - before, 20u);
  EXPECT_LE(sys().Ticks() - before, 40u);
  for (int i = 0; i < kSoundSlotCount; ++i) EXPECT_EQ(SoundSlotStream(i), nullptr);
  for (int16_t s : device().Captured()) ASSERT_EQ(s, 0);
}

TEST_F(SoundSlotsTest, TheWorkerRefillsAndEndsSounds) {
  StartSound();
  ASSERT_EQ(SoundOpen(Effect("short.wav", 2205)), 0);  // 100 ms
  const int long_sound = SoundOpen(Put("Data3/Sound/Music/BGM04.wav", wav::Pcm(Mono16(), wav::Ramp16(110250))));
  ASSERT_EQ(long_sound, 1);
  device().ClearCapture();
  SoundPlay(0, 0);
  SoundPlay(long_sound, 0);
  const uint64_t refills = SoundSlotStream(long_sound)->RefillCount();
  for (int step = 0; step < 30; ++step) {  // 3 s of the clock, each step seen by the worker
    // Small steps, each followed by a wait, let the worker keep up. Advancing three seconds at
    // once would run past the two-second buffer before a refill.
    sys().Advance(100);
    WaitForWorker();
  }
  EXPECT_EQ(SoundIsPlaying(0), 0) << "the worker ends a sound once its time has run";
  EXPECT_EQ(SoundIsPlaying(long_sound), 1);
  EXPECT_GT(SoundSlotStream(long_sound)->RefillCount(), refills + 20);
  // Three seconds of a five-second sound in a two-second buffer: everything
  // heard came from the file in order.
  const std::vector<int16_t> heard = device().Captured();
  ASSERT_GE(heard.size(), 2u * 66150);
  // The capture is interleaved stereo, so 2 * i is the left sample of frame i. The first 2205
  // frames are skipped because the short sound is mixed into them.
  for (size_t i = 2205; i < 66150; ++i) ASSERT_EQ(heard[2 * i], wav::RampSample(i)) << i;
}

TEST_F(SoundSlotsTest, ShutdownWithSoundsPlayingFreesEverySlot) {
  StartSound();
  const std::string path = Effect();
  // Looping sounds never end by themselves, so all five are still playing at shutdown.
  for (int i = 0; i < 5; ++i) SoundPlay(SoundOpen(path), 1);
  WaitForWorker();
  EXPECT_TRUE(SoundWorkerAlive());
  EXPECT_EQ(ShutdownSound(), 1);
  EXPECT_FALSE(SoundWorkerAlive());
  for (int i = 0; i < kSoundSlotCount; ++i) EXPECT_EQ(SoundSlotStream(i), nullptr);
  EXPECT_EQ(SoundOpen(path), -1);  // no device any more
}

}  // namespace
