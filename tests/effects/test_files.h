#pragma once

// The bytes of the small pictures and sounds the effects' tests write for
// the effects to read: 24-bit BMPs drawn by a function, and square tones.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace effects_test {

namespace test_files_detail {
inline void Put(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
}  // namespace test_files_detail

// A bottom-up 24-bit BMP of w x h; pixel(x, y) gives 0xRRGGBB, y from the top.
inline std::vector<uint8_t> Bmp24(int w, int h, const std::function<uint32_t(int x, int y)>& pixel) {
  using test_files_detail::Put;
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> v{'B', 'M'};
  Put(v, 54 + static_cast<uint32_t>(stride) * h, 4);
  Put(v, 0, 4);
  Put(v, 54, 4);
  Put(v, 40, 4);
  Put(v, static_cast<uint32_t>(w), 4);
  Put(v, static_cast<uint32_t>(h), 4);
  Put(v, 1, 2);
  Put(v, 24, 2);
  Put(v, 0, 4);
  Put(v, static_cast<uint32_t>(stride) * h, 4);
  Put(v, 2835, 4);
  Put(v, 2835, 4);
  Put(v, 0, 4);
  Put(v, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) Put(v, pixel(x, y), 3);
    for (int p = w * 3; p < stride; ++p) v.push_back(0);
  }
  return v;
}

// A 16-bit mono 22050 Hz PCM WAV of frames frames: a square tone whose sign
// changes every half_period frames.
inline std::vector<uint8_t> ToneWav(uint32_t frames, int half_period = 25, int amplitude = 6000) {
  using test_files_detail::Put;
  std::vector<uint8_t> v{'R', 'I', 'F', 'F'};
  Put(v, 36 + frames * 2, 4);
  for (char c : std::string("WAVEfmt ")) v.push_back(static_cast<uint8_t>(c));
  Put(v, 16, 4);
  Put(v, 1, 2);
  Put(v, 1, 2);
  Put(v, 22050, 4);
  Put(v, 44100, 4);
  Put(v, 2, 2);
  Put(v, 16, 2);
  for (char c : std::string("data")) v.push_back(static_cast<uint8_t>(c));
  Put(v, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i)
    Put(v, static_cast<uint16_t>((i / half_period) % 2 ? amplitude : -amplitude), 2);
  return v;
}

inline bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace effects_test
