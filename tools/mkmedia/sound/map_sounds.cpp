/*
 * Synthesises the music of the map, the duels, the battle round and the war's endings, along with
 * the map's short effects, and writes them as WAV files. A tune starts as a Piece, its melody
 * usually walked from a fixed seed by Melody, and Render wraps it in a sample function; Effect
 * does the same for a formula. Those functions work from the frame index alone, so nothing is
 * synthesised until WriteWav asks for samples. The file lists share the path helpers with the
 * writer, but they take the effects' names from kMapSounds while the writer uses the keys of
 * Effects, so the two must agree.
 */
#include "sound/map_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "battle/round/round_media.h"
#include "campaign/map/map_media.h"
#include "sound/media_path.h"
#include "sound/wav_writer.h"

namespace mkmedia {
namespace {

namespace mm = campaign::map_media;

constexpr double kPi = 3.14159265358979;
constexpr int kRate = 11025;
// Marks a silent step. It lies far outside the semitones used here, and Render tests for it before
// calling Hz.
constexpr int kRest = -99;

// Twelve semitones double the pitch: 12 gives 440 Hz and -12 gives 110 Hz.
double Hz(int semitones_from_a3) { return 220.0 * std::pow(2.0, semitones_from_a3 / 12.0); }

// Repeatable noise in -1..1.
double Noise(int64_t n) {
  uint32_t x = static_cast<uint32_t>(n) * 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  return (x & 0xFFFF) / 32768.0 - 1.0;
}

// A piece of music: a melody over a bass line, with a drum for the livelier
// ones. Each list holds one note (semitones from A3) an eighth of a bar.
struct Piece {
  double bpm;
  // Render gives a melody entry one step and a bass entry two, so 16 bass notes span the 32 notes
  // Melody makes by default, and a bass of 8 is played twice. Neither list may be empty, as both
  // are indexed modulo their size.
  std::vector<int> melody, bass;
  int drums;  // 0 none, 1 a march drum, 2 a war drum with snare
  double brightness;  // weight of the melody's upper partials
};

WavSpec Render(const Piece& p) {
  WavSpec w;
  w.rate = kRate;
  w.bits = 16;
  // Half of a beat of 60 / bpm seconds. At 100 bpm a step is 0.3 s, so 32 notes last 9.6 s, or
  // 105840 frames.
  const double step = 30.0 / p.bpm;  // an eighth note
  w.frames = static_cast<int64_t>(step * p.melody.size() * kRate);
  // Captures the Piece by value, since callers pass a temporary that the returned WavSpec may
  // outlive.
  w.sample = [p, step](int64_t n, int) {
    const double t = static_cast<double>(n) / kRate;
    const int i = static_cast<int>(t / step);
    const double in = t - i * step;
    double s = 0;
    const int note = p.melody[i % p.melody.size()];
    if (note != kRest) {
      const double f = Hz(note) * (1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t));
      // A 10 ms rise avoids a click at each note, and the decay is tied to the step, so a note is
      // down to about 11% when the next begins at any tempo.
      const double env = std::min(1.0, in / 0.01) * std::exp(-2.2 * in / step);
      s += 0.32 * env *
           (std::sin(2 * kPi * f * t) + p.brightness * std::sin(4 * kPi * f * t) +
            0.5 * p.brightness * std::sin(6 * kPi * f * t));
    }
    const int bar_step = static_cast<int>(t / (2 * step));
    const int b = p.bass[bar_step % p.bass.size()];
    if (b != kRest) {
      const double in2 = t - bar_step * 2 * step;
      // The bass sounds an octave below the number written in its list.
      const double f = Hz(b - 12);
      s += 0.28 * std::exp(-1.2 * in2 / (2 * step)) * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t));
    }
    if (p.drums > 0) {
      const int beat = i / 2;
      const double ib = t - beat * 2 * step;
      // A march drum thumps on every other beat. The war drum thumps on each beat and adds a noise
      // snare on the odd ones.
      if (beat % 2 == 0 || p.drums == 2)  // a falling thump
        s += 0.4 * std::exp(-ib / 0.05) * std::sin(2 * kPi * (55 + 90 * std::exp(-ib / 0.02)) * ib);
      if (p.drums == 2 && beat % 2 == 1) s += 0.18 * std::exp(-ib / 0.04) * Noise(n);
    }
    return std::clamp(s, -1.0, 1.0);
  };
  return w;
}

// A melody of four phrases (A A' B A) walked over a scale from a seed.
std::vector<int> Melody(const std::vector<int>& scale, uint32_t seed, int phrase = 8) {
  std::vector<int> a, a2, b;
  int degree = static_cast<int>(scale.size());
  auto walk = [&](std::vector<int>& out, uint32_t s, int centre) {
    degree = centre;
    for (int k = 0; k < phrase; ++k) {
      // A linear congruential step on unsigned arithmetic, which wraps by definition. The draws
      // use the upper bits because the low bits of such a generator repeat quickly.
      s = s * 1103515245u + 12345u;
      const int move = static_cast<int>((s >> 16) % 5) - 2;
      // Moves by -2 to 2 degrees and stays within two octaves of the scale. In a seven-note scale
      // the degree runs from 0 to 13; degree 9 of kMajor is octave 1, note 4, so semitone 16.
      degree = std::clamp(degree + move, 0, static_cast<int>(2 * scale.size() - 1));
      const int octave = degree / static_cast<int>(scale.size());
      // About one draw in seven asks for a rest, but only odd positions take it, so the phrase's
      // stronger steps are always sounded.
      out.push_back((s >> 20) % 7 == 0 && k % 2 ? kRest : scale[degree % scale.size()] + 12 * octave);
    }
  };
  walk(a, seed, static_cast<int>(scale.size()));
  a2 = a;
  // Replaces the last note with the tonic, an octave above the scale's first degree. This needs a
  // phrase of at least one note.
  a2.back() = scale[0] + 12;  // the answer comes home
  walk(b, seed * 7 + 3, static_cast<int>(scale.size()) + 2);
  std::vector<int> all;
  for (const auto* part : {&a, &a2, &b, &a}) all.insert(all.end(), part->begin(), part->end());
  return all;
}

const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

Piece MapPiece(int tier) {
  switch (tier) {
    case 0:  // few provinces: a wary, quiet air
      return {88, Melody(kDorian, 41), {0, 0, -2, -2, 3, 3, -5, -5, 0, 0, -2, -2, 5, 3, -2, 0}, 0, 0.25};
    case 1:  // the realm grows: a steadier, brighter tune
      return {104, Melody(kMajor, 52), {0, 0, 5, 5, -3, -3, 7, 7, 0, 0, 5, 5, 7, 7, 0, 0}, 1, 0.35};
    // Also takes any tier above 2, so raising the number of tiers would repeat this march until a
    // case is added.
    default:  // near the whole world: a march
      return {122, Melody(kMajor, 63), {0, 7, 0, 7, 5, 12, 5, 12, -3, 4, -3, 4, 7, 2, 7, 0}, 1, 0.5};
  }
}

// The war's endings: a victory fanfare, a lament, the triumph of the whole
// world taken.
Piece WarEndPiece(int number) {
  switch (number) {
    case mm::kFinalWonBgm: return {112, Melody(kMajor, 71), {0, 0, 7, 7, 5, 5, 7, 7, 0, 0, 7, 7, 5, 7, 0, 0}, 1, 0.5};
    case mm::kFinalLostBgm: return {66, Melody(kMinor, 82), {0, 0, -4, -4, -2, -2, -5, -5}, 0, 0.2};
    default: return {100, Melody(kMajor, 93), {0, 4, 7, 12, 5, 9, 12, 17, 7, 11, 14, 19, 0, 7, 12, 0}, 2, 0.55};
  }
}

Piece DuelPiece(int number) {
  const std::vector<int>& scale = number % 2 ? kPhrygian : kMinor;
  const std::vector<int> bass = {0, 0, 0, 1, 0, 0, -2, -4};
  // The number picks scale, tempo and seed together: duel 5 is Phrygian at 144 bpm with seed 105.
  // The same number gives the same tune on each run.
  return {136.0 + (number % 4) * 8, Melody(scale, 100u + number), bass, 2, 0.45};
}

// Effects: short synthesised sounds, each with a recognisable shape.
WavSpec Effect(double seconds, std::function<double(double t, int64_t n)> f) {
  WavSpec w;
  w.rate = kRate;
  w.bits = 8;
  w.frames = static_cast<int64_t>(seconds * kRate);
  // The formula gets both the time in seconds and the frame index, the latter for Noise. Clamping
  // lets its summed parts overshoot without harm to the encoder.
  w.sample = [f](int64_t n, int) { return std::clamp(f(static_cast<double>(n) / kRate, n), -1.0, 1.0); };
  return w;
}

double Bell(double t, double f, double decay) {
  // Lets callers subtract a start time freely: a strike that has not begun is silent. Here decay
  // is a time in seconds, so a larger value rings longer.
  if (t < 0) return 0;
  return std::exp(-t / decay) * (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 2.76 * t) +
                                 0.25 * std::sin(2 * kPi * f * 5.4 * t));
}

std::map<std::string, WavSpec> Effects() {
  std::map<std::string, WavSpec> e;
  e[mm::kExtraSound] = Effect(0.45, [](double t, int64_t) {  // coins counted out
    double s = 0;
    for (int k = 0; k < 3; ++k) s += 0.3 * Bell(t - 0.11 * k, 2100 + 380 * k, 0.04);
    return s;
  });
  e[mm::kSuccessSound] = Effect(0.7, [](double t, int64_t) {  // a rising chime
    double s = 0;
    const int notes[4] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k) s += 0.25 * Bell(t - 0.09 * k, Hz(notes[k] + 12), 0.25);
    return s;
  });
  e[mm::kEventSound] = Effect(1.3, [](double t, int64_t) {  // a gong
    return 0.55 * std::min(1.0, t / 0.005) * Bell(t, 98, 0.5) * (1 + 0.2 * std::sin(2 * kPi * 3 * t));
  });
  e[mm::kFailureSound] = Effect(0.65, [](double t, int64_t) {  // two falling tones
    const double f = t < 0.3 ? 330 * (1 - 0.15 * t / 0.3) : 262 * (1 - 0.2 * (t - 0.3) / 0.35);
    // The envelope starts afresh every 0.3 s, which strikes the second tone as the pitch changes.
    const double env = std::exp(-3 * std::fmod(t, 0.3));
    return 0.4 * env * (std::sin(2 * kPi * f * t) > 0 ? 1 : -1) * 0.6;
  });
  e[mm::kAlarmSound] = Effect(1.1, [](double t, int64_t) {  // an alarm bell struck again and again
    // Numbers the strike, 0.15 s each, and alternates two pitches. At 0.4 s k is 2, so the 990 Hz
    // bell is 0.1 s into its ring.
    const int k = static_cast<int>(t / 0.15);
    return 0.4 * Bell(t - k * 0.15, k % 2 ? 1320 : 990, 0.07);
  });
  e[mm::kAttackSound] = Effect(1.3, [](double t, int64_t) {  // a war horn
    const double f = (t < 0.35 ? 175 : 233) * (1 + 0.01 * std::sin(2 * kPi * 6 * t));
    // Rises in 60 ms and fades over the last 200 ms to zero at 1.3 s. That figure is the length
    // given to Effect, so the two must change together.
    const double env = std::min(1.0, t / 0.06) * std::min(1.0, (1.3 - t) / 0.2);
    double s = 0;
    for (int h = 1; h <= 6; ++h) s += std::sin(2 * kPi * f * h * t) / h;
    return 0.35 * env * s;
  });
  e[mm::kDecisionSound] = Effect(0.35, [](double t, int64_t n) {  // a seal stamped down
    return 0.7 * std::exp(-t / 0.06) * std::sin(2 * kPi * (60 + 140 * std::exp(-t / 0.015)) * t) +
           0.25 * std::exp(-t / 0.015) * Noise(n);
  });
  e[mm::kExecutionSound] = Effect(0.7, [](double t, int64_t n) {  // a blade's swish and a thud
    if (t < 0.25) return 0.5 * std::sin(kPi * t / 0.25) * Noise(n) * (0.3 + t * 2);
    // Restarts the clock for the thud, so its decay and falling pitch begin when the swish ends.
    const double u = t - 0.25;
    return 0.8 * std::exp(-u / 0.08) * std::sin(2 * kPi * (50 + 60 * std::exp(-u / 0.02)) * u);
  });
  return e;
}

std::string Printf(const char* format, int n) {
  // The format must take exactly one int. Output beyond 63 characters would be cut, not overrun
  // the buffer.
  char buf[64];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

std::string MapBgm(int tier) { return "Data1\\Sound\\" + Printf(mm::kMapBgmFormat, mm::kMapBgmFirst + tier); }
std::string DuelBgm(int number) { return "Data3\\Sound\\" + Printf(mm::kMapBgmFormat, number); }
std::string WarEndBgm(int number) { return "Data1\\Sound\\" + Printf(mm::kMapBgmFormat, number); }

// The battle round's music: a war drum under a minor march.
std::string RoundBgm() { return std::string("Data3\\Sound\\") + battle::round_media::kRoundMusic; }
Piece RoundPiece() { return {116, Melody(kMinor, 77), {0, 0, 7, 7, 5, 5, 3, 3, 0, 0, -2, -2, -5, -5, 0, 0}, 2, 0.4}; }

}  // namespace

std::vector<std::string> MapSoundFiles() {
  std::vector<std::string> files;
  for (int tier = 0; tier < mm::kMapBgmTiers; ++tier) files.push_back(MapBgm(tier));
  for (const char* name : mm::kMapSounds) files.push_back(std::string("Data1\\Sound\\") + name);
  for (int n : mm::kDuelBgms) files.push_back(DuelBgm(n));
  for (int n : mm::kWarEndBgms) files.push_back(WarEndBgm(n));
  return files;
}

std::vector<std::string> RoundSoundFiles() { return {RoundBgm()}; }

bool WriteMapSoundMedia(const std::filesystem::path& root) {
  bool ok = true;
  for (int tier = 0; tier < mm::kMapBgmTiers; ++tier) ok &= WriteWav(PathUnder(root, MapBgm(tier)), Render(MapPiece(tier)));
  // The keys of Effects are bare file names, so the folder is added here, as MapSoundFiles does
  // for its own list.
  for (auto& [name, wav] : Effects()) ok &= WriteWav(PathUnder(root, "Data1\\Sound\\" + name), wav);
  for (int n : mm::kDuelBgms) ok &= WriteWav(PathUnder(root, DuelBgm(n)), Render(DuelPiece(n)));
  ok &= WriteWav(PathUnder(root, RoundBgm()), Render(RoundPiece()));
  for (int n : mm::kWarEndBgms) ok &= WriteWav(PathUnder(root, WarEndBgm(n)), Render(WarEndPiece(n)));
  return ok;
}

}  // namespace mkmedia
