// The castle pictures the country window opens, and the event pictures:
// each one its own picture, the full-screen ones kept small.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "campaign/windows/country_info_window.h"
#include "campaign/windows/window_media.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "headless_fixture.h"
#include "mkmedia/manifest.h"
#include "platform/files.h"

namespace {

namespace wm = campaign::window_media;

// Returns the manifest entries whose path begins with the folder, in manifest order. Searching
// backwards from position 0 can only match at the very start, which makes rfind a prefix test.
// Callers pass the trailing backslash so that a longer folder name with the same beginning doesn't
// match.
std::vector<mkmedia::MediaEntry> EntriesUnder(const std::string& folder) {
  std::vector<mkmedia::MediaEntry> found;
  for (mkmedia::MediaEntry& e : mkmedia::MediaManifest())
    if (e.path.rfind(folder, 0) == 0) found.push_back(std::move(e));
  return found;
}

// Writes just the castle pictures to a temporary folder for each test, then sets up the media
// folders and the display, which loading them as surfaces relies on.
class CastleMediaTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    root_ = platform::MakeTempFolder("varnholt-castles-");
    ASSERT_FALSE(root_.empty());
    setenv("VARNHOLT_SETTINGS", (root_ + "no-settings.ini").c_str(), 1);
    for (const mkmedia::MediaEntry& e : EntriesUnder("Data1\\Bitmap1\\General\\City\\")) {
      std::string real = root_ + mkmedia::WrittenPath(e);
      for (char& c : real)
        if (c == '\\') c = '/';
      // Parents are made outermost first, starting after the temporary folder itself, which
      // already exists.
      for (size_t i = root_.size(); i < real.size(); ++i)
        if (real[i] == '/') platform::MakeFolder(real.substr(0, i));
      ASSERT_TRUE(platform::WriteWholeFile(real, e.make(e.substitute))) << real;
    }
    ASSERT_EQ(engine::SetupMediaFoldersIn(root_), 1);
    ASSERT_EQ(engine::InitDisplay(), 1);
  }
  void TearDown() override {
    unsetenv("VARNHOLT_SETTINGS");
    platform::RemoveTree(root_);
    HeadlessTest::TearDown();
  }
  std::string root_;
};

TEST_F(CastleMediaTest, EveryCastleTheCountryWindowNamesIsThereAtItsSize) {
  std::set<std::vector<uint32_t>> looks;
  for (int n = 0; n < wm::kCastleCount; ++n) {
    auto castle = engine::LoadBitmapSurface(engine::Media().Data1Bitmap + campaign::CastlePictureName(n));
    ASSERT_TRUE(castle) << n;
    EXPECT_EQ(castle->Width(), wm::kCastleWidth) << n;
    EXPECT_EQ(castle->Height(), wm::kCastleHeight) << n;
    std::vector<uint32_t> pixels;
    // Samples every second pixel both ways, a quarter of the picture, so castles must differ
    // somewhere on that grid to count as distinct.
    for (int y = 0; y < castle->Height(); y += 2)
      for (int x = 0; x < castle->Width(); x += 2) pixels.push_back(castle->GetPixel(x, y));
    looks.insert(pixels);
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(wm::kCastleCount)) << "each castle is its own";
  // Loading the castles must not have put up a message box.
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

// Works on the encoded bytes straight from the generator, so it needs neither a folder nor a
// display.
TEST(EventMedia, EachEventAndCommandPictureIsItsOwn) {
  std::set<std::vector<uint8_t>> seen;
  size_t count = 0;
  for (const mkmedia::MediaEntry& e : EntriesUnder("Data2\\Bitmap2\\Event\\")) {
    if (e.path.find("Com-eve") != std::string::npos) continue;
    seen.insert(e.make(false));
    // Counted apart from the set, so a missing picture fails the first check and a duplicate the
    // second.
    ++count;
  }
  EXPECT_EQ(count, 23u + 8u);
  EXPECT_EQ(seen.size(), count);
}

TEST(EventMedia, FullScreenEventPicturesKeepSixteenColours) {
  const std::vector<mkmedia::MediaEntry> pictures = EntriesUnder("Data2\\Bitmap2\\Attack\\Event\\");
  ASSERT_EQ(pictures.size(), 47u);
  std::set<std::vector<uint8_t>> seen;
  for (const mkmedia::MediaEntry& e : pictures) {
    const std::vector<uint8_t> bytes = e.make(false);
    // Guards the reads of bytes 28 and 29 below. The bit count is stored low byte first, and 4
    // bits per pixel give sixteen colours.
    ASSERT_GT(bytes.size(), 30u) << e.path;
    // The info header's bit count, after the 14-byte file header.
    EXPECT_EQ(bytes[28] | (bytes[29] << 8), 4) << e.path;
    seen.insert(bytes);
  }
  EXPECT_EQ(seen.size(), pictures.size());
}

}  // namespace
