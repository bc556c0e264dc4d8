#pragma once

// The effect fixture with what the spells and big pictures read: a
// battlefield picture and soldier sheets in the battle, and their own
// pictures and sounds written to a folder of the test's, in the layouts the
// effects read (strips of cells, one large picture).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "effect_fixture.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"
#include "platform/surface.h"

namespace effects_test {

class SpellTest : public EffectTest {
 protected:
  // The sizes the pictures are written at.
  static constexpr int kRingCellW = 256, kRingH = 64;       // 05b, 05c: 16 cells
  static constexpr int kSparkleCellW = 32, kSparkleH = 64;  // 21, 21c: 4 cells
  static constexpr int kPictureW = 200, kPictureH = 160;    // 08c

  void SetUp() override {
    EffectTest::SetUp();
    folder_ = std::filesystem::path(platform::ProgramFolder()) /
              ("spell-media-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "Attack" / "Magic");
    std::filesystem::create_directories(folder_ / "SE" / "SE");
    engine::Media().Data2Bitmap = folder_.string() + "/";
    engine::Media().Data1Sound = folder_.string() + "/";
    for (const char* name : {"05b", "05c"}) WriteArt(name, 16 * kRingCellW, kRingH, RingPixel);
    for (const char* name : {"21", "21c"}) WriteArt(name, 4 * kSparkleCellW, kSparkleH, SparklePixel);
    WriteArt("08c", kPictureW, kPictureH, PicturePixel);
    for (const char* name : {"09", "12", "13", "15", "17"}) WriteSound(name);
    MakeBattlefield();
    MakeSheets();
  }
  void TearDown() override {
    EffectTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  // A 24-bit picture of the test's folder; pixel(x, y) gives 0x00RRGGBB.
  void WriteArt(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    const int stride = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b(54 + static_cast<size_t>(stride) * h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = pixel(x, y);
        uint8_t* p = &b[54 + static_cast<size_t>(h - 1 - y) * stride + 3 * x];
        p[0] = c & 0xFF;
        p[1] = (c >> 8) & 0xFF;
        p[2] = (c >> 16) & 0xFF;
      }
    std::ofstream(folder_ / "Attack" / "Magic" / (name + ".BMP"), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void RemoveArt(const std::string& name) { std::filesystem::remove(folder_ / "Attack" / "Magic" / (name + ".BMP")); }

  // A second of a quiet 16-bit mono tone.
  void WriteSound(const std::string& name) {
    const uint32_t samples = 22050, data = samples * 2;
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (uint32_t i = 0; i < samples; ++i) put(static_cast<uint16_t>((i % 50) * 40), 2);
    std::ofstream(folder_ / "SE" / "SE" / (name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void RemoveSound(const std::string& name) { std::filesystem::remove(folder_ / "SE" / "SE" / (name + ".wav")); }

  // A battlefield picture of a gradient, wide enough for the camera.
  void MakeBattlefield() {
    scene->battlefield = platform::Surface::Create(1024, 400);
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 1024; ++x)
        scene->battlefield->SetPixel(x, y, static_cast<uint32_t>(((x / 40) << 11) | ((y / 8) << 5) | 0x0C));
    scene->battlefieldWidth = 1024;
    scene->battlefieldHeight = 400;
    scene->viewScale = (1024 - 607 - 3) / 1400.0;
    scene->view.offsetY = 0;
  }

  // Five soldier sheets a side of one colour over a black key.
  void MakeSheets() {
    for (int i = 0; i < 5; ++i) {
      for (auto* sheets : {scene->sheetsA, scene->sheetsB}) {
        sheets[i] = platform::Surface::Create(64, 16);
        platform::Fill(*sheets[i], {0, 0, 64, 16}, kSheetPixel);
        sheets[i]->SetPixel(0, 0, 0);
        sheets[i]->SetColorKey(0);
      }
    }
  }

  // Both armies gone, as before FillRows.
  void ClearArmies() {
    for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
      for (auto& row : *grid)
        for (battle::Soldier& s : row) s = {};
    for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
  }

  // The back buffer filled with a colour no effect draws, so that drawing
  // outside the view shows.
  static constexpr uint32_t kOutside = 0x0841;
  void MarkOutsideView() { platform::Fill(*engine::BackBuffer(), engine::BackBuffer()->Bounds(), kOutside); }
  // Pixels outside the view that are no longer the mark.
  int ChangedOutsideView() const {
    const platform::Surface* back = engine::BackBuffer();
    const platform::Rect view{18, 80, 625, 426};
    int n = 0;
    for (int y = 0; y < back->Height(); ++y)
      for (int x = 0; x < back->Width(); ++x)
        if (!view.Contains(x, y) && back->GetPixel(x, y) != kOutside) ++n;
    return n;
  }

  static constexpr uint32_t kSheetPixel = 0x8410 | 0x2104;  // a mid grey with every channel set

  static uint32_t RingPixel(int x, int y) {
    const int cx = x % kRingCellW - kRingCellW / 2, cy = (y - kRingH / 2) * 4;
    const int d = cx * cx + cy * cy, r = kRingCellW / 2 - 8;
    return d < r * r && d > (r - 12) * (r - 12) ? 0x60C0FF : 0;
  }
  static uint32_t SparklePixel(int x, int y) {
    const int cx = x % kSparkleCellW - kSparkleCellW / 2, cy = y - kSparkleH / 2;
    return cx * cx + cy * cy < 100 ? 0xFFFFC0 : 0;
  }
  static uint32_t PicturePixel(int x, int y) { return 0x400000 | ((x & 0xFF) << 8) | (y & 0xFF) | 0x100000; }

  std::filesystem::path folder_;
};

}  // namespace effects_test
