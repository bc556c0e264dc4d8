// The special moves' sounds and the generals' shouts. Every effect sound
// may be played looping, so each is rendered a little longer than its loop
// and its tail cross-faded into its head: the loop point does not click.
#include "sound/effect_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "effects/effect_media.h"
#include "sound/media_path.h"
#include "sound/wav_writer.h"

namespace mkmedia {
namespace {

namespace em = effects::media;

constexpr double kPi = 3.14159265358979;
constexpr int kRate = 22050;

// Hashes the index instead of keeping a generator state, so the same n gives the same value on
// every run and in any call order. The result runs from -1 to just under 1. Callers that divide n
// first, such as n / 40, hold one value for that many frames.
double Noise(int64_t n) {
  uint32_t x = static_cast<uint32_t>(n) * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  x *= 0x297A2D39u;
  x ^= x >> 15;
  return (x & 0xFFFF) / 32768.0 - 1.0;
}

// One-pole low-pass and a two-pole resonator, the building blocks of the
// sounds' colours.
struct LowPass {
  double y = 0;
  double Run(double x, double cutoff) {
    // Turns the cutoff into a smoothing step between 0 and 1: at 300 Hz it is about 0.08, so y
    // closes 8% of its distance to x each frame. Since y carries over, a filter must be run once
    // per frame, in order, even where its input is silent.
    const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    y += a * (x - y);
    return y;
  }
};
struct Resonator {
  double y1 = 0, y2 = 0;
  double Run(double x, double freq, double bandwidth) {
    const double r = std::exp(-kPi * bandwidth / kRate);
    // r is the radius of the poles. It stays below 1 for a positive bandwidth, so the ringing dies
    // away, and a narrower bandwidth brings it nearer 1 for a longer, purer ring. y2 must take the
    // old y1 before y1 is overwritten.
    const double y = (1 - r) * x + 2 * r * std::cos(2 * kPi * freq / kRate) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

using Voice = std::function<double(int64_t n, double t)>;

// Renders seconds of sound plus a tail, cross-fades the tail into the head
// and scales the peak to `peak`.
std::vector<double> Render(double seconds, const Voice& voice, double peak = 0.8) {
  // The tail is 22050 / 20 = 1102 frames, about 50 ms. A sound of 1.0 s is thus rendered as 23152
  // frames and cut back to 22050.
  const int64_t frames = static_cast<int64_t>(seconds * kRate), fade = kRate / 20;
  std::vector<double> buf(static_cast<size_t>(frames + fade));
  // Calls the voice once per frame in rising order. Voices that hold filters or a running phase
  // depend on this.
  for (int64_t n = 0; n < frames + fade; ++n) buf[n] = voice(n, static_cast<double>(n) / kRate);
  // At i = 0 the weight is 0, so the first frame becomes the one that would have followed the last
  // frame kept. The mix then moves over to the real head by the end of the fade.
  for (int64_t i = 0; i < fade; ++i) {
    const double w = static_cast<double>(i) / fade;
    buf[i] = buf[i] * w + buf[frames + i] * (1 - w);
  }
  buf.resize(static_cast<size_t>(frames));
  // Measured after the cross-fade and the cut, so the peak is that of the frames kept. The tiny
  // starting value keeps a silent buffer from dividing by zero. Because of this scaling, the
  // factors inside a voice only set the balance between its parts.
  double top = 1e-9;
  for (double s : buf) top = std::max(top, std::abs(s));
  for (double& s : buf) s *= peak / top;
  return buf;
}

WavSpec FromBuffer(std::vector<double> buf) {
  WavSpec w;
  w.rate = kRate;
  w.frames = static_cast<int64_t>(buf.size());
  // The sample function holds the buffer through a shared pointer, so copying the WavSpec copies
  // no samples and the buffer lives as long as any copy does. Each channel would get the same
  // data, as the channel argument is ignored.
  auto shared = std::make_shared<std::vector<double>>(std::move(buf));
  w.sample = [shared](int64_t n, int) { return (*shared)[static_cast<size_t>(n)]; };
  return w;
}

// The rate is per second: Decay(t, 7) falls to 1/e after 1/7 s. Negative times give values above
// 1, so sounds that start late must be gated by their caller.
double Decay(double t, double rate) { return std::exp(-t * rate); }
double Attack(double t, double time) { return std::min(1.0, t / time); }

std::vector<double> Landing() {  // 01: a heavy body hitting the ground
  LowPass lp;
  return Render(1.0, [lp](int64_t n, double t) mutable {
    // The bracket is the integral of 45 + 30 * exp(-12t), so the pitch drops smoothly from 75 Hz
    // towards 45 Hz.
    const double thump = std::sin(2 * kPi * (45 * t + 30 * (1 - std::exp(-t * 12)) / 12)) * Decay(t, 7);
    return Attack(t, 0.004) * (thump + 0.9 * lp.Run(Noise(n), 300) * Decay(t, 4) * 4);
  });
}

// Feeds one noise stream to two filters: a rumble whose cutoff closes from 1020 Hz towards 120 Hz,
// and a short crack. The seed shifts the noise, so that two booms differ. The sine's pitch is body
// - 40t, so a body of 70 is down to 20 Hz after 1.25 s; a much longer render would pass through
// zero and rise again.
Voice Boom(double crack, double body, double rumble_rate, uint32_t seed) {
  LowPass lp, lp2;
  return [=](int64_t n, double t) mutable {
    const double x = Noise(n + seed);
    const double low = lp.Run(x, 120 + 900 * Decay(t, 6)) * 3;
    const double mid = lp2.Run(x, 2500) * crack * Decay(t, 25);
    const double drop = std::sin(2 * kPi * (body * t - 20 * t * t)) * Decay(t, 5) * 0.5;
    return Attack(t, 0.003) * (low * Decay(t, rumble_rate) + mid + drop);
  };
}

std::vector<double> Rain() {  // 03: steady rain with drops pattering
  LowPass lp, hp;
  return Render(2.0, [lp, hp](int64_t n, double) mutable {
    const double x = Noise(n);
    // Taking the low-passed part away from the noise leaves what lies above about 1200 Hz, which
    // makes a high-pass out of the same filter.
    const double hiss = x - hp.Run(x, 1200);
    // The division holds one random value for 97 frames (4.4 ms), and about 3.5% of these windows
    // exceed 0.93 and let a drop through. Between drops the filter is fed zeros so that it rings
    // down instead of freezing.
    const double drop = (Noise(n / 97 + 5000) > 0.93) ? lp.Run(Noise(n), 3000) * 2 : lp.Run(0, 3000);
    return 0.5 * hiss + drop;
  });
}

std::vector<double> Wind() {  // 04: a gust that swells and howls
  Resonator res;
  LowPass lp;
  return Render(2.0, [res, lp](int64_t n, double t) mutable {
    // Moves between 0.1 and 1.0 once in the 2 s, with its low point at the loop point. The howl's
    // centre follows it from 406 to 640 Hz.
    const double swell = 0.55 + 0.45 * std::sin(2 * kPi * 0.5 * t - kPi / 2);
    const double howl = res.Run(Noise(n), 380 + 260 * swell, 60) * 6;
    return swell * (howl + 0.6 * lp.Run(Noise(n + 99), 500));
  });
}

std::vector<double> Fire() {  // 05: the roar of flames with crackles
  LowPass lp, pop;
  return Render(1.5, [lp, pop](int64_t n, double t) mutable {
    const double roar = lp.Run(Noise(n), 400) * (0.8 + 0.2 * std::sin(2 * kPi * 4 * t));
    const double crackle = Noise(n / 40 + 777) > 0.9 ? Noise(n) * 0.7 : 0;
    return roar * 3 + pop.Run(crackle, 4000);
  });
}

std::vector<double> Ice() {  // 06: cracking frost and glassy chimes
  const double partials[] = {1870, 2630, 3420, 4710};
  return Render(1.2, [=](int64_t n, double t) {
    double s = 0;
    for (int i = 0; i < 4; ++i) {
      const double start = i * 0.25;
      // The sine runs on t, not on the time since its start, so a partial may enter at any phase;
      // the 2 ms attack hides the step.
      if (t >= start) s += std::sin(2 * kPi * partials[i] * t) * Decay(t - start, 6) * Attack(t - start, 0.002);
    }
    const double crack = Noise(n / 25 + 31) > 0.85 ? Noise(n) * 0.5 : 0;
    return 0.5 * s + crack;
  });
}

std::vector<double> Thunder() {  // 07: a crack, then a long roll
  LowPass lp, lp2;
  return Render(2.0, [lp, lp2](int64_t n, double t) mutable {
    const double crack = Noise(n) * Decay(t, 30);
    const double roll = lp.Run(Noise(n + 1), 180) * (0.6 + 0.4 * std::sin(2 * kPi * 3 * t)) * Decay(t, 1.5) * 6;
    return Attack(t, 0.002) * (crack + roll + lp2.Run(Noise(n + 2), 60) * 4 * Decay(t, 1));
  });
}

std::vector<double> Stamp() {  // 08: a stamp and a splash
  LowPass lp;
  return Render(0.6, [lp](int64_t n, double t) mutable {
    const double thud = std::sin(2 * kPi * (80 * t - 40 * t * t)) * Decay(t, 14);
    // The splash is noise without its low end, starting 20 ms after the thud. The filter still
    // runs on every frame before that, so its state is settled when the splash is heard.
    const double splash = (Noise(n) - lp.Run(Noise(n), 900)) * Decay(t - 0.02, 9) * (t > 0.02 ? 1 : 0);
    return Attack(t, 0.002) * (thud + 0.7 * splash);
  });
}

std::vector<double> Drone() {  // 10: a dark, beating drone
  return Render(2.0, [](int64_t n, double t) {
    double s = 0;
    // Band-limited saws, so that no wrap of theirs clicks.
    double offset = 0;
    for (double f : {55.0, 55.5, 82.5, 110.5}) {
      // Six partials at 1/h approximate a saw. The base pitches all complete whole cycles in 2 s
      // (110, 111, 165 and 221), so the tones meet themselves at the loop point.
      for (int h = 1; h <= 6; ++h) s += std::sin(2 * kPi * (h * f * t + offset)) / h * 0.2;
      offset += 0.27;
    }
    return s * (0.8 + 0.2 * std::sin(2 * kPi * 1.0 * t)) + 0.05 * Noise(n);
  });
}

std::vector<double> Swarm() {  // 11: a swarm of buzzing wings
  return Render(1.5, [](int64_t, double t) {
    double s = 0;
    for (int i = 0; i < 8; ++i) {
      // The eight wings sit 12 Hz apart from 180 to 264 Hz, and the wobble completes 2, 4 or 6
      // cycles in the 1.5 s.
      const double f = 180 + 12 * i + 6 * std::sin(2 * kPi * (1 + i % 3) * t / 1.5 * 2);
      s += (std::sin(2 * kPi * f * t) > 0 ? 1 : -1) * (0.5 + 0.5 * std::sin(2 * kPi * (i + 2) * t));
    }
    return s / 8;
  });
}

Voice Bell(double base, double decay, double spacing) {
  const double ratios[] = {1.0, 2.76, 5.4, 8.93};
  return [=](int64_t, double t) {
    double s = 0;
    // Strikes start every `spacing` seconds below 2 s, so spacing must be above zero or the loop
    // would not end. With 0.6 in a 1.2 s sound, the third strike falls in the tail and Render
    // blends it into the first, keeping the loop's beat even. Higher partials are weaker and die
    // sooner.
    for (double start = 0; start < 2; start += spacing)
      if (t >= start)
        for (int i = 0; i < 4; ++i)
          s += std::sin(2 * kPi * base * ratios[i] * (t - start)) * Decay(t - start, decay * (1 + i)) / (1 + i) *
               Attack(t - start, 0.002);
    return s;
  };
}

std::vector<double> Eerie() {  // 13: whispers under a wavering tone
  Resonator res;
  return Render(2.0, [res](int64_t n, double t) mutable {
    // The phase of a tone of 420 Hz wavering by 60 Hz one and a half times a second.
    const double tone = std::sin(2 * kPi * (420 * t - 60 / (2 * kPi * 1.5) * std::cos(2 * kPi * 1.5 * t)));
    return 0.5 * tone * (0.6 + 0.4 * std::sin(2 * kPi * 0.5 * t)) + res.Run(Noise(n), 1800, 300) * 4;
  });
}

std::vector<double> Whistle() {  // 14: a falling whistle over a hum
  double phase = 0;
  return Render(1.0, [phase](int64_t, double t) mutable {
    const double f = 1400 - 900 * t;
    // Sums the phase frame by frame because the pitch moves. Writing f * t would make the heard
    // pitch fall twice as fast, as 1400 - 1800t.
    phase += f / kRate;
    return 0.6 * std::sin(2 * kPi * phase) * Attack(t, 0.05) + 0.4 * std::sin(2 * kPi * 110 * t);
  });
}

// Sung "ah" on a chord: a buzz through two vowel resonances.
std::vector<double> Choir(std::vector<double> notes, double seconds, double f1, double f2, double tremolo) {
  // Each note owns two resonators and a phase, since their state must not mix between notes.
  std::vector<Resonator> a(notes.size()), b(notes.size());
  std::vector<double> phase(notes.size(), 0);
  return Render(seconds, [=](int64_t, double t) mutable {
    double s = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
      // A vibrato of 0.4%, at a different speed for each note, so that the singers do not waver in
      // step.
      phase[i] += notes[i] * (1 + 0.004 * std::sin(2 * kPi * (5 + i) * t)) / kRate;
      const double buzz = std::fmod(phase[i], 1.0) * 2 - 1;
      s += a[i].Run(buzz, f1, 90) + b[i].Run(buzz, f2, 120) * 0.6;
    }
    // The gain swings between 1 - 2 * tremolo and 1: a tremolo of 0.1 gives 0.8 to 1.0, and 0.5
    // reaches silence.
    return s * (1 - tremolo + tremolo * std::sin(2 * kPi * 3 * t));
  });
}

std::vector<double> Rush() {  // 18: the rush of a stream of fire
  Resonator res;
  return Render(0.8, [res](int64_t n, double t) mutable {
    const double sweep = std::sin(kPi * t / 0.8);
    return sweep * res.Run(Noise(n), 400 + 2200 * sweep, 400) * 4;
  });
}

std::vector<double> Crackle() {  // 20: crackling sparks over a buzz
  LowPass lp;
  return Render(1.5, [lp](int64_t n, double t) mutable {
    const double click = Noise(n / 30 + 4242) > 0.88 ? Noise(n) : 0;
    const double buzz = (std::fmod(100 * t, 1.0) < 0.5 ? 1 : -1) * 0.15;
    return click + lp.Run(buzz, 800);
  });
}

// Boom and Bell return voices without a length, so they are rendered here. Any name outside "01"
// to "18" falls through to Crackle.
std::vector<double> EffectSound(const std::string& name) {
  if (name == "01") return Landing();
  if (name == "02") return Render(1.2, Boom(1.0, 70, 3, 2));
  if (name == "03") return Rain();
  if (name == "04") return Wind();
  if (name == "05") return Fire();
  if (name == "06") return Ice();
  if (name == "07") return Thunder();
  if (name == "08") return Stamp();
  if (name == "09") return Render(1.0, Boom(0.6, 55, 4, 9));
  if (name == "10") return Drone();
  if (name == "11") return Swarm();
  if (name == "12") return Render(1.2, Bell(880, 3, 0.6));
  if (name == "13") return Eerie();
  if (name == "14") return Whistle();
  if (name == "15") return Choir({220, 277.2, 330, 440}, 2.0, 700, 1150, 0.1);
  if (name == "16") return Choir({82.4, 87.3}, 2.0, 400, 800, 0.5);
  if (name == "17") return Render(1.0, Bell(1560, 2.5, 2.0));
  if (name == "18") return Rush();
  return Crackle();
}

// A general's shout: a voiced "ha", "ei", "ya" or "o" with a breathy onset,
// its pitch, vowel, length and syllables varied by the voice number.
std::vector<double> Shout(int number) {
  struct Vowel {
    double f1, f2;
  };
  static const Vowel vowels[] = {{800, 1200}, {500, 1900}, {650, 1000}, {400, 800}, {700, 1700}};
  // Voice 12, for example, takes vowel 2 (650 and 1000 Hz), is not high, has a base pitch of 105 +
  // 444 % 60 = 129 Hz and lasts 0.6 s in one syllable. The number must not be negative, as it
  // indexes the table.
  const Vowel v = vowels[number % 5];
  const bool high = number % 3 == 2;
  const double f0 = (high ? 200 : 105) + (number * 37) % 60;
  const double length = 0.35 + 0.05 * (number % 7);
  const int syllables = 1 + (number / 5) % 2;
  Resonator r1, r2;
  LowPass breath;
  double phase = 0;
  return Render(length + 0.1, [=](int64_t n, double t) mutable {
    const double syl = length / syllables, in = std::fmod(t, syl) / syl;
    // The arch is back at zero once 1 / 1.2 of the syllable has passed, which leaves a short gap
    // before the next one. After `length` the envelope is zero, so the added 0.1 s and the tail
    // are silent.
    const double env = t < length ? std::sin(kPi * std::min(1.0, in * 1.2)) : 0;
    const double pitch = f0 * (1 + 0.25 * std::sin(kPi * in) - 0.1 * in);
    phase += pitch / kRate;
    const double pulse = std::fmod(phase, 1.0) < 0.35 ? 1.0 : -0.2;
    const double voiced = r1.Run(pulse, v.f1, 80) * 1.0 + r2.Run(pulse, v.f2, 120) * 0.5;
    const double onset = breath.Run(Noise(n + number * 1000), 3000) * (in < 0.12 ? 1 - in / 0.12 : 0);
    return env * (voiced + onset * 0.8);
  }, 0.9);
}

std::string SoundPath(const char* name) { return std::string("Data1\\Sound\\SE\\SE\\") + name + ".wav"; }
std::string VoicePath(int number) { return "Data2\\Sound\\voice\\" + std::to_string(number) + ".wav"; }

}  // namespace

std::vector<std::string> EffectSoundFiles() {
  std::vector<std::string> out;
  for (const char* name : em::kSoundNames) out.push_back(SoundPath(name));
  for (int v = 0; v < em::kVoiceCount; ++v) out.push_back(VoicePath(v));
  return out;
}

bool WriteEffectSounds(const std::filesystem::path& root) {
  bool ok = true;
  // `&=` still makes the call when ok is already false, so one failed file does not keep the
  // others from being written.
  for (const char* name : em::kSoundNames) ok &= WriteWav(PathUnder(root, SoundPath(name)), FromBuffer(EffectSound(name)));
  for (int v = 0; v < em::kVoiceCount; ++v) ok &= WriteWav(PathUnder(root, VoicePath(v)), FromBuffer(Shout(v)));
  return ok;
}

}  // namespace mkmedia
