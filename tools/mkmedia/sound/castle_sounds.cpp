/*
 * Synthesises three sounds and writes them as WAV files below root: a 16-bit march and two 8-bit
 * effects. Each WavSpec carries a function from sample number to a level between -1 and 1, with
 * noise taken from a hash of that number instead of a random generator. The path functions serve
 * both the list of files and the writer, so the two agree on the names.
 */
#include "sound/castle_sounds.h"

#include <algorithm>
#include <cmath>

#include "battle/siege/castle_media.h"
#include "sound/media_path.h"
#include "sound/wav_writer.h"

namespace mkmedia {
namespace {

namespace cm = battle::castle_media;

constexpr double kPi = 3.14159265358979;
constexpr int kRate = 11025;

// Equal temperament: 12 gives 440 Hz, -12 gives 110 Hz.
double Hz(int semitones_from_a3) { return 220.0 * std::pow(2.0, semitones_from_a3 / 12.0); }

// Hashes n into 16 bits and maps them to the range from -1 to just below 1.
double Noise(int64_t n) {
  uint32_t x = static_cast<uint32_t>(n) * 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  return (x & 0xFFFF) / 32768.0 - 1.0;
}

// The siege: a slow minor march over a drone, a drum on every beat.
WavSpec SiegeMusic() {
  static const int kMelody[32] = {0, 3, 5,  7,  7,  5, 3, 2, 0, 3, 5, 8, 7, 5,  3, 5,
                                  7, 8, 10, 12, 10, 8, 7, 5, 3, 5, 3, 2, 0, -2, 0, 0};
  const double step = 0.3;
  WavSpec w;
  w.rate = kRate;
  w.bits = 16;
  w.frames = static_cast<int64_t>(step * 32 * kRate);
  w.sample = [step](int64_t n, int) {
    const double t = static_cast<double>(n) / kRate;
    const int i = static_cast<int>(t / step) % 32;
    // Time since the current note began; it drives a 20 ms fade-in and the decay.
    const double in = t - static_cast<int>(t / step) * step;
    const double f = Hz(kMelody[i]);
    double s = 0.3 * std::min(1.0, in / 0.02) * std::exp(-1.8 * in / step) *
               (std::sin(2 * kPi * f * t) + 0.4 * std::sin(4 * kPi * f * t));
    s += 0.18 * (std::sin(2 * kPi * Hz(-12) * t) + 0.5 * std::sin(2 * kPi * Hz(-5) * t));
    const double beat = std::fmod(t, 2 * step);
    s += 0.45 * std::exp(-beat / 0.06) * std::sin(2 * kPi * (50 + 80 * std::exp(-beat / 0.02)) * beat);
    return std::clamp(s, -1.0, 1.0);
  };
  return w;
}

WavSpec Effect(double seconds, std::function<double(double t, int64_t n)> f) {
  WavSpec w;
  w.rate = kRate;
  w.bits = 8;
  w.frames = static_cast<int64_t>(seconds * kRate);
  w.sample = [f](int64_t n, int) { return std::clamp(f(static_cast<double>(n) / kRate, n), -1.0, 1.0); };
  return w;
}

// The castle held: a rising trumpet call.
WavSpec Fanfare() {
  return Effect(1.2, [](double t, int64_t) {
    static const int kNotes[4] = {0, 4, 7, 12};
    // Notes last 0.18 s, and min() holds the last one from 0.54 s to the end: t = 0.25 gives note
    // 1, 0.07 s in.
    const int k = std::min(3, static_cast<int>(t / 0.18));
    const double in = t - k * 0.18;
    const double f = Hz(kNotes[k] + 12);
    double s = 0;
    for (int h = 1; h <= 5; ++h) s += std::sin(2 * kPi * f * h * t) / h;
    const double env = std::min(1.0, in / 0.02) * (k == 3 ? std::exp(-(t - 0.54) / 0.4) : 1.0);
    return 0.3 * env * s;
  });
}

// The storm: a battering ram's blows under shouting.
WavSpec StormDin() {
  return Effect(2.4, [](double t, int64_t n) {
    const double blow = std::fmod(t, 0.6);
    const double ram = 0.7 * std::exp(-blow / 0.08) * std::sin(2 * kPi * (45 + 70 * std::exp(-blow / 0.02)) * blow);
    const double crowd = 0.2 * Noise(n) * (0.6 + 0.4 * std::sin(2 * kPi * 1.3 * t));
    // The shouting fades in over 0.2 s and out over the last 0.3 s; the 2.4 here has to match the
    // length given to Effect.
    return ram + crowd * std::min(1.0, t / 0.2) * std::min(1.0, (2.4 - t) / 0.3);
  });
}

std::string Music() { return std::string("Data3\\Sound\\") + cm::kMusic; }
std::string Held() { return std::string("Data1\\Sound\\") + cm::kHeldSound; }
std::string Storm() { return std::string("Data1\\Sound\\") + cm::kStormSound; }

}  // namespace

std::vector<std::string> CastleSoundFiles() { return {Music(), Held(), Storm()}; }

bool WriteCastleSoundMedia(const std::filesystem::path& root) {
  bool ok = WriteWav(PathUnder(root, Music()), SiegeMusic());
  ok &= WriteWav(PathUnder(root, Held()), Fanfare());
  ok &= WriteWav(PathUnder(root, Storm()), StormDin());
  return ok;
}

}  // namespace mkmedia
