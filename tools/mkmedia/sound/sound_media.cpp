/*
 * Writes the sound system's silent wake-up clip, two looped tunes and two chirps for each of 40
 * kingdoms. Tune and Voice only describe a sound as a WavSpec with a sample function; the samples
 * are computed when WriteWav encodes it. Failures are gathered in one flag, so the remaining files
 * are still attempted.
 */
#include "sound/sound_media.h"

#include <cmath>
#include <cstdio>

#include "sound/wav_writer.h"

namespace mkmedia {

namespace {

constexpr double kPi = 3.14159265358979;

// A short looped tune: plucked notes of a fixed scale, `beats` of them.
WavSpec Tune(int rate, int bits, double beat_seconds, const int* notes, int beats) {
  WavSpec w;
  w.rate = rate;
  w.bits = bits;
  w.frames = static_cast<int64_t>(beat_seconds * beats * rate);
  // Copies the pointer to the notes, not the notes, so the array must outlive the WavSpec. The
  // callers' tables are static for that reason.
  w.sample = [=](int64_t n, int) {
    const double t = static_cast<double>(n) / rate;
    const int beat = static_cast<int>(t / beat_seconds) % beats;
    const double in_beat = t - beat_seconds * static_cast<int>(t / beat_seconds);
    const double hz = 220.0 * std::pow(2.0, notes[beat] / 12.0);
    const double env = std::exp(-3.0 * in_beat / beat_seconds);
    return 0.35 * env * (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t));
  };
  return w;
}

// A spoken-sounding chirp: a falling tone with a wobble, pitch by kingdom.
WavSpec Voice(int kingdom, int variant) {
  WavSpec w;
  w.rate = 11025;
  w.bits = 8;
  // 4410 frames, or 0.4 s. The envelope below divides by the same 0.4 to end at zero, so change
  // both together.
  w.frames = w.rate * 2 / 5;
  // Kingdom 10 with variant 1 starts from 160 + 90 + 60 = 310 Hz.
  const double base = 160.0 + 9.0 * kingdom + 60.0 * variant;
  w.sample = [=](int64_t n, int) {
    const double t = static_cast<double>(n) / 11025.0;
    const double hz = base * (1.3 - 0.6 * t) * (1.0 + 0.05 * std::sin(2 * kPi * 6 * t));
    const double env = std::sin(kPi * t / 0.4);
    return 0.6 * env * std::sin(2 * kPi * hz * t);
  };
  return w;
}

}  // namespace

bool WriteSoundMedia(const std::filesystem::path& root) {
  bool ok = true;
  // Its sample function is never set, and EncodeWav writes zero level for that.
  WavSpec no;
  no.rate = 22050;
  no.bits = 8;
  no.frames = 441;  // 20 ms of silence
  ok &= WriteWav(root / "Data1" / "Sound" / "SE" / "se" / "no.wav", no);

  const std::filesystem::path music = root / "Data3" / "Sound" / "Music";
  static constexpr int kTitleNotes[] = {0, 7, 12, 7, 3, 10, 15, 10, 5, 12, 17, 12, 7, 14, 19, 14};
  ok &= WriteWav(music / "BGM01.WAV", Tune(22050, 16, 0.3, kTitleNotes, 16));  // 4.8 s, streamed
  static constexpr int kSelectNotes[] = {0, 3, 7, 10, 12, 10, 7, 3};
  ok &= WriteWav(music / "BGM02.wav", Tune(11025, 16, 0.5, kSelectNotes, 8));  // 4 s, held whole

  const std::filesystem::path voices = root / "Data3" / "Sound" / "voice";
  for (int k = 0; k < 40; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "0%02d.wav", k);
    ok &= WriteWav(voices / name, Voice(k, 0));
    std::snprintf(name, sizeof name, "b1%02d.wav", k);
    ok &= WriteWav(voices / name, Voice(k, 1));
  }
  return ok;
}

}  // namespace mkmedia
