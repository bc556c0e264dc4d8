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
#include "test_files.h"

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
  void WriteArt(const ArtLayout& a) {
    const int cw = a.cellWidth;
    WriteBytes(root_ / "bitmap/Attack/Magic" / (std::string(a.name) + ".BMP"),
               Bmp24(cw * a.columns, a.cellHeight * a.rows,
                     [cw](int x, int) { return x % cw < cw / 2 ? kLeftColour : kRightColour; }));
  }
  static void WriteWav(const std::filesystem::path& path) { WriteBytes(path, ToneWav(22050 / 5, 25, 3000)); }

  std::filesystem::path root_;
};

}  // namespace effects_test
