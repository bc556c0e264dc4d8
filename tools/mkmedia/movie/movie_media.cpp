/*
 * Builds movies as descriptions for WriteMovie to encode: each holds its size and rates plus two
 * functions, one painting a frame and one giving a sound sample. Both functions work only from the
 * index they are given and from values captured by copy, so they keep no state between calls.
 * Painting goes from back to front, and every pixel passes through one clipping routine. The two
 * public writers run through fixed names, sizes, colours and tones and report one joint result.
 */
#include "movie/movie_media.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace mkmedia {

namespace {

// 5 x 7 capitals and digits, one string of seven rows per glyph.
struct Glyph {
  char c;
  const char* rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
};

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// Drops pixels outside the w x h picture, so callers may pass shapes that hang over an edge, as
// the sweeping bar does. The colour is 0xRRGGBB, stored red first.
void Put(uint8_t* rgb, int stride, int w, int h, int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  uint8_t* p = rgb + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
}

void FillRect(uint8_t* rgb, int stride, int w, int h, int x0, int y0, int rw, int rh, uint32_t colour) {
  for (int y = y0; y < y0 + rh; ++y)
    for (int x = x0; x < x0 + rw; ++x) Put(rgb, stride, w, h, x, y, colour);
}

void DrawLabel(uint8_t* rgb, int stride, int w, int h, const std::string& text, uint32_t colour) {
  const int n = static_cast<int>(text.size());
  // A cell is 6 x 7 font pixels, the sixth column being the gap. "START" at 320 x 240 gives
  // min(320 / 32, 240 / 16) = 10, so the text is 290 wide and starts at (15, 85). The + 2 also
  // keeps the divisor above 0 for an empty label.
  int scale = std::max(1, std::min(w / (n * 6 + 2), h / 16));
  const int tw = n * 6 * scale - scale;
  const int x0 = (w - tw) / 2, y0 = (h - 7 * scale) / 2;
  for (int i = 0; i < n; ++i) {
    const Glyph* g = FindGlyph(text[i]);
    // A character without a glyph, such as the space in "GAME OVER", draws nothing but keeps its
    // cell, since the position depends on i alone.
    if (g == nullptr) continue;
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        if (g->rows[r][c] == '#') FillRect(rgb, stride, w, h, x0 + (i * 6 + c) * scale, y0 + r * scale, scale, scale, colour);
  }
}

bool Write(const std::filesystem::path& path, const MovieSpec& movie) {
  std::error_code ec;
  // The error code keeps this from throwing; if the folder cannot be made, WriteMovie fails to
  // create the file and returns false.
  std::filesystem::create_directories(path.parent_path(), ec);
  return WriteMovie(path, movie);
}

}  // namespace

MovieSpec LabelledMovie(const std::string& label, int width, int height, int fps, int frames, uint32_t rgb,
                        int tone_hz, int audio_rate) {
  MovieSpec movie;
  movie.width = width;
  movie.height = height;
  movie.fps = fps;
  movie.frames = frames;
  movie.audio_rate = audio_rate;
  // Captured by copy, label included, because the function outlives this call's arguments.
  movie.draw = [=](int index, uint8_t* out, int stride) {
    // A quarter of each channel: 0x3070E0 becomes 0x0C1C38. The mask clears the bits shifted in
    // from the channel above.
    const uint32_t back = ((rgb >> 2) & 0x3F3F3F);
    FillRect(out, stride, width, height, 0, 0, width, height, back);
    // A bar sweeping across, so the picture visibly moves.
    const int bar = width / 8;
    // The bar starts just off the left edge and would be gone on the right at index == frames. At
    // width 320 with 20 frames, bar is 40 and x goes from -40 through 140 at frame 10 to 302 at
    // frame 19.
    const int x = (index * (width + bar) / std::max(1, frames)) - bar;
    FillRect(out, stride, width, height, x, height * 3 / 4, bar, height / 8, rgb);
    DrawLabel(out, stride, width, height, label, 0xFFFFFF);
    // Painted last so that nothing covers it. Frame 5 is binary 101, so the first and third
    // squares are white; with eight bits the code repeats after 256 frames.
    for (int b = 0; b < kFrameCodeBits; ++b) {
      const uint32_t c = ((index >> b) & 1) ? 0xFFFFFF : 0x000000;
      FillRect(out, stride, width, height, kFrameCodeLeft + b * kFrameCodeSquare, kFrameCodeTop, kFrameCodeSquare,
               kFrameCodeSquare, c);
    }
  };
  movie.sound = [=](int64_t n) -> int16_t {
    const double t = static_cast<double>(n) / audio_rate;
    // The cast drops the fraction, so the pitch holds for a whole second and then rises by a
    // quarter of the base: 330, 412.5, 495 Hz.
    const double hz = tone_hz * (1.0 + 0.25 * static_cast<int>(t));
    const double phase = std::fmod(t, 0.5);
    const double envelope = phase < 0.4 ? 1.0 - phase / 0.4 : 0.0;  // a plucked note every half second
    return static_cast<int16_t>(8000.0 * envelope * std::sin(2.0 * 3.14159265358979 * hz * t));
  };
  return movie;
}

bool WriteMovieMedia(const std::filesystem::path& root) {
  const std::filesystem::path movies = root / "Data3" / "Movie";
  bool ok = true;
  // The right side of &= is evaluated even when ok is already false, so one failed movie does not
  // stop the later ones.
  ok &= Write(movies / "start.avi", LabelledMovie("START", 320, 240, 10, 20, 0x3070E0, 330));
  ok &= Write(movies / "op620.avi", LabelledMovie("OP620", 620, 360, 10, 30, 0xE0A030, 262));
  ok &= Write(movies / "op308.avi", LabelledMovie("OP308", 308, 180, 10, 30, 0x40C060, 294));
  ok &= Write(movies / "end.avi", LabelledMovie("END", 320, 240, 10, 30, 0xF0D040, 392));
  ok &= Write(movies / "gameover.avi", LabelledMovie("GAME OVER", 320, 240, 10, 30, 0xC03030, 196));
  return ok;
}

bool WriteBattleMovieMedia(const std::filesystem::path& root) {
  bool ok = true;
  static constexpr uint32_t kTerrainColours[6] = {0x50A040, 0x909060, 0xD0C080, 0x406080, 0xA0A0B0, 0x806040};
  for (int i = 0; i < 6; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Battle%02d", i);
    char label[16];
    std::snprintf(label, sizeof label, "BATTLE %02d", i);
    ok &= Write(root / "Data1" / "Movie" / name, LabelledMovie(label, 304, 172, 10, 30, kTerrainColours[i], 220 + 20 * i));
  }
  for (int i = 0; i <= 36; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "WAZA%02d", i);
    char label[16];
    std::snprintf(label, sizeof label, "WAZA %02d", i);
    // The product may carry from one channel into the next, but the largest value, at i = 36, is
    // 0xF6CD7C and still fits 24 bits.
    const uint32_t colour = 0x402080 + static_cast<uint32_t>(i * 0x051307);
    ok &= Write(root / "Data2" / "Movie" / name, LabelledMovie(label, 160, 112, 10, 12, colour, 440 + 10 * i));
  }
  return ok;
}

}  // namespace mkmedia
