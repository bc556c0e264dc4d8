#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/sound_device.h"
#include "engine/sound/wave_file.h"
#include "platform/audio.h"

namespace engine {

// One WAV file playing through one circular buffer. Short sounds sit whole
// in the buffer; long ones stream from the file through two seconds of
// buffer that the worker tops up. The buffer always plays looped: the stream
// itself decides when to refill, when to pad with silence and when to stop.
// Callers serialise every call (the sound mutex); only the playing flag is
// read from other threads.
class SoundStream {
 public:
  SoundStream() = default;
  ~SoundStream() { Close(); }
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // 1 when the file was read and the buffer made and filled from the start.
  int OpenSoundStream(const std::string& real_path, SoundDevice* device);
  // Stores the loop flag and starts from the beginning of the data.
  void PlaySoundStream(int loop);
  void StopSoundStream();
  void StopAndUnloop();
  int IsPlaying() const { return buffer_ != nullptr && playing_.load(); }
  // The buffer's previous volume; 0 without a buffer.
  int SetVolume(int volume);
  // Called by the worker every 30 ms while playing.
  int RefillSoundStream();
  void Close();

  // The error of the last failed open, for the log line.
  const std::string& Error() const { return error_; }
  uint32_t BufferSize() const { return buffer_size_; }
  uint32_t Duration() const { return duration_; }
  int Loop() const { return loop_; }
  const WaveFile* Reader() const { return reader_.get(); }
  platform::AudioBuffer* Buffer() const { return buffer_.get(); }
  // Refills that wrote into the buffer, for the tests of the worker.
  uint64_t RefillCount() const { return refills_; }

 private:
  void Prime();
  void Start();
  uint32_t FreeSpace() const;
  int Fill(uint32_t n);
  void Silence(uint32_t n);

  SoundDevice* device_ = nullptr;
  std::unique_ptr<platform::AudioBuffer> buffer_;
  std::unique_ptr<WaveFile> reader_;
  bool primed_ = false;
  // Read without the sound mutex by SoundIsPlaying and the waits.
  std::atomic<bool> playing_{false};
  std::atomic<int> busy_{0};
  uint32_t write_position_ = 0;
  uint32_t buffer_length_ms_ = 2000;
  uint32_t buffer_size_ = 0;
  uint32_t duration_ = 0;
  uint32_t start_time_ = 0;
  uint32_t elapsed_ = 0;
  int loop_ = 0;
  uint64_t refills_ = 0;
  std::string error_;
};

}  // namespace engine
