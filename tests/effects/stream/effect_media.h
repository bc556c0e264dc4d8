#pragma once

// Pictures and sounds for the stream and blast families, written into a
// folder of the test's own at the layouts the effects read: sheets of 8 x 2
// cells and strips of 64 px cells, each cell lit so that a drawn cell shows
// and with its left half brighter than its right so that mirroring shows.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/media_folders.h"
#include "platform/files.h"

namespace effects_test {

struct ArtLayout {
  const char* name;
  int cellWidth, cellHeight, columns, rows;
};

// The layouts the families rely on.
inline constexpr ArtLayout kStreamArt[] = {
    {"03", 64, 96, 8, 2},  {"03b", 64, 96, 8, 2}, {"03c", 64, 96, 8, 2}, {"03d", 64, 96, 8, 2},
    {"06", 64, 64, 8, 1},  {"07", 64, 80, 4, 1},  {"12b", 72, 200, 4, 1}, {"14", 128, 48, 1, 1},
};
inline constexpr const char* kStreamSounds[] = {"05", "09", "14", "18"};

// Colours of a cell's left and right halves (24-bit, never black).
inline constexpr uint32_t kLeftColour = 0xF8F8F8, kRightColour = 0x808000;

class EffectMedia {
 public:
  EffectMedia() {
    root_ = std::filesystem::path(platform::ProgramFolder()) / ("effects-media-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "bitmap/Attack/Magic");
    std::filesystem::create_directories(root_ / "sound/SE/SE");
    for (const ArtLayout& a : kStreamArt) WriteArt(a);
    for (const char* s : kStreamSounds) WriteWav(root_ / "sound/SE/SE" / (std::string(s) + ".wav"));
    engine::Media().Data2Bitmap = (root_ / "bitmap").string() + "/";
    engine::Media().Data1Sound = (root_ / "sound").string() + "/";
  }
  ~EffectMedia() { std::filesystem::remove_all(root_); }

  void RemoveArt(const std::string& name) { std::filesystem::remove(root_ / "bitmap/Attack/Magic" / (name + ".BMP")); }
  void RemoveSound(const std::string& name) { std::filesystem::remove(root_ / "sound/SE/SE" / (name + ".wav")); }

 private:
  static void Put(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back((x >> (8 * i)) & 0xFF);
  }

  void WriteArt(const ArtLayout& a) {
    const int w = a.cellWidth * a.columns, h = a.cellHeight * a.rows;
    const int stride = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put(b, 54 + stride * h, 4);
    Put(b, 0, 4);
    Put(b, 54, 4);
    Put(b, 40, 4);
    Put(b, w, 4);
    Put(b, h, 4);
    Put(b, 1, 2);
    Put(b, 24, 2);
    Put(b, 0, 4);
    Put(b, stride * h, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
      for (int x = 0; x < w; ++x) Put(b, x % a.cellWidth < a.cellWidth / 2 ? kLeftColour : kRightColour, 3);
      for (int p = w * 3; p < stride; ++p) b.push_back(0);
    }
    std::ofstream(root_ / "bitmap/Attack/Magic" / (std::string(a.name) + ".BMP"), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  static void WriteWav(const std::filesystem::path& path) {
    const int rate = 22050, samples = rate / 5;
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put(b, 36 + samples * 2, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 1, 2);
    Put(b, rate, 4);
    Put(b, rate * 2, 4);
    Put(b, 2, 2);
    Put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, samples * 2, 4);
    for (int i = 0; i < samples; ++i) Put(b, static_cast<uint32_t>((i / 25) % 2 ? 3000 : -3000) & 0xFFFF, 2);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  std::filesystem::path root_;
};

}  // namespace effects_test
