/*
 * Resamples the playing voices to the output rate and adds them up, or only moves them on.
 * Positions are 32.32 fixed-point source frames, and Mix and Skip both advance them by StepOf, so
 * a device can use either to keep voices in time. Voices are borrowed pointers, listed from Add to
 * Remove, and the one recursive mutex covers the list, the voices and the accumulator.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int16_t SampleAt(const AudioVoice& v, uint32_t frame, int channel) {
  const int block = v.format.BlockAlign();
  const size_t at = static_cast<size_t>(frame) * block + static_cast<size_t>(channel) * (v.format.bits / 8);
  // Unsigned 8-bit samples are centred and widened to the 16-bit range: 0 gives -32768, 128 gives
  // 0 and 255 gives 32512.
  if (v.format.bits == 8) return static_cast<int16_t>((static_cast<int>(v.data[at]) - 128) * 256);
  return static_cast<int16_t>(static_cast<uint16_t>(v.data[at] | (v.data[at + 1] << 8)));
}

// Source frames advanced per output frame, 32.32 fixed point.
uint64_t StepOf(const AudioVoice& v, const AudioFormat& out) {
  // An 11025 Hz voice in 22050 Hz output steps by 0x80000000, half a source frame.
  return (static_cast<uint64_t>(v.format.rate) << 32) / static_cast<uint64_t>(out.rate);
}

}  // namespace

double VolumeToGain(int volume) {
  if (volume <= kVolumeSilent) return 0.0;
  if (volume >= kVolumeFull) return 1.0;
  // 2000 hundredths of a decibel are a factor of ten, so -600 gives about 0.5.
  return std::pow(10.0, volume / 2000.0);
}

void AudioMixer::Add(AudioVoice* voice) {
  std::lock_guard lock(mutex_);
  voices_.push_back(voice);
}

void AudioMixer::Remove(AudioVoice* voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void AudioMixer::SetSync(std::function<void()> sync) {
  std::lock_guard lock(mutex_);
  sync_ = std::move(sync);
}

void AudioMixer::Sync() {
  std::lock_guard lock(mutex_);
  // The sync itself reads buffers; it must not start another sync.
  if (!sync_ || syncing_) return;
  // The recursive mutex would let this thread in again, so the flag is what stops the recursion.
  syncing_ = true;
  sync_();
  syncing_ = false;
}

void AudioMixer::Advance(AudioVoice& v, uint64_t step, size_t frames, int32_t* acc) {
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  const int out_channels = output_.channels;
  float gain_left = static_cast<float>(VolumeToGain(v.volume));
  float gain_right = gain_left;
  // Pan only weakens the far side: 600 leaves the right channel alone and roughly halves the left.
  if (v.pan > 0) gain_left *= static_cast<float>(VolumeToGain(-v.pan));
  if (v.pan < 0) gain_right *= static_cast<float>(VolumeToGain(v.pan));
  const bool stereo = v.format.channels == 2;

  for (size_t i = 0; i < frames; ++i) {
    // Also catches a voice that runs out within the block; one that does not loop adds nothing to
    // the remaining frames.
    if (v.position >= end) {
      if (!v.looping) {
        v.playing = false;
        v.position = 0;
        return;
      }
      v.position %= end;
    }
    const uint32_t idx = static_cast<uint32_t>(v.position >> 32);
    const float frac = static_cast<float>(v.position & 0xFFFFFFFFu) / 4294967296.0f;
    uint32_t next = idx + 1;
    // The last frame blends into frame 0 when looping, otherwise into itself, so nothing past the
    // data is read.
    if (next >= v.frames) next = v.looping ? 0 : idx;
    float left = SampleAt(v, idx, 0);
    float right = stereo ? SampleAt(v, idx, 1) : left;
    if (frac != 0.0f) {
      const float nl = SampleAt(v, next, 0);
      const float nr = stereo ? SampleAt(v, next, 1) : nl;
      left += (nl - left) * frac;
      right += (nr - right) * frac;
    }
    if (out_channels == 2) {
      acc[2 * i] += static_cast<int32_t>(left * gain_left);
      acc[2 * i + 1] += static_cast<int32_t>(right * gain_right);
    } else {
      acc[i] += static_cast<int32_t>((left * gain_left + right * gain_right) / 2);
    }
    const uint64_t moved = v.position + step;
    // Counts whole source frames crossed: moving from 1.75 to 2.25 adds 1, from 1.25 to 1.75 adds
    // 0.
    v.played_frames += (moved >> 32) - (v.position >> 32);
    v.position = moved;
  }
  // Checked again after the block, so a sound that ends exactly with it stops now and not at the
  // next mix.
  if (v.position >= end) {
    if (v.looping) {
      v.position %= end;
    } else {
      v.playing = false;
      v.position = 0;
    }
  }
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  const int channels = output_.channels;
  accumulator_.assign(frames * channels, 0);
  for (AudioVoice* v : voices_) {
    // A voice without frames must stay out, as its end would be 0 and the wrap would divide by it.
    if (v->playing && v->frames > 0) Advance(*v, StepOf(*v, output_), frames, accumulator_.data());
  }
  for (size_t i = 0; i < frames * channels; ++i) {
    // Clipping waits until all voices are summed, so a loud voice and an opposite one can still
    // cancel out.
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(accumulator_[i], -32768, 32767));
  }
}

void AudioMixer::Skip(size_t frames) {
  std::lock_guard lock(mutex_);
  for (AudioVoice* v : voices_) {
    if (!v->playing || v->frames == 0) continue;
    // The step times a large frame count can pass 64 bits.
    const unsigned __int128 end = static_cast<unsigned __int128>(v->frames) << 32;
    const unsigned __int128 moved =
        static_cast<unsigned __int128>(v->position) + static_cast<unsigned __int128>(StepOf(*v, output_)) * frames;
    if (moved < end) {
      v->played_frames += static_cast<uint64_t>((moved >> 32) - (v->position >> 32));
      v->position = static_cast<uint64_t>(moved);
    } else if (v->looping) {
      v->played_frames += static_cast<uint64_t>((moved >> 32) - (v->position >> 32));
      v->position = static_cast<uint64_t>(moved % end);
    } else {
      // Only what was left counts: at frame 900 of 1000, a move of 300 adds 100 here, while a
      // looping voice adds 300 and lands on frame 200.
      v->played_frames += v->frames - (v->position >> 32);
      v->playing = false;
      v->position = 0;
    }
  }
}

}  // namespace platform
