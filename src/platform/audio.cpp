/*
 * Gives callers sound buffers whose samples and play state live in an AudioVoice that the mixer
 * reads too. Methods that touch the voice after construction hold the mixer's mutex, and nearly
 * all call Sync before they read or change it, so that sound already due is mixed with the old
 * samples, volume and position. Sync locks the same mutex again, which works only because it is
 * recursive. Buffers share ownership of the mixer and so may outlive the device.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/audio_mixer.h"

namespace platform {

namespace {
constexpr uint32_t kMaxBufferBytes = 64u << 20;
}

bool AudioFormat::Valid() const {
  return (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 1000 && rate <= 192000;
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t size)
    : mixer_(std::move(mixer)), voice_(std::make_unique<AudioVoice>()), format_(format), size_(size) {
  voice_->format = format;
  voice_->data.assign(size, format.bits == 8 ? 0x80 : 0);
  // Rounds down: bytes at the end that do not fill a whole frame are never played.
  voice_->frames = size / format.BlockAlign();
  // Comes last because the mixer may read the voice from another thread as soon as it is listed.
  mixer_->Add(voice_.get());
}

// The mixer keeps a bare pointer, so the voice must leave its list before voice_ is freed.
AudioBuffer::~AudioBuffer() { mixer_->Remove(voice_.get()); }

bool AudioBuffer::Play(bool looping) {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  voice_->looping = looping;
  voice_->playing = true;
  return true;
}

void AudioBuffer::Stop() {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  voice_->playing = false;
}

bool AudioBuffer::Playing() const {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  return voice_->playing;
}

uint32_t AudioBuffer::Position() const {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  // The upper 32 bits hold the whole frame: frame 100 of 16-bit stereo is byte 400.
  return static_cast<uint32_t>(voice_->position >> 32) * static_cast<uint32_t>(format_.BlockAlign());
}

bool AudioBuffer::SetPosition(uint32_t offset) {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  if (offset >= size_) return false;
  // An offset inside a frame rounds down to its start; with 4-byte frames, 10 becomes frame 2,
  // byte 8.
  voice_->position = static_cast<uint64_t>(offset / format_.BlockAlign()) << 32;
  return true;
}

uint64_t AudioBuffer::PlayedBytes() const {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  return voice_->played_frames * static_cast<uint64_t>(format_.BlockAlign());
}

int AudioBuffer::Volume() const {
  std::lock_guard lock(mixer_->Mutex());
  return voice_->volume;
}

void AudioBuffer::SetVolume(int volume) {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  voice_->volume = std::clamp(volume, kVolumeSilent, kVolumeFull);
}

int AudioBuffer::Pan() const {
  std::lock_guard lock(mixer_->Mutex());
  return voice_->pan;
}

void AudioBuffer::SetPan(int pan) {
  std::lock_guard lock(mixer_->Mutex());
  mixer_->Sync();
  voice_->pan = std::clamp(pan, kPanLeft, kPanRight);
}

AudioLock AudioBuffer::Lock(uint32_t offset, uint32_t bytes) {
  AudioLock lock;
  if (offset >= size_ || bytes == 0 || bytes > size_) return lock;
  // The guard leaves with the returned lock, so the mutex stays held until Unlock or the lock's
  // destruction.
  lock.guard_ = std::unique_lock(mixer_->Mutex());
  // What the clock says was heard is mixed before the caller overwrites it.
  mixer_->Sync();
  uint8_t* data = voice_->data.data();
  // In a buffer of 1000 bytes, 300 bytes at offset 900 give a first region of 100 and a second of
  // 200 from the start.
  const uint32_t first = std::min(bytes, size_ - offset);
  lock.first = {data + offset, first};
  if (first < bytes) lock.second = {data, bytes - first};
  return lock;
}

AudioDevice::AudioDevice(const AudioFormat& output) : mixer_(std::make_shared<AudioMixer>(output)) {}

AudioDevice::~AudioDevice() = default;

const AudioFormat& AudioDevice::OutputFormat() const { return mixer_->Output(); }

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes) {
  if (!format.Valid() || bytes < 4 || bytes < static_cast<uint32_t>(format.BlockAlign()) || bytes > kMaxBufferBytes) {
    return nullptr;
  }
  return std::unique_ptr<AudioBuffer>(new AudioBuffer(mixer_, format, bytes));
}

}  // namespace platform
