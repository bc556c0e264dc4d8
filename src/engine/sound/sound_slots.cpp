/*
 * Plays sounds through a fixed table of slots, each holding a stream and its kind. SoundOpen
 * resolves the path and puts a stream into a free slot; SoundPlay starts it, and a worker thread
 * then refills the playing streams in short passes, which also end them. Callers and worker meet
 * at g_sound_mutex, while g_run and g_wake tell the worker when to leave. StartSound has to come
 * before SoundOpen, which needs the device object made there; ShutdownSound undoes it, and a new
 * start may follow.
 */
#include "engine/sound/sound_slots.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/media/media_folders.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_stream.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/system.h"

namespace engine {

int SoundSwitches = 0;
int MasterVolume = 0;

namespace {

struct SoundSlot {
  std::unique_ptr<SoundStream> Stream;
  int Kind = kSoundKindEffect;
};

constexpr auto kWorkerInterval = std::chrono::milliseconds(kSoundWorkerIntervalMs);
constexpr uint32_t kWaitPollMs = 10;

std::unique_ptr<SoundDevice> g_device;
std::array<SoundSlot, kSoundSlotCount> SoundSlots;
// Recursive: SoundClose calls SoundStop while it holds the mutex.
std::recursive_mutex g_sound_mutex;
std::atomic<int> g_run{0};
std::atomic<int> g_alive{0};
std::atomic<uint64_t> g_passes{0};
// Read at each StartSound, so a change does not touch a worker already running.
std::atomic<bool> g_worker_wanted{true};
std::thread g_worker;
// Lets ShutdownSound wake the worker instead of waiting out its sleep.
std::mutex g_wake_mutex;
std::condition_variable g_wake;

bool InRange(int handle) { return handle >= 0 && handle < kSoundSlotCount; }

SoundStream* OpenStream(int handle) { return InRange(handle) ? SoundSlots[handle].Stream.get() : nullptr; }

void SleepMs(uint32_t ms) {
  if (platform::System* system = platform::Current()) {
    system->Sleep(ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void SoundWorker() {
  g_alive = 1;
  while (g_run == 1) {
    SoundWorkerPass();
    std::unique_lock lock(g_wake_mutex);
    // Sleeps one interval but leaves at once when g_run changes; the predicate also covers a
    // spurious wake-up.
    g_wake.wait_for(lock, kWorkerInterval, [] { return g_run != 1; });
  }
  g_alive = 0;
}

int Start(platform::AudioDevice* device, bool with_worker) {
  // Assigning to a std::thread that is still joinable would terminate the program, so an old
  // worker is joined first.
  if (g_run == 1 || g_worker.joinable()) ShutdownSound();
  g_device = std::make_unique<SoundDevice>();
  // Without a device the start still succeeds; SoundOpen then answers -1 and the game runs silent.
  if (!g_device->CreateSoundDevice(device)) g_device.reset();
  for (SoundSlot& slot : SoundSlots) {
    slot.Stream.reset();
    slot.Kind = kSoundKindEffect;
  }
  g_run = 1;
  if (with_worker) {
    try {
      g_worker = std::thread(SoundWorker);
    } catch (const std::system_error& e) {
      // Not fatal: g_run stays 1 and slots still open and play, but refills then come only from
      // SoundPlayAndWait or outside calls of SoundWorkerPass.
      std::fprintf(stderr, "sound: cannot start the sound worker (%s)\n", e.what());
    }
  }
  return 1;
}

}  // namespace

int StartSound() {
  platform::System* system = platform::Current();
  return StartSound(system != nullptr ? &system->Audio() : nullptr);
}

int StartSound(platform::AudioDevice* device) { return Start(device, g_worker_wanted.load()); }

void SetSoundWorkerWanted(bool wanted) { g_worker_wanted = wanted; }

int StartSoundWithoutWorker(platform::AudioDevice* device) { return Start(device, false); }

int ShutdownSound() {
  {
    // Changed under the wake mutex; otherwise the change and the notify could fall between the
    // worker's test and its sleep, and it would sleep out the interval.
    std::lock_guard lock(g_wake_mutex);
    g_run = 0;
  }
  g_wake.notify_all();
  // The streams keep a plain pointer to the device object, so they go before it does. A worker
  // pass still to come finds empty slots.
  SoundCloseAll();
  g_device.reset();
  if (g_worker.joinable()) g_worker.join();
  return 1;
}

void SoundWorkerPass() {
  {
    std::lock_guard lock(g_sound_mutex);
    for (SoundSlot& slot : SoundSlots) {
      // The refill also stops an unlooped sound whose duration is over, so skipping passes would
      // leave it marked as playing.
      if (slot.Stream && slot.Stream->IsPlaying()) slot.Stream->RefillSoundStream();
    }
  }
  ++g_passes;
}

// Looks at the base name without folder and last extension: "x\bgm01.wav" gives "bgm01" and is
// music, "bgm.wav" gives only three characters and is an effect.
int SoundKindOfPath(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  if (name.size() <= 3) return kSoundKindEffect;
  // Plain ASCII, whatever the locale: 'b' (98) becomes 'B' (66), and other bytes stay as they are.
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  const std::string head{upper(name[0]), upper(name[1]), upper(name[2])};
  return (head == "BGM" || head == "XAV") ? kSoundKindMusic : kSoundKindEffect;
}

int SoundOpen(std::string_view path) {
  const int kind = SoundKindOfPath(path);
  if (!g_device) return -1;
  const std::optional<std::string> real = ResolveMediaPath(path);
  if (!real || !platform::IsFile(*real)) {
    std::fprintf(stderr, "sound: missing file %.*s\n", static_cast<int>(path.size()), path.data());
    return -1;
  }
  int handle = -1;
  // The lowest free slot wins, so the number of a closed handle is soon given out again and must
  // not be kept.
  for (int i = 0; i < kSoundSlotCount; ++i) {
    if (!SoundSlots[i].Stream) {
      handle = i;
      break;
    }
  }
  if (handle < 0) return -1;
  {
    std::lock_guard lock(g_sound_mutex);
    auto stream = std::make_unique<SoundStream>();
    if (stream->OpenSoundStream(*real, g_device.get())) {
      // Every sound follows the master volume, also one opened after it changed.
      stream->SetVolume(MasterVolume);
      SoundSlots[handle].Stream = std::move(stream);
    } else {
      std::fprintf(stderr, "sound: %s: %s\n", real->c_str(), stream->Error().c_str());
    }
  }
  // Still empty means that the stream failed to open; the slot remains free for the next call.
  if (!SoundSlots[handle].Stream) return -1;
  SoundSlots[handle].Kind = kind;
  return handle;
}

int SoundPlay(int handle, int loop) {
  if (!InRange(handle)) return 1;
  SoundSlot& slot = SoundSlots[handle];
  if (!slot.Stream) return 0;
  // The switches are tested only when a sound starts; setting one does not by itself silence a
  // sound already playing.
  if (slot.Kind == kSoundKindMusic && (SoundSwitches & kSoundMusicOff)) return 0;
  if (slot.Kind == kSoundKindEffect && (SoundSwitches & kSoundEffectsOff)) return 0;
  std::lock_guard lock(g_sound_mutex);
  slot.Stream->PlaySoundStream(loop);
  return 1;
}

int SoundStop(int handle) {
  if (SoundStream* stream = OpenStream(handle)) {
    std::lock_guard lock(g_sound_mutex);
    stream->StopAndUnloop();
  }
  return 1;
}

int SoundClose(int handle) {
  if (!OpenStream(handle)) return 1;
  std::lock_guard lock(g_sound_mutex);
  if (SoundSlots[handle].Stream->IsPlaying()) SoundStop(handle);
  SoundSlots[handle].Stream->Close();
  SoundSlots[handle].Stream.reset();
  return 1;
}

int SoundCloseAll() {
  for (int i = 0; i < kSoundSlotCount; ++i) SoundClose(i);
  return 1;
}

int SoundIsPlaying(int handle) {
  const SoundStream* stream = OpenStream(handle);
  return (g_device && stream != nullptr && stream->IsPlaying()) ? 1 : 0;
}

void SoundPlayAndWait(int handle) {
  if (SoundPlay(handle, 0) == 0) return;
  SoundStream* stream = OpenStream(handle);
  // SoundPlay answers 1 for an out-of-range handle such as -1, so the stream needs a test of its
  // own.
  if (stream == nullptr) return;
  while (stream->IsPlaying()) {
    // Sleeps without the mutex, so the worker can refill the other slots meanwhile.
    SleepMs(kWaitPollMs);
    // The wait refills its own sound too, so it ends on time even when the
    // worker never started (or is late: its pace is not the clock's).
    std::lock_guard lock(g_sound_mutex);
    stream->RefillSoundStream();
  }
}

int SetSoundVolume(int handle, int volume) {
  SoundStream* stream = OpenStream(handle);
  if (stream == nullptr) return 0;
  std::lock_guard lock(g_sound_mutex);
  return stream->SetVolume(volume);
}

// Overwrites volumes set for single slots with SetSoundVolume as well.
int SoundSetMasterVolume(int volume) {
  const int previous = MasterVolume;
  MasterVolume = volume;
  std::lock_guard lock(g_sound_mutex);
  // Every open slot, so that a sound started later plays at the new volume too.
  for (SoundSlot& slot : SoundSlots) {
    if (slot.Stream) slot.Stream->SetVolume(volume);
  }
  return previous;
}

void SoundPrime() {
  const int handle = SoundOpen(Media().Data1Sound + "SE\\se\\no.wav");
  // Has to follow the open, which sets the master volume. If the open failed, the handle is -1 and
  // the remaining calls do nothing.
  SetSoundVolume(handle, platform::kVolumeSilent);
  SoundPlayAndWait(handle);
  SoundClose(handle);
}

// Kind keeps its old value after a close, so the stream decides whether the slot counts.
int SoundSlotKind(int handle) { return OpenStream(handle) ? SoundSlots[handle].Kind : -1; }

const SoundStream* SoundSlotStream(int handle) { return OpenStream(handle); }

uint64_t SoundWorkerPasses() { return g_passes.load(); }

bool SoundWorkerAlive() { return g_alive.load() == 1; }

}  // namespace engine
