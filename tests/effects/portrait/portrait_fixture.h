#pragma once

// The portrait families' tests: a field battle as the effects find it, with
// pictures and sounds of the layouts these families read written into a
// folder of the test's own, the armies' five sheets and a battlefield
// picture in place, and helpers to look at sound slots and soldiers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effect_fixture.h"
#include "test_files.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "platform/surface.h"
#include "platform/files.h"
#include "platform/system.h"

namespace portrait_test {

// A picture these families open: cells side by side, or stacked.
struct ArtLayout {
  const char* name;
  int width, height;
  int cells;
  bool stacked;
};

inline constexpr ArtLayout kArt[] = {
    {"08", 240, 200, 1, false},  {"08b", 240, 200, 1, false}, {"08d", 240, 200, 1, false},
    {"19c", 80, 192, 3, true},   {"18b", 128, 32, 4, false},  {"21d", 96, 24, 4, false},
    {"21e", 96, 24, 4, false},   {"17b", 512, 32, 16, false}, {"24", 512, 32, 16, false},
    {"05d", 768, 48, 16, false},
};
inline constexpr const char* kSounds[] = {"09", "10", "12", "13", "16", "17", "20"};

// A pixel value of the back buffer's format.
inline uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

class PortraitTest : public effects_test::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : tag)
      if (c == '/') c = '-';
    folder_ = std::filesystem::path(platform::ProgramFolder()) / ("portrait-media-" + tag);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "Attack" / "Magic");
    std::filesystem::create_directories(folder_ / "SE" / "SE");
    for (const ArtLayout& a : kArt) WriteArt(a);
    for (const char* s : kSounds) WriteSound(s);
    engine::Media().Data2Bitmap = folder_.string() + "/";
    engine::Media().Data1Sound = folder_.string() + "/";
    for (int i = 0; i < 5; ++i) {
      scene->cellSize[i] = 8 + 4 * i;
      scene->sheetsA[i] = Sheet(scene->cellSize[i], Rgb565(0, 200, 0));
      scene->sheetsB[i] = Sheet(scene->cellSize[i], Rgb565(200, 200, 0));
    }
    scene->battlefield = platform::Surface::Create(1024, 400);
    platform::Fill(*scene->battlefield, scene->battlefield->Bounds(), Rgb565(96, 96, 96));
    scene->battlefieldWidth = 1024;
    scene->battlefieldHeight = 400;
    scene->viewScale = (1024 - 607 - 3) / 1400.0;
    platform::Fill(*engine::BackBuffer(), engine::BackBuffer()->Bounds(), 0);
    Affect(false);  // army B unless a test says otherwise
  }
  void TearDown() override {
    EffectTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static engine::SurfacePtr Sheet(int cell, uint16_t colour) {
    engine::SurfacePtr s = platform::Surface::Create(cell * 12, cell);
    for (int c = 0; c < 12; ++c) platform::Fill(*s, {c * cell + 1, 1, c * cell + cell - 1, cell - 1}, colour);
    s->SetColorKey(0);
    return s;
  }

  // A 24-bit picture: each cell a coloured block on black; a single-cell
  // picture is red on its left half and blue on its right.
  void WriteArt(const ArtLayout& a) {
    std::vector<uint32_t> px(static_cast<size_t>(a.width) * a.height, 0);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        uint32_t c = 0;
        if (a.cells == 1) {
          c = x < a.width / 2 ? 0xE02020 : 0x2020E0;
        } else {
          const int cw = a.stacked ? a.width : a.width / a.cells;
          const int ch = a.stacked ? a.height / a.cells : a.height;
          const int k = a.stacked ? y / ch : x / cw;
          const int ix = x % cw, iy = y % ch;
          if (ix > 0 && iy > 0 && ix < cw - 1 && iy < ch - 1) c = 0x404040 + 0x100000 * (k % 12) + 0x20;
        }
        px[static_cast<size_t>(y) * a.width + x] = c;
      }
    WriteBmp(a.name, a.width, a.height, px);
  }
  void WriteBmp(const std::string& name, int w, int h, const std::vector<uint32_t>& rgb) {
    effects_test::WriteBytes(folder_ / "Attack" / "Magic" / (name + ".BMP"),
                             effects_test::Bmp24(w, h, [&](int x, int y) { return rgb[static_cast<size_t>(y) * w + x]; }));
  }
  void WriteSound(const std::string& name) {
    effects_test::WriteBytes(folder_ / "SE" / "SE" / (name + ".wav"), effects_test::ToneWav(2205, 20));
  }
  void RemoveArt(const std::string& name) { std::filesystem::remove(folder_ / "Attack" / "Magic" / (name + ".BMP")); }
  void RemoveSound(const std::string& name) { std::filesystem::remove(folder_ / "SE" / "SE" / (name + ".wav")); }

  // Every field of every soldier of both armies, to see that nothing moved.
  std::vector<uint8_t> SoldierBytes() const {
    const auto* a = reinterpret_cast<const uint8_t*>(scene->soldiersA);
    const auto* b = reinterpret_cast<const uint8_t*>(scene->soldiersB);
    std::vector<uint8_t> v(a, a + sizeof scene->soldiersA);
    v.insert(v.end(), b, b + sizeof scene->soldiersB);
    return v;
  }

  // The back buffer has only black outside the view rectangle.
  bool NothingOutsideTheView() const {
    const platform::Surface* back = engine::BackBuffer();
    const platform::Rect v{18, 80, 625, 426};
    for (int y = 0; y < back->Height(); ++y)
      for (int x = 0; x < back->Width(); ++x)
        if (!v.Contains(x, y) && back->GetPixel(x, y) != 0) return false;
    return true;
  }

  // The move's effect after Init, or null.
  battle::SpecialMoveEffect* Create(int move) { return effects::CreateSpecialMoveEffect(move, scene.get()); }

  std::filesystem::path folder_;
};

}  // namespace portrait_test
