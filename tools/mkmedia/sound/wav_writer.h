#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace mkmedia {

// A plain PCM RIFF/WAVE file: "fmt " then "data", 8-bit unsigned or
// 16-bit signed samples, interleaved channels.
struct WavSpec {
  int channels = 1;
  int rate = 22050;
  int bits = 16;
  int64_t frames = 0;
  // Sample of frame n, channel c, in -1..1.
  std::function<double(int64_t n, int c)> sample;
};

std::vector<uint8_t> EncodeWav(const WavSpec& wav);
// False, with a line on standard error, when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const WavSpec& wav);

}  // namespace mkmedia
