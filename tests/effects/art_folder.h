#pragma once

// A media folder of the test's own under the program's folder, holding
// effect pictures and sounds of exactly the layouts a test asks for; the
// effects read from it while it lives. Named after the running test, so that
// tests run side by side never share one.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"
#include "platform/image_file.h"
#include "platform/surface.h"
#include "test_files.h"

namespace effects_test {

// Colours of the lead-and-body pictures: every cell's first quarter is kLead,
// the rest kBody, so a picture mirrored cell by cell shows kLead at each
// cell's right.
inline constexpr uint32_t kLead = 0xFF0000;  // 24-bit RGB
inline constexpr uint32_t kBody = 0x00FF00;
// The same on the 16-bit surfaces the pictures load into.
inline constexpr uint32_t kLead16 = 0xF800;
inline constexpr uint32_t kBody16 = 0x07E0;

// The colour of cell k of a numbered picture: never black; the cells of a
// row told apart by red (even mixed at three quarters), the rows by green.
inline platform::ColorRef CellColor(int k) { return platform::Rgb(16 + 32 * (k % 8), 64 + 96 * (k / 8), 128); }

class ArtFolder {
 public:
  // Made by Open (after the fixture's media folders are set up).
  ArtFolder() = default;
  // Made at once, its name starting with prefix.
  explicit ArtFolder(const std::string& prefix) { Open(prefix); }
  ~ArtFolder() {
    if (root_.empty()) return;
    engine::Media().Data2Bitmap = saved_bitmap_;
    engine::Media().Data1Sound = saved_sound_;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  // Makes the folder and points the media at it.
  bool Open(const std::string& prefix = "effect-art") {
    root_ = std::filesystem::path(platform::ProgramFolder()) / (prefix + "-" + RunningTest());
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    const bool ok = std::filesystem::create_directories(root_ / "Attack" / "Magic", ec) &&
                    std::filesystem::create_directories(root_ / "SE" / "SE", ec);
    saved_bitmap_ = engine::Media().Data2Bitmap;
    saved_sound_ = engine::Media().Data1Sound;
    engine::Media().Data2Bitmap = root_.string() + "/";
    engine::Media().Data1Sound = root_.string() + "/";
    return ok;
  }

  // "Attack/Magic/<name>.BMP", width x height, cells cell_width wide, each
  // cell's first quarter kLead and the rest kBody.
  bool Picture(const std::string& name, int width, int height, int cell_width) {
    return WriteBytes(PicturePath(name), Bmp24(width, height, [cell_width](int x, int) {
                        return (x % cell_width) * 4 < cell_width ? kLead : kBody;
                      }));
  }
  // columns x rows cells of cell_w x cell_h, each filled with CellColor of its
  // number but for a black frame a pixel wide.
  void Picture(const std::string& name, int columns, int rows, int cell_w, int cell_h) {
    auto s = platform::Surface::Create(columns * cell_w, rows * cell_h);
    ASSERT_TRUE(s);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const uint32_t px = platform::PixelFromColor(s->Format(), CellColor(r * columns + c));
        platform::Fill(*s, platform::MakeRect(c * cell_w + 1, r * cell_h + 1, cell_w - 2, cell_h - 2), px);
      }
    ASSERT_TRUE(platform::SaveSurfaceImage(*s, PicturePath(name)));
  }
  bool Remove(const std::string& name) {
    std::error_code ec;
    return std::filesystem::remove(PicturePath(name), ec);
  }
  // "SE/SE/<name>.wav": a quarter of a second of a square tone.
  bool Sound(const std::string& name) {
    return WriteBytes(root_ / "SE" / "SE" / (name + ".wav"), ToneWav(22050 / 4));
  }
  void Sounds(std::initializer_list<const char*> names) {
    for (const char* n : names) Sound(n);
  }

 private:
  static std::string RunningTest() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "none";
    for (char& c : name)
      if (c == '/' || c == '*') c = '_';
    return name;
  }
  std::string PicturePath(const std::string& name) const {
    return (root_ / "Attack" / "Magic" / (name + ".BMP")).string();
  }
  std::filesystem::path root_;
  std::string saved_bitmap_, saved_sound_;
};

// Whether any pixel of back outside the view differs from fill.
inline bool ChangedOutside(const platform::Surface& back, uint32_t fill, const platform::Rect& view) {
  for (int y = 0; y < back.Height(); ++y)
    for (int x = 0; x < back.Width(); ++x)
      if (!view.Contains(x, y) && back.GetPixel(x, y) != fill) return true;
  return false;
}

}  // namespace effects_test
