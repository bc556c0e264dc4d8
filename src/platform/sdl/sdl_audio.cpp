/*
 * Plays sound through SDL, whose audio thread calls back for samples that the device's mixer fills
 * in. When SDL offers no device, CreateSdlAudioDevice falls back to a ClockedAudioDevice driven by
 * the steady clock, so the caller gets a device either way.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "platform/audio_mixer.h"
#include "platform/clocked_audio_device.h"

namespace platform {

namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() : AudioDevice(AudioFormat{2, 22050, 16}) {}

  // Also undoes an Open that stopped halfway. The device is closed before the subsystem, which
  // ends the callbacks into this object.
  ~SdlAudioDevice() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "sound: SDL audio unavailable (%s); running silent\n", SDL_GetError());
      return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = OutputFormat().rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(OutputFormat().channels);
    want.samples = 512;  // about 23 ms, well inside the worker's 30 ms refill pace
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the card wants; the mixer keeps one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      std::fprintf(stderr, "sound: cannot open an audio device (%s); running silent\n", SDL_GetError());
      return false;
    }
    // SDL opens a device paused; callbacks start only from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool Audible() const override { return true; }

 private:
  static void Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    const int frame_bytes = self->OutputFormat().BlockAlign();
    // SDL counts in bytes, Mix in frames: 2048 bytes of 16-bit stereo are 512 frames.
    self->Mixer().Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len / frame_bytes));
  }

  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
};

uint32_t SteadyMilliseconds() {
  using namespace std::chrono;
  // Cut to 32 bits, the value wraps after about 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
  auto device = std::make_unique<SdlAudioDevice>();
  if (device->Open()) return device;
  // Shuts the half-opened SDL audio down before the substitute is made.
  device.reset();
  return std::make_unique<ClockedAudioDevice>(&SteadyMilliseconds, false);
}

}  // namespace platform
