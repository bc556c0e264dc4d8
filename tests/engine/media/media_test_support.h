#pragma once

// Small fixtures for the media tests: BMP bytes built field by field, a
// temporary program folder, and a private settings file.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/media_folders.h"
#include "headless_fixture.h"
#include "platform/files.h"
#include "readers/media_format.h"

namespace media_test {

inline void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = x & 0xFF;
  v[at + 1] = (x >> 8) & 0xFF;
}
inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}

// A BMP described field by field; Build() lays it out as a file would, and
// tests then bend single fields to make it hostile.
struct Bmp {
  bool file_header = true;
  bool core = false;         // 12-byte header with 3-byte colour entries
  bool transformed = false;  // header XOR-ed as in substitute pictures
  int width = 2, height = 2, bits = 8;
  uint32_t size_image = 0xFFFFFFFF;  // default: what the rows need
  uint32_t colors_used = 0;
  int colors = -1;                // entries written; default by bit count or colors_used
  std::vector<uint32_t> palette;  // 0x00RRGGBB, padded with black
  std::vector<uint8_t> pixels;    // the pixel block as stored; default zeros

  uint32_t Stride() const { return (static_cast<uint32_t>(bits) * width + 31) / 32 * 4; }
  int Entries() const {
    if (colors >= 0) return colors;
    if (colors_used) return static_cast<int>(colors_used);
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  }
  size_t PixelOffset() const {
    return (file_header ? 14 : 0) + (core ? 12 : 40) + static_cast<size_t>(Entries()) * (core ? 3 : 4);
  }

  std::vector<uint8_t> Build() const {
    const int entries = Entries();
    const uint32_t h = static_cast<uint32_t>(height < 0 ? -height : height);
    std::vector<uint8_t> px = pixels;
    if (px.empty()) px.assign(static_cast<size_t>(Stride()) * h, 0);
    const size_t off = PixelOffset();
    std::vector<uint8_t> v(off + px.size(), 0);
    size_t at = 0;
    if (file_header) {
      v[0] = 'B';
      v[1] = 'M';
      Put32(v, 2, static_cast<uint32_t>(v.size()));
      Put32(v, 10, static_cast<uint32_t>(off));
      at = 14;
    }
    const size_t hdr = at;
    if (core) {
      Put32(v, at, 12);
      Put16(v, at + 4, static_cast<uint32_t>(width));
      Put16(v, at + 6, static_cast<uint32_t>(height));
      Put16(v, at + 8, 1);
      Put16(v, at + 10, static_cast<uint32_t>(bits));
      at += 12;
    } else {
      Put32(v, at, 40);
      Put32(v, at + 4, static_cast<uint32_t>(width));
      Put32(v, at + 8, static_cast<uint32_t>(height));
      Put16(v, at + 12, 1);
      Put16(v, at + 14, static_cast<uint32_t>(bits));
      Put32(v, at + 20, size_image == 0xFFFFFFFF ? Stride() * h : size_image);
      Put32(v, at + 32, colors_used);
      at += 40;
    }
    if (transformed)
      for (size_t i = hdr; i < at; ++i) v[i] ^= readers::media_format::kPictureHeaderXor;
    for (int i = 0; i < entries; ++i) {
      const uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
      v[at++] = c & 0xFF;
      v[at++] = (c >> 8) & 0xFF;
      v[at++] = (c >> 16) & 0xFF;
      if (!core) v[at++] = 0;
    }
    std::copy(px.begin(), px.end(), v.begin() + static_cast<long>(at));
    return v;
  }
};

// A temporary program folder, removed at the end of the test.
class TempTree {
 public:
  TempTree() : root_(platform::MakeTempFolder("varnholt-test-")) { EXPECT_FALSE(root_.empty()); }
  ~TempTree() { platform::RemoveTree(root_); }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Ends with '/'.
  const std::string& Root() const { return root_; }

  // rel uses "/" or "\"; folders on the way are made.
  std::string Real(const std::string& rel) const {
    std::string r = rel;
    for (char& c : r)
      if (c == '\\') c = '/';
    return root_ + r;
  }
  void Folder(const std::string& rel) const {
    const std::string real = Real(rel);
    for (size_t i = root_.size(); i <= real.size(); ++i)
      if (i == real.size() || real[i] == '/') platform::MakeFolder(real.substr(0, i));
  }
  void File(const std::string& rel, const std::vector<uint8_t>& bytes) const {
    const std::string real = Real(rel);
    Folder(rel.substr(0, rel.find_last_of("\\/") == std::string::npos ? 0 : rel.find_last_of("\\/")));
    ASSERT_TRUE(platform::WriteWholeFile(real, bytes)) << real;
  }
  void File(const std::string& rel, const std::string& text) const {
    File(rel, std::vector<uint8_t>(text.begin(), text.end()));
  }

 private:
  std::string root_;
};

// Points the settings store at a file of the test's own.
class ScopedSettings {
 public:
  explicit ScopedSettings(const std::string& path) {
    if (const char* old = std::getenv("VARNHOLT_SETTINGS")) old_ = old, had_ = true;
    setenv("VARNHOLT_SETTINGS", path.c_str(), 1);
  }
  ~ScopedSettings() {
    if (had_) {
      setenv("VARNHOLT_SETTINGS", old_.c_str(), 1);
    } else {
      unsetenv("VARNHOLT_SETTINGS");
    }
  }

 private:
  std::string old_;
  bool had_ = false;
};

// The headless backend with a media tree of the test's own and a settings
// store beside it; the tree's folders are set up by each test as it needs.
class MediaTreeTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    settings_ = std::make_unique<ScopedSettings>(tree_.Real("settings.ini"));
  }
  void TearDown() override {
    settings_.reset();
    HeadlessTest::TearDown();
  }

  TempTree tree_;
  std::unique_ptr<ScopedSettings> settings_;
};

// Record-file bytes from plain text records.
inline std::vector<uint8_t> Records(const std::vector<std::string>& records) {
  std::vector<uint8_t> out;
  for (const std::string& r : records) {
    const uint32_t len = static_cast<uint32_t>(r.size());
    for (int i = 0; i < 4; ++i) out.push_back((len >> (8 * i)) & 0xFF);
    for (unsigned char c : r) out.push_back(static_cast<uint8_t>(c + readers::media_format::kRecordByteOffset));
  }
  return out;
}

}  // namespace media_test
