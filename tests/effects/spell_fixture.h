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
#include "test_files.h"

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
    WriteBytes(folder_ / "Attack" / "Magic" / (name + ".BMP"), Bmp24(w, h, pixel));
  }
  void RemoveArt(const std::string& name) { std::filesystem::remove(folder_ / "Attack" / "Magic" / (name + ".BMP")); }

  // A second of a quiet 16-bit mono tone.
  void WriteSound(const std::string& name) { WriteBytes(folder_ / "SE" / "SE" / (name + ".wav"), ToneWav(22050, 25, 2000)); }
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
