#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioBuffer;
}

namespace launcher {

// Plays the launcher's WAV files on the platform's sound device, one at a
// time: a new sound stops the one before it.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();

  // Starts the sound and returns at once. False when it cannot be played.
  bool PlayAsync(const std::string& real_path);
  // Plays the sound to its end before returning.
  bool PlayToEnd(const std::string& real_path);
  void Stop();

 private:
  bool Start(const std::string& real_path, uint32_t* duration_ms);

  std::unique_ptr<platform::AudioBuffer> current_;
};

}  // namespace launcher
