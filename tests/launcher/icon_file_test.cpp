/*
 * Checks how one icon is picked and decoded from .ico bytes built in memory, and what comes back
 * when none can be read. Square draws the input, EncodeIco packs the squares into a file, and
 * ReadIconBytes turns it back into a surface whose pixels are compared with Pixel. The clear
 * corner has to return as kIconColorKey. Input that cannot be read gives null, whereas
 * LoadLauncherIcon still hands back an icon.
 */
#include "readers/icon_file.h"

#include <gtest/gtest.h>

#include "launcher/ico_writer.h"
#include "launcher/launcher_icon.h"
#include "mkmedia/bmp_writer.h"

namespace {

constexpr mkmedia::Rgb kClear = 0xFF00FF;

uint32_t Pixel(mkmedia::Rgb c) {
  return platform::PixelFromColor(platform::PixelFormat::Rgb565(),
                                  platform::Rgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
}

// A square of one colour with a clear top-left corner pixel.
mkmedia::Canvas Square(int size, mkmedia::Rgb color) {
  mkmedia::Canvas c(size, size, color);
  c.Set(0, 0, kClear);
  return c;
}

TEST(IconFile, TakesTheImageNearestTheLargeIconSize) {
  // The colours use only bits that RGB565 keeps, so each square stays distinct after conversion.
  const mkmedia::Canvas small = Square(16, 0xF80000), big = Square(32, 0x0000F8), huge = Square(48, 0x00FC00);
  // The 32-pixel image comes last, so taking the first entry (16) or the largest (48) would fail
  // the width check.
  const auto bytes = mkmedia::EncodeIco({{&small, kClear, 8}, {&huge, kClear, 32}, {&big, kClear, 32}});
  auto icon = readers::ReadIconBytes(bytes, 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 32);
  EXPECT_EQ(icon->Height(), 32);
  EXPECT_EQ(icon->GetPixel(5, 7), Pixel(0x0000F8));
  EXPECT_EQ(icon->GetPixel(0, 0), readers::kIconColorKey);
  ASSERT_TRUE(icon->ColorKey().has_value());
  EXPECT_EQ(*icon->ColorKey(), readers::kIconColorKey);
}

TEST(IconFile, PaletteImagesUseTheirMask) {
  const mkmedia::Canvas small = Square(16, 0xF80000);
  auto icon = readers::ReadIconBytes(mkmedia::EncodeIco({{&small, kClear, 8}}), 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 16);
  EXPECT_EQ(icon->GetPixel(0, 0), readers::kIconColorKey);
  EXPECT_EQ(icon->GetPixel(15, 15), Pixel(0xF80000));
}

TEST(IconFile, OnlyTheFirstNumberOfAnIconFileNamesAnIcon) {
  const mkmedia::Canvas big = Square(32, 0x0000F8);
  const auto bytes = mkmedia::EncodeIco({{&big, kClear, 32}});
  EXPECT_EQ(readers::ReadIconBytes(bytes, 1), nullptr);
  EXPECT_EQ(readers::ReadIconBytes(bytes, -1), nullptr);
  mkmedia::Canvas c(4, 4, 0x123456);
  EXPECT_EQ(readers::ReadIconBytes(mkmedia::EncodeBmp(c), 0), nullptr);  // not an icon file
  EXPECT_EQ(launcher::ReadIconFile("/nonexistent.ico", 0), nullptr);
}

TEST(IconFile, DamagedFilesGiveNothingAndNeverReadPastTheEnd) {
  const mkmedia::Canvas big = Square(32, 0x0000F8);
  const auto bytes = mkmedia::EncodeIco({{&big, kClear, 32}});
  // Tries each proper prefix, from no bytes up to one byte short of the whole file.
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(readers::ReadIconBytes(cut, 0), nullptr) << n;
  }
  std::vector<uint8_t> lying = bytes;
  // The directory entry follows the 6-byte header and holds its image size, low byte first, at
  // offset 8. Two 0xFF bytes make that at least 65535.
  lying[6 + 8] = 0xFF;  // a size beyond the file
  lying[6 + 9] = 0xFF;
  EXPECT_EQ(readers::ReadIconBytes(lying, 0), nullptr);
}

TEST(IconFile, LauncherFallsBackToItsBuiltInIcon) {
  auto icon = launcher::LoadLauncherIcon("/nonexistent.ico", 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 32);
  EXPECT_EQ(icon->GetPixel(0, 0), readers::kIconColorKey);
  EXPECT_NE(icon->GetPixel(16, 16), readers::kIconColorKey);
  auto empty = launcher::LoadLauncherIcon("", 0);
  ASSERT_NE(empty, nullptr);
}

}  // namespace
