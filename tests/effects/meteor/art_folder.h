#pragma once

// A media folder of the test's own for the effects: pictures of a chosen
// size in Attack\Magic (each cell a colour of its own) and short sounds in
// SE\SE, with the media paths pointed at it while it lives.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/field/battle_scene.h"
#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"
#include "platform/image_file.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects_test {

// The colour of cell k of a picture: never black; the cells of a row told
// apart by red (even mixed at three quarters), the rows by green.
inline platform::ColorRef CellColor(int k) { return platform::Rgb(16 + 32 * (k % 8), 64 + 96 * (k / 8), 128); }

class ArtFolder {
 public:
  // The folder is named after the running test too, so that tests run side
  // by side never share one.
  explicit ArtFolder(const std::string& name)
      : root_(std::filesystem::path(platform::ProgramFolder()) / (name + "-" + RunningTest())),
        bitmap_(engine::Media().Data2Bitmap),
        sound_(engine::Media().Data1Sound) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Attack" / "Magic");
    std::filesystem::create_directories(root_ / "SE" / "SE");
    engine::Media().Data2Bitmap = root_.string() + "/";
    engine::Media().Data1Sound = root_.string() + "/";
  }
  ~ArtFolder() {
    engine::Media().Data2Bitmap = bitmap_;
    engine::Media().Data1Sound = sound_;
    std::filesystem::remove_all(root_);
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  // A picture of columns x rows cells of cell_w x cell_h, each filled with
  // CellColor of its number but for a black frame a pixel wide.
  void Picture(const std::string& name, int columns, int rows, int cell_w, int cell_h) {
    auto s = platform::Surface::Create(columns * cell_w, rows * cell_h);
    ASSERT_TRUE(s);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const uint32_t px = platform::PixelFromColor(s->Format(), CellColor(r * columns + c));
        platform::Fill(*s, platform::MakeRect(c * cell_w + 1, r * cell_h + 1, cell_w - 2, cell_h - 2), px);
      }
    ASSERT_TRUE(platform::SaveSurfaceImage(*s, (root_ / "Attack" / "Magic" / (name + ".BMP")).string()));
  }
  // A tenth of a second of a quiet tone.
  void Sound(const std::string& name) {
    std::vector<uint8_t> b;
    auto put = [&b](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const uint32_t rate = 22050, samples = rate / 10;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + samples * 2, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) put(static_cast<uint16_t>((i / 25 % 2) ? 2000 : -2000), 2);
    std::ofstream f(root_ / "SE" / "SE" / (name + ".wav"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void Sounds(std::initializer_list<const char*> names) {
    for (const char* n : names) Sound(n);
  }
  void Remove(const std::string& name) { std::filesystem::remove(root_ / "Attack" / "Magic" / (name + ".BMP")); }

 private:
  static std::string RunningTest() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return t ? std::string(t->test_suite_name()) + "." + t->name() : "none";
  }

  std::filesystem::path root_;
  std::string bitmap_, sound_;
};

// Sound slots in use.
inline int OpenSlots() {
  int n = 0;
  for (int h = 0; h < engine::kSoundSlotCount; ++h) n += engine::SoundSlotKind(h) != -1;
  return n;
}

// Fills the back buffer with a colour no effect draws, runs the effect, and
// tells whether any pixel outside the view changed.
inline bool ChangedOutside(const platform::Surface& back, uint32_t fill, const platform::Rect& view) {
  for (int y = 0; y < back.Height(); ++y)
    for (int x = 0; x < back.Width(); ++x)
      if (!view.Contains(x, y) && back.GetPixel(x, y) != fill) return true;
  return false;
}

// One frame as the field battle drives it: only rows where either army has
// soldiers are called. Tick's result.
inline int StageFrame(battle::SpecialMoveEffect& e, battle::BattleScene& battle, platform::Surface* back) {
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (battle.rowCountA[r] <= 0 && battle.rowCountB[r] <= 0) continue;
    e.DrawRow(back, r);
    e.ApplyRow(r, &battle);
  }
  return e.Tick();
}

}  // namespace effects_test
