// The melee's music (three war pieces: a big battle, the player's side
// outnumbering, the player's side outnumbered) and its looping noise.
#include <cmath>
#include <cstdio>
#include <vector>

#include "mkmedia/battle/field_art.h"
#include "sound/media_path.h"
#include "sound/wav_writer.h"

namespace mkmedia {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kRate = 11025;

double Noise(int64_t n) {
  uint32_t x = static_cast<uint32_t>(n) * 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  return (x & 0xFFFF) / 32768.0 - 1.0;
}

WavSpec WarPiece(double bpm, std::vector<int> melody, int root, bool minor) {
  WavSpec w;
  w.rate = kRate;
  const double beat = 60.0 / bpm / 2;  // eighth notes
  w.frames = static_cast<int64_t>(beat * melody.size() * kRate);
  w.sample = [=](int64_t n, int) {
    const double t = static_cast<double>(n) / kRate;
    const int i = static_cast<int>(t / beat);
    const double in = t - i * beat;
    const double f = 220.0 * std::pow(2.0, melody[i % melody.size()] / 12.0);
    double s = 0.25 * std::exp(-3 * in / beat) * (std::sin(2 * kPi * f * t) + 0.4 * std::sin(4 * kPi * f * t));
    const double bass = 55.0 * std::pow(2.0, (root + ((i / 8) % 2 ? (minor ? 3 : 5) : 0)) / 12.0);
    s += 0.18 * std::sin(2 * kPi * bass * t);
    // A war drum on the beat, a snare on the off-beat.
    if (i % 2 == 0) s += 0.45 * std::exp(-in * 30) * std::sin(2 * kPi * 60 * in);
    else s += 0.12 * std::exp(-in * 40) * Noise(n);
    return std::max(-1.0, std::min(1.0, s));
  };
  return w;
}

WavSpec MeleeNoise() {
  // Clashing steel over the roar of a crowd, four seconds to loop.
  WavSpec w;
  w.rate = kRate;
  w.frames = 4 * kRate;
  w.sample = [](int64_t n, int) {
    const double t = static_cast<double>(n) / kRate;
    double s = 0.2 * Noise(n) * (0.6 + 0.4 * std::sin(2 * kPi * 0.5 * t));
    const double clash = std::fmod(t * 3.7, 1.0);
    s += 0.3 * std::exp(-clash * 25) * std::sin(2 * kPi * 1800 * t) * Noise(n / 3);
    return std::max(-1.0, std::min(1.0, s));
  };
  return w;
}

}  // namespace

bool WriteFieldBattleSounds(const std::filesystem::path& root) {
  bool ok = true;
  ok &= WriteWav(PathUnder(root, "Data3\\Sound\\Music\\XAV01.wav"),
                 WarPiece(132, {0, 0, 7, 7, 5, 3, 2, 0, 3, 3, 10, 10, 8, 7, 5, 3}, -12, true));
  ok &= WriteWav(PathUnder(root, "Data3\\Sound\\Music\\XAV02.wav"),
                 WarPiece(120, {0, 4, 7, 12, 11, 7, 4, 7, 5, 9, 12, 9, 7, 4, 2, 0}, -12, false));
  ok &= WriteWav(PathUnder(root, "Data3\\Sound\\Music\\XAV03.wav"),
                 WarPiece(112, {0, 3, 7, 3, 8, 7, 3, 2, 0, 3, 5, 7, 3, 2, -1, 0}, -10, true));
  ok &= WriteWav(PathUnder(root, "Data1\\Sound\\SE\\SE\\24.wav"), MeleeNoise());
  return ok;
}

}  // namespace mkmedia
