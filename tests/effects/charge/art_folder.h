#pragma once

// A media folder of the test's own under the program's folder, holding
// effect pictures and sounds of exactly the layouts a test asks for; the
// effects read from it while it lives.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"

namespace effects_test {

// Colours of the cells: every cell's first quarter is kLead, the rest
// kBody, so a picture mirrored cell by cell shows kLead at each cell's right.
inline constexpr uint32_t kLead = 0xFF0000;  // 24-bit RGB
inline constexpr uint32_t kBody = 0x00FF00;
// The same on the 16-bit surfaces the pictures load into.
inline constexpr uint32_t kLead16 = 0xF800;
inline constexpr uint32_t kBody16 = 0x07E0;

class ArtFolder {
 public:
  ArtFolder() = default;
  // Makes the folder and points the media at it; the fixture's media
  // folders must be set up first.
  bool Open() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = platform::ProgramFolder() + "effect-art-" + t->test_suite_name() + "-" + t->name() + "/";
    for (char& c : root_)
      if (c == '*') c = '_';
    platform::RemoveTree(root_);
    ok_ = platform::MakeFolder(root_) && platform::MakeFolder(root_ + "Attack") &&
          platform::MakeFolder(root_ + "Attack/Magic") && platform::MakeFolder(root_ + "SE") &&
          platform::MakeFolder(root_ + "SE/SE");
    saved_bitmap_ = engine::Media().Data2Bitmap;
    saved_sound_ = engine::Media().Data1Sound;
    engine::Media().Data2Bitmap = root_;
    engine::Media().Data1Sound = root_;
    return ok_;
  }
  ~ArtFolder() {
    if (root_.empty()) return;
    engine::Media().Data2Bitmap = saved_bitmap_;
    engine::Media().Data1Sound = saved_sound_;
    platform::RemoveTree(root_);
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  // "Attack/Magic/<name>.BMP", width x height, cells cell_width wide.
  bool Picture(const std::string& name, int width, int height, int cell_width) {
    return platform::WriteWholeFile(root_ + "Attack/Magic/" + name + ".BMP", Bmp(width, height, cell_width));
  }
  // "SE/SE/<name>.wav": a short tone.
  bool Sound(const std::string& name) { return platform::WriteWholeFile(root_ + "SE/SE/" + name + ".wav", Wav()); }
  bool RemovePicture(const std::string& name) { return platform::RemoveTree(root_ + "Attack/Magic/" + name + ".BMP"); }

 private:
  static void Put(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back((x >> (8 * i)) & 0xFF);
  }
  static std::vector<uint8_t> Bmp(int w, int h, int cell_w) {
    const int stride = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put(v, 54 + stride * h, 4);
    Put(v, 0, 4);
    Put(v, 54, 4);
    Put(v, 40, 4);
    Put(v, w, 4);
    Put(v, h, 4);
    Put(v, 1, 2);
    Put(v, 24, 2);
    Put(v, 0, 4);
    Put(v, stride * h, 4);
    Put(v, 2835, 4);
    Put(v, 2835, 4);
    Put(v, 0, 4);
    Put(v, 0, 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) Put(v, (x % cell_w) * 4 < cell_w ? kLead : kBody, 3);
      for (int p = w * 3; p < stride; ++p) v.push_back(0);
    }
    return v;
  }
  static std::vector<uint8_t> Wav() {
    constexpr int kRate = 22050, kSamples = kRate / 4;
    std::vector<uint8_t> v;
    for (char c : std::string("RIFF")) v.push_back(c);
    Put(v, 36 + kSamples * 2, 4);
    for (char c : std::string("WAVEfmt ")) v.push_back(c);
    Put(v, 16, 4);
    Put(v, 1, 2);
    Put(v, 1, 2);
    Put(v, kRate, 4);
    Put(v, kRate * 2, 4);
    Put(v, 2, 2);
    Put(v, 16, 2);
    for (char c : std::string("data")) v.push_back(c);
    Put(v, kSamples * 2, 4);
    for (int i = 0; i < kSamples; ++i) Put(v, static_cast<uint16_t>((i / 25) % 2 ? 6000 : -6000), 2);
    return v;
  }

  std::string root_;
  std::string saved_bitmap_, saved_sound_;
  bool ok_ = false;
};

// Sound slots open now.
inline int OpenSlots() {
  int n = 0;
  for (int h = 0; h < engine::kSoundSlotCount; ++h) n += engine::SoundSlotKind(h) >= 0;
  return n;
}

}  // namespace effects_test
