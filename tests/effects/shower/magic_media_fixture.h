#pragma once

// A private media folder with the shower and particle pictures and sounds at
// the sizes and cell layouts the effects read, so that a test can take one
// away or look at what was drawn. Each cell carries its own colour.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effect_fixture.h"
#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "platform/surface.h"
#include "platform/system.h"
#include "test_files.h"

namespace effects_test {

// name, width, height, cells across, cells down.
struct MagicPicture {
  const char* name;
  int width, height, across, down;
};

inline constexpr MagicPicture kMagicPictures[] = {
    {"21b", 128, 32, 4, 1},   {"21", 128, 32, 4, 1},    {"09b", 192, 48, 4, 1},  {"09", 192, 160, 4, 1},
    {"01", 512, 64, 8, 1},    {"04", 512, 128, 8, 2},   {"12", 256, 96, 4, 1},   {"11", 256, 64, 4, 1},
    {"13", 256, 80, 4, 1},    {"14", 96, 32, 1, 1},     {"03", 512, 128, 8, 2},  {"04b", 768, 192, 8, 2},
    {"23a", 40, 128, 1, 4},   {"23b", 50, 128, 1, 4},   {"23c", 60, 128, 1, 4},  {"23d", 70, 128, 1, 4},
    {"23e", 80, 128, 1, 4},   {"23f", 90, 128, 1, 4},   {"23g", 100, 128, 1, 4}, {"23h", 110, 128, 1, 4},
    {"23i", 120, 128, 1, 4},  {"23aa", 40, 128, 1, 4},  {"23ba", 50, 128, 1, 4}, {"23ca", 60, 128, 1, 4},
    {"23da", 70, 128, 1, 4},  {"23ea", 80, 128, 1, 4},  {"23fa", 90, 128, 1, 4}, {"23ga", 100, 128, 1, 4},
    {"23ha", 110, 128, 1, 4}, {"23ia", 120, 128, 1, 4},
};

inline constexpr const char* kMagicSounds[] = {"01", "02", "04", "06", "07", "08", "09",
                                               "10", "11", "13", "14", "15", "16"};

class MagicMediaTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : leaf)
      if (c == '/') c = '-';
    root_ = std::filesystem::path(platform::ProgramFolder()) / "magic-media" / leaf;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "bmp" / "Attack" / "Magic");
    std::filesystem::create_directories(root_ / "snd" / "SE" / "SE");
    for (const MagicPicture& p : kMagicPictures) WritePicture(p);
    for (const char* s : kMagicSounds) WriteSound(s);
    engine::Media().Data2Bitmap = (root_ / "bmp").string() + "/";
    engine::Media().Data1Sound = (root_ / "snd").string() + "/";
  }
  void TearDown() override {
    EffectTest::TearDown();
    std::filesystem::remove_all(root_);
  }

  void RemovePicture(const std::string& name) {
    std::filesystem::remove(root_ / "bmp" / "Attack" / "Magic" / (name + ".BMP"));
  }
  void RemoveSound(const std::string& name) { std::filesystem::remove(root_ / "snd" / "SE" / "SE" / (name + ".wav")); }

  // Sound slots open now.
  static int OpenSlots() {
    int n = 0;
    for (int h = 0; h < engine::kSoundSlotCount; ++h) n += engine::SoundSlotKind(h) != -1;
    return n;
  }

  // The colour of cell k of a picture (counted left to right, top to bottom):
  // bright, never black, one apart from the next.
  static uint32_t CellRgb(int k) {
    const uint8_t r = static_cast<uint8_t>(64 + (k * 37) % 192), g = static_cast<uint8_t>(64 + (k * 71) % 192),
                  b = static_cast<uint8_t>(64 + (k * 113) % 192);
    return (r << 16) | (g << 8) | b;
  }

  // Fills the back buffer with one colour and tells whether any pixel outside
  // the view has changed since.
  static constexpr uint32_t kBackground = 0x0841;
  void FillBack() {
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), kBackground);
  }
  bool ChangedOutsideView() const {
    platform::Surface* back = engine::BackBuffer();
    const platform::Rect view{18, 80, 625, 426};
    for (int y = 0; y < back->Height(); ++y)
      for (int x = 0; x < back->Width(); ++x)
        if (!view.Contains(x, y) && back->GetPixel(x, y) != kBackground) return true;
    return false;
  }
  int ChangedInsideView() const {
    platform::Surface* back = engine::BackBuffer();
    int n = 0;
    for (int y = 80; y < 426; ++y)
      for (int x = 18; x < 625; ++x) n += back->GetPixel(x, y) != kBackground;
    return n;
  }

 private:
  void WritePicture(const MagicPicture& p) {
    const int cw = p.width / p.across, ch = p.height / p.down, across = p.across;
    WriteBytes(root_ / "bmp" / "Attack" / "Magic" / (std::string(p.name) + ".BMP"),
               Bmp24(p.width, p.height, [=](int x, int y) -> uint32_t {
                 const int cx = x % cw, cy = y % ch;
                 // A blob in the left three quarters of each cell, black around
                 // it (the key), so that a mirrored cell is told from the stored one.
                 const int64_t dx = 8 * cx - 3 * cw, dy = 2 * cy - ch, rx = 3 * cw, ry = ch;
                 if (dx * dx * ry * ry + dy * dy * rx * rx > rx * rx * ry * ry) return 0;
                 return CellRgb((y / ch) * across + x / cw);
               }));
  }
  void WriteSound(const char* name) {
    WriteBytes(root_ / "snd" / "SE" / "SE" / (std::string(name) + ".wav"), ToneWav(2205, 25, 3000));
  }

  std::filesystem::path root_;
};

}  // namespace effects_test
