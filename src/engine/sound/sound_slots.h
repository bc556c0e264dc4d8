#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class AudioDevice;
}

namespace engine {

class SoundStream;

// The game's sound interface: 40 slots addressed by handle 0..39, -1 for
// "no sound". Every operation accepts -1 and other out-of-range handles.
inline constexpr int kSoundSlotCount = 40;

// Bits of SoundSwitches.
inline constexpr int kSoundMoviesOff = 1;
inline constexpr int kSoundMusicOff = 2;
inline constexpr int kSoundEffectsOff = 4;

// Kinds of slot, fixed at open by the file's base name.
inline constexpr int kSoundKindMusic = 0;
inline constexpr int kSoundKindEffect = 1;

// The option switches and the volume (hundredths of a decibel, 0 full,
// -10000 silent) that the option window edits and the save file carries.
extern int SoundSwitches;
extern int MasterVolume;

// Starts the sound system on the installed backend's device (or on the
// given one; null runs silent): 40 empty slots and the worker. Returns 1.
int StartSound();
int StartSound(platform::AudioDevice* device);
// Stops the worker, closes every slot and lets go of the device. Returns 1.
int ShutdownSound();

// A handle 0..39, or -1 when there is no device, the file is missing or
// unreadable, or all slots are taken. The path is one the game builds from
// the media folders.
int SoundOpen(std::string_view path);
// 1 when started (or for an out-of-range handle); 0 for a free slot or when
// the switches keep this kind of sound off.
int SoundPlay(int handle, int loop);
int SoundStop(int handle);
int SoundClose(int handle);
int SoundCloseAll();
int SoundIsPlaying(int handle);
// Plays once and returns when the sound has ended.
void SoundPlayAndWait(int handle);
// The slot's previous volume; 0 when out of range or free.
int SetSoundVolume(int handle, int volume);
// The previous MasterVolume.
int SoundSetMasterVolume(int volume);
// Plays the silent "no.wav" once, so that the device is awake before music.
void SoundPrime();

// Music when the base name is longer than 3 characters and starts with
// "BGM" or "XAV" (any case); effect otherwise.
int SoundKindOfPath(std::string_view path);

// For tests and diagnostics.
int SoundSlotKind(int handle);                 // -1 when free or out of range
const SoundStream* SoundSlotStream(int handle);  // null when free or out of range
uint64_t SoundWorkerPasses();                  // completed worker passes
bool SoundWorkerAlive();
// One pass of the worker: refills every playing slot under the sound mutex.
void SoundWorkerPass();
// Starts as StartSound does but without the worker thread, as happens when
// the thread cannot be made; tests then drive SoundWorkerPass themselves.
int StartSoundWithoutWorker(platform::AudioDevice* device);
// The worker's pace.
inline constexpr uint32_t kSoundWorkerIntervalMs = 30;
// Whether StartSound starts the worker thread (it does unless told). A driver
// that runs the game on a clock of its own turns it off before the game
// starts and calls SoundWorkerPass every kSoundWorkerIntervalMs of that
// clock, so that a sound ends at the same game time on every run.
void SetSoundWorkerWanted(bool wanted);

}  // namespace engine
