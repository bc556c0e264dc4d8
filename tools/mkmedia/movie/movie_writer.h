#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace mkmedia {

// One movie to encode: an AVI with MPEG-4 part 2 video and, when
// audio_rate is not 0, a mono 16-bit PCM sound track.
struct MovieSpec {
  int width = 160;   // even
  int height = 120;  // even
  int fps = 10;
  int frames = 20;
  int audio_rate = 11025;
  // Paints frame `index` as 24-bit RGB rows (3 bytes a pixel, `stride` bytes a row).
  std::function<void(int index, uint8_t* rgb, int stride)> draw;
  // Sample `n` of the sound track (mono).
  std::function<int16_t(int64_t n)> sound;
};

// Writes the movie deterministically (same movie, same bytes). False, with a
// line on standard error, when encoding fails.
bool WriteMovie(const std::filesystem::path& path, const MovieSpec& movie);

}  // namespace mkmedia
