/*
 * Builds small bitmap files in memory, bends their headers or pixel data, and checks what the DIB
 * reader accepts and what it makes of them. Bmp describes a picture and Build turns it into bytes;
 * ReadDibBytes then gives either a packed DIB or nothing. An accepted DIB is checked through its
 * normalised header and colour table, or converted to a surface and compared pixel by pixel.
 * Fields that Bmp does not vary are overwritten in the built bytes at their place in the header.
 * The last tests cover run-length pictures, which the reader expands into plain rows, and the size
 * limits.
 */
#include "readers/dib.h"

#include <gtest/gtest.h>

#include "media_test_support.h"

namespace {

using readers::HeaderTransform;
using readers::ReadDibBytes;
using media_test::Bmp;

// A 2 x 2, 8-bit picture whose four pixels use four palette entries.
Bmp FourColours() {
  Bmp b;
  // Palette entries are written as 0xRRGGBB here: red, green, blue, white.
  b.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // Bottom-up rows of 4 bytes: the bottom row holds entries 2, 3, the top 0, 1.
  b.pixels = {2, 3, 0, 0, 0, 1, 0, 0};
  return b;
}

// The value for a failed conversion has a non-zero top byte, which no Rgb colour has, so it cannot
// be mistaken for a pixel.
platform::ColorRef TopLeft(const readers::PackedDib& dib) {
  auto s = readers::DibToDibSection(dib);
  return s ? platform::ColorFromPixel(s->Format(), s->GetPixel(0, 0)) : 0xDEADBEEF;
}

TEST(DibRead, HeaderFormsReadTheSamePicture) {
  struct Case {
    const char* name;
    bool file_header, core, transformed;
    HeaderTransform transform;
    bool reads;
  };
  // With the transform on, plain and transformed headers are both read. With it off, as for the
  // launcher, a transformed one is refused.
  const Case cases[] = {
      {"file header", true, false, false, HeaderTransform::kOn, true},
      {"no file header", false, false, false, HeaderTransform::kOn, true},
      {"core header", true, true, false, HeaderTransform::kOn, true},
      {"core header, no file header", false, true, false, HeaderTransform::kOn, true},
      {"transformed", true, false, true, HeaderTransform::kOn, true},
      {"transformed core", true, true, true, HeaderTransform::kOn, true},
      {"transformed, no file header", false, false, true, HeaderTransform::kOn, true},
      {"transformed, launcher", true, false, true, HeaderTransform::kOff, false},
      {"transformed core, launcher", true, true, true, HeaderTransform::kOff, false},
      {"plain, launcher", true, false, false, HeaderTransform::kOff, true},
  };
  for (const Case& c : cases) {
    Bmp b = FourColours();
    b.file_header = c.file_header;
    b.core = c.core;
    b.transformed = c.transformed;
    auto dib = ReadDibBytes(b.Build(), c.transform);
    ASSERT_EQ(dib.has_value(), c.reads) << c.name;
    if (!dib) continue;
    const readers::DibHeader h = dib->Header();
    // Whatever header the file had, the result carries the 40-byte form; a 12-byte core header is
    // widened.
    EXPECT_EQ(h.size, 40u) << c.name;
    EXPECT_EQ(h.width, 2) << c.name;
    EXPECT_EQ(h.height, 2) << c.name;
    // The count is the full 256 for 8 bits, although the picture names only four colours.
    EXPECT_EQ(h.colors_used, 256u) << c.name;
    // Two pixels are padded to a row of 4 bytes, and there are two rows.
    EXPECT_EQ(h.size_image, 8u) << c.name;
    // The colour table holds the same colours as blue, green, red, 0.
    EXPECT_EQ(dib->ColorTable()[0], 0x00) << c.name;
    EXPECT_EQ(dib->ColorTable()[2], 0xFF) << c.name;
    // Entry 2 starts at byte 8 and is blue, so its first byte is 0xFF.
    EXPECT_EQ(dib->ColorTable()[4 * 2 + 0], 0xFF) << c.name;
    EXPECT_EQ(dib->ColorTable()[4 * 2 + 3], 0x00) << c.name;
    auto s = readers::DibToDibSection(*dib);
    ASSERT_TRUE(s) << c.name;
    auto at = [&](int x, int y) { return platform::ColorFromPixel(s->Format(), s->GetPixel(x, y)); };
    // ColorRef is 0x00BBGGRR: palette 0xFF0000 (red) reads back as Rgb(255, 0, 0).
    EXPECT_EQ(at(0, 0), platform::Rgb(255, 0, 0)) << c.name;
    EXPECT_EQ(at(1, 0), platform::Rgb(0, 255, 0)) << c.name;
    EXPECT_EQ(at(0, 1), platform::Rgb(0, 0, 255)) << c.name;
    EXPECT_EQ(at(1, 1), platform::Rgb(255, 255, 255)) << c.name;
  }
}

TEST(DibRead, PixelDepthsDecode) {
  struct Case {
    int bits;
    std::vector<uint8_t> row;  // one row, width 2
    platform::ColorRef left, right;
  };
  // Pixels are taken from the high bits first: 0x40 is binary 01000000, so the left pixel is entry
  // 0 and the right one entry 1, and 0x01 splits the same way into 0 and 1. At 16 bits the bytes
  // 00 7C make 0x7C00, the red field of a 5-5-5 pixel. At 24 and 32 bits blue comes first. Rows
  // are padded to a multiple of 4 bytes, so two 24-bit pixels take 8.
  const Case cases[] = {
      {1, {0x40, 0, 0, 0}, platform::Rgb(255, 0, 0), platform::Rgb(0, 255, 0)},
      {4, {0x01, 0, 0, 0}, platform::Rgb(255, 0, 0), platform::Rgb(0, 255, 0)},
      {16, {0x00, 0x7C, 0x1F, 0x00}, platform::Rgb(255, 0, 0), platform::Rgb(0, 0, 255)},
      {24,
       {0x10, 0x20, 0x30, 0xAA, 0xBB, 0xCC, 0, 0},
       platform::Rgb(0x30, 0x20, 0x10),
       platform::Rgb(0xCC, 0xBB, 0xAA)},
      {32, {1, 2, 3, 0, 4, 5, 6, 0}, platform::Rgb(3, 2, 1), platform::Rgb(6, 5, 4)},
  };
  for (const Case& c : cases) {
    Bmp b;
    b.bits = c.bits;
    b.height = 1;
    // Used by the 1-bit and 4-bit rows; the deeper pixels carry their colour themselves.
    b.palette = {0xFF0000, 0x00FF00};
    b.pixels = c.row;
    auto dib = ReadDibBytes(b.Build(), HeaderTransform::kOn);
    ASSERT_TRUE(dib) << c.bits;
    auto s = readers::DibToDibSection(*dib);
    ASSERT_TRUE(s);
    EXPECT_EQ(platform::ColorFromPixel(s->Format(), s->GetPixel(0, 0)), c.left) << c.bits;
    EXPECT_EQ(platform::ColorFromPixel(s->Format(), s->GetPixel(1, 0)), c.right) << c.bits;
  }
}

TEST(DibRead, TopDownRowsAndIndicesPastTheTable) {
  Bmp b = FourColours();
  b.height = -2;  // first stored row is the top one
  // Only entries 0 and 1 count as the table, so the 7 and the 200 in the second row point past it.
  b.colors_used = 2;
  b.pixels = {0, 1, 0, 0, 7, 200, 0, 0};
  auto dib = ReadDibBytes(b.Build(), HeaderTransform::kOn);
  ASSERT_TRUE(dib);
  auto s = readers::DibToDibSection(*dib);
  ASSERT_TRUE(s);
  EXPECT_EQ(platform::ColorFromPixel(s->Format(), s->GetPixel(0, 0)), platform::Rgb(255, 0, 0));
  EXPECT_EQ(platform::ColorFromPixel(s->Format(), s->GetPixel(1, 0)), platform::Rgb(0, 255, 0));
  // Indices beyond the two-colour table are black, not read past it.
  EXPECT_EQ(s->GetPixel(0, 1), 0u);
  EXPECT_EQ(s->GetPixel(1, 1), 0u);
}

TEST(DibRead, ZeroSizeImageIsComputedFromTheRows) {
  Bmp b;
  b.bits = 24;
  b.width = 3;
  b.height = 2;
  // Zero asks the reader to work the size out: 3 pixels of 3 bytes are 9, padded to 12, times 2
  // rows.
  b.size_image = 0;
  auto dib = ReadDibBytes(b.Build(), HeaderTransform::kOn);
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->Header().size_image, 24u);  // 12 bytes a row
  EXPECT_EQ(dib->Header().colors_used, 0u);
  EXPECT_EQ(dib->PixelBytes(), 24u);
}

TEST(DibRead, PixelsStartAtTheFileHeaderOffset) {
  Bmp b = FourColours();
  std::vector<uint8_t> v = b.Build();
  // Move the pixels 6 bytes further and say so in bfOffBits.
  const size_t off = b.PixelOffset();
  // A reader that took the pixels straight after the colour table, without looking at the offset,
  // would meet these filler bytes first.
  v.insert(v.begin() + static_cast<long>(off), {9, 9, 9, 9, 9, 9});
  // The pixel offset is the 32-bit field at byte 10 of the file header, counted from the start of
  // the file.
  media_test::Put32(v, 10, static_cast<uint32_t>(off + 6));
  auto dib = ReadDibBytes(v, HeaderTransform::kOn);
  ASSERT_TRUE(dib);
  EXPECT_EQ(TopLeft(*dib), platform::Rgb(255, 0, 0));
}

TEST(DibRead, HostileHeadersAreRefused) {
  struct Case {
    const char* name;
    void (*bend)(Bmp&, std::vector<uint8_t>&);
  };
  // The file header takes 14 bytes, so 14 + n is byte n of the info header: 4 is the width, 8 the
  // height, 14 the bits per pixel, 16 the compression, 20 the image size and 32 the colour count.
  // Each entry breaks one thing in a picture that otherwise reads.
  const Case cases[] = {
      {"257 colours", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 32, 257); }},
      {"2^32-1 colours", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 32, 0xFFFFFFFF); }},
      {"offset beyond the file", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 10, 100000); }},
      {"offset at the end", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 10, static_cast<uint32_t>(v.size())); }},
      {"size image below the rows", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 20, 7); }},
      {"size image beyond the file", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 20, 4096); }},
      {"pixels cut short", [](Bmp&, std::vector<uint8_t>& v) { v.pop_back(); }},
      {"colour table cut short", [](Bmp& b, std::vector<uint8_t>& v) { v.resize(b.PixelOffset() - 10); }},
      {"header cut short", [](Bmp&, std::vector<uint8_t>& v) { v.resize(14 + 39); }},
      {"header size 41", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14, 41); }},
      {"width 0", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 4, 0); }},
      {"negative width", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 4, static_cast<uint32_t>(-2)); }},
      {"height 0", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 8, 0); }},
      {"2 bits a pixel", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put16(v, 14 + 14, 2); }},
      {"bit-field compression", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 16, 3); }},
      {"4-bit runs on an 8-bit picture", [](Bmp&, std::vector<uint8_t>& v) { media_test::Put32(v, 14 + 16, 2); }},
      {"huge picture", [](Bmp&, std::vector<uint8_t>& v) {
         // The byte size of such a picture is far beyond 32 bits, so a size computed in 32 bits
         // would wrap round and could look small enough to accept.
         media_test::Put32(v, 14 + 4, 0x7FFFFFFF);
         media_test::Put32(v, 14 + 8, 0x7FFFFFFF);
         media_test::Put16(v, 14 + 14, 32);
         media_test::Put32(v, 14 + 32, 0);
       }},
  };
  for (const Case& c : cases) {
    // Built again for every case, so that one change does not carry over into the next.
    Bmp b = FourColours();
    std::vector<uint8_t> v = b.Build();
    c.bend(b, v);
    EXPECT_FALSE(ReadDibBytes(v, HeaderTransform::kOn)) << c.name;
  }
}

TEST(DibRead, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  for (bool core : {false, true}) {
    Bmp b = FourColours();
    b.core = core;
    const std::vector<uint8_t> full = b.Build();
    // The whole file must read first; otherwise the refusals below would prove nothing about the
    // cut.
    ASSERT_TRUE(ReadDibBytes(full, HeaderTransform::kOn));
    // Runs from an empty file to one that lacks only its last byte.
    for (size_t n = 0; n < full.size(); ++n) {
      // A copy of exactly n bytes, so that a read past the end is caught.
      std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(n));
      EXPECT_FALSE(ReadDibBytes(cut, HeaderTransform::kOn)) << "core " << core << " length " << n;
    }
  }
}

TEST(DibHeader, ColourCountsAndPaletteSizes) {
  struct Case {
    uint32_t size;
    int bits;
    uint32_t used;
    int colors, palette_bytes;
  };
  // A 40-byte header has 4 bytes per colour and lets the used count replace the default: 12 used
  // colours take 48 bytes. A 12-byte core header has 3 bytes per colour and ignores the used
  // count, so 4 bits with 99 used still gives 16 colours and 48 bytes. At 16 and 24 bits there is
  // no table unless a count is given, as in the row with 5 colours and 20 bytes.
  const Case cases[] = {
      {40, 1, 0, 2, 8},  {40, 4, 0, 16, 64}, {40, 8, 0, 256, 1024}, {40, 8, 12, 12, 48}, {40, 24, 0, 0, 0},
      {40, 16, 0, 0, 0}, {40, 24, 5, 5, 20}, {12, 8, 0, 256, 768},  {12, 4, 99, 16, 48}, {12, 24, 0, 0, 0},
  };
  for (const Case& c : cases) {
    readers::DibHeader h;
    h.size = c.size;
    h.bit_count = static_cast<uint16_t>(c.bits);
    h.colors_used = c.used;
    EXPECT_EQ(readers::DibNumColors(h), c.colors) << c.size << "/" << c.bits << "/" << c.used;
    EXPECT_EQ(readers::PaletteSize(h), c.palette_bytes) << c.size << "/" << c.bits << "/" << c.used;
  }
}

TEST(DibPalette, TableOrThreeThreeTwoOrNone) {
  Bmp true_colour;
  true_colour.bits = 24;
  auto dib24 = ReadDibBytes(true_colour.Build(), HeaderTransform::kOn);
  ASSERT_TRUE(dib24);
  auto pal = readers::CreateDibPalette(*dib24);
  ASSERT_TRUE(pal);
  ASSERT_EQ(pal->size(), 256u);
  EXPECT_EQ((*pal)[0], platform::Rgb(0, 0, 0));
  // The index is split into three bits of red, three of green and two of blue, from the lowest up.
  // 9 is 00 001 001, so red and green are 1 * 32 and blue is 0. In the same way 64 has only blue 1
  // * 64, and 255 gives 7 * 32, 7 * 32 and 3 * 64.
  EXPECT_EQ((*pal)[9], platform::Rgb(32, 32, 0));
  EXPECT_EQ((*pal)[63], platform::Rgb(224, 224, 0));
  EXPECT_EQ((*pal)[64], platform::Rgb(0, 0, 64));
  EXPECT_EQ((*pal)[255], platform::Rgb(224, 224, 192));

  Bmp high;
  high.bits = 16;
  auto dib16 = ReadDibBytes(high.Build(), HeaderTransform::kOn);
  ASSERT_TRUE(dib16);
  // A 16-bit picture without a colour table gets no palette, unlike the 24-bit one above.
  EXPECT_FALSE(readers::CreateDibPalette(*dib16));

  auto dib8 = ReadDibBytes(FourColours().Build(), HeaderTransform::kOn);
  ASSERT_TRUE(dib8);
  auto pal8 = readers::CreateDibPalette(*dib8);
  ASSERT_TRUE(pal8);
  ASSERT_EQ(pal8->size(), 256u);
  // Entry 2 comes from the picture's own table; by the split used for 24 bits it would be a dark
  // red.
  EXPECT_EQ((*pal8)[2], platform::Rgb(0, 0, 255));
}

TEST(DibConvert, BitmapIsInTheDisplayFormat) {
  auto dib = ReadDibBytes(FourColours().Build(), HeaderTransform::kOn);
  ASSERT_TRUE(dib);
  auto bitmap = readers::DibToBitmap(*dib);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Format(), platform::PixelFormat::Rgb565());
  // Pure red fills the top five bits of a 5-6-5 pixel; the blue below it fills the lowest five.
  EXPECT_EQ(bitmap->GetPixel(0, 0), 0xF800u);
  EXPECT_EQ(bitmap->GetPixel(0, 1), 0x001Fu);
}

}  // namespace

namespace {

// Run-length pictures, as GDI expands them: 8-bit and 4-bit runs, pixels as
// they stand, moves, line and picture ends.
readers::PackedDib ReadRle(int bits, int width, int height, std::vector<uint8_t> runs) {
  Bmp b;
  b.bits = bits;
  b.width = width;
  b.height = height;
  b.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  b.pixels = runs;
  // The stored size is the number of run bytes, which cannot be worked out from width and height.
  b.size_image = static_cast<uint32_t>(runs.size());
  std::vector<uint8_t> v = b.Build();
  // Compression 1 stands for 8-bit runs and 2 for 4-bit runs. It is written into the built bytes
  // at byte 16 of the info header.
  media_test::Put32(v, 14 + 16, bits == 8 ? 1 : 2);
  auto dib = ReadDibBytes(v, HeaderTransform::kOff);
  EXPECT_TRUE(dib);
  // A refused picture comes back as an empty DIB, so callers check bytes before they touch the
  // pixels.
  return dib ? *dib : readers::PackedDib{};
}

TEST(DibRle, EightBitRunsExpandIntoPlainRows) {
  // Bottom row: 2 x entry 1, then "2, 3, 1" as they stand (padded to a
  // 16-bit boundary); top row: a move right by 2, then one entry 3.
  const auto dib = ReadRle(8, 5, 2, {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1});
  ASSERT_FALSE(dib.bytes.empty());
  // The expanded DIB declares itself uncompressed, so later code can treat it like any other.
  EXPECT_EQ(dib.Header().compression, 0u);
  const uint8_t* px = dib.Pixels();
  // Rows of 8 bytes (5 padded to 4).
  const uint8_t bottom[] = {1, 1, 2, 3, 1};
  // Pixels that the move skips, or that no run reaches, stay entry 0.
  const uint8_t top[] = {0, 0, 3, 0, 0};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(px[x], bottom[x]) << x;
    // Rows stay bottom-up after the expansion, so the top row is the second one stored.
    EXPECT_EQ(px[8 + x], top[x]) << x;
  }
}

TEST(DibRle, FourBitRunsAlternateTheirTwoEntries) {
  // 5 pixels alternating 1 and 2, then 3 pixels as they stand: 3, 1, 2.
  const auto dib = ReadRle(4, 8, 1, {5, 0x12, 0, 3, 0x31, 0x20, 0, 1});
  ASSERT_FALSE(dib.bytes.empty());
  // Two pixels share a byte, the left one in the high half. The eight entries 1 2 1 2 1 3 1 2 pack
  // into 12 12 13 12, and the third byte joins the last pixel of the run with the first literal
  // one.
  const uint8_t* px = dib.Pixels();
  EXPECT_EQ(px[0], 0x12);
  EXPECT_EQ(px[1], 0x12);
  EXPECT_EQ(px[2], 0x13);
  EXPECT_EQ(px[3], 0x12);
}

TEST(DibRle, RunsPastThePictureAreCutAndUnendedRunsRefused) {
  // A run of 200 in a 4-wide picture writes only its row.
  const auto dib = ReadRle(8, 4, 1, {200, 1, 0, 1});
  ASSERT_FALSE(dib.bytes.empty());
  // One row of 4 bytes: the other 196 pixels of the run are dropped and do not wrap into another
  // row.
  EXPECT_EQ(dib.PixelBytes(), 4u);
  Bmp b;
  b.width = 4;
  b.height = 1;
  b.pixels = {2, 1, 0, 0};  // no end-of-picture mark
  b.size_image = 4;
  std::vector<uint8_t> v = b.Build();
  media_test::Put32(v, 14 + 16, 1);
  EXPECT_FALSE(ReadDibBytes(v, HeaderTransform::kOff));
  // A top-down run-length picture does not exist.
  b.height = -1;
  // These runs do have their end mark, so the negative height is the only reason left for a
  // refusal.
  b.pixels = {2, 1, 0, 1};
  v = b.Build();
  media_test::Put32(v, 14 + 16, 1);
  EXPECT_FALSE(ReadDibBytes(v, HeaderTransform::kOff));
}

TEST(DibRead, PicturesLargerThanAnyTheProgramsShowAreRefused) {
  // A few bytes of runs may announce a picture of hundreds of megabytes.
  struct Case {
    int bits, width, height;
    bool read;
  } cases[] = {
      {4, 16384, 8192, false}, {8, 16384, 8192, false}, {8, 4097, 1, false}, {8, 1, 4097, false},
      {8, 4096, 1025, false},  {8, 4096, 1024, true},   {4, 640, 480, true},  {8, 1, 4096, true},
  };
  // A side may be 4096 at most, and the area is limited as well: 4096 x 1024 is read, but one row
  // more is refused, though neither side is too long.
  for (const Case& c : cases) {
    Bmp b;
    b.bits = c.bits;
    b.width = c.width;
    b.height = c.height;
    b.palette = {0x000000, 0xFF0000};
    b.pixels = {0, 1};  // the picture's end at once: every pixel entry 0
    // The file holds only two bytes of pixel data, so a refusal here comes from the announced size
    // and not from the length of the data.
    b.size_image = 2;
    std::vector<uint8_t> v = b.Build();
    media_test::Put32(v, 14 + 16, c.bits == 8 ? 1 : 2);
    const auto dib = ReadDibBytes(v, HeaderTransform::kOff);
    EXPECT_EQ(dib.has_value(), c.read) << c.bits << " bits " << c.width << "x" << c.height;
    if (dib) {
      EXPECT_EQ(dib->Header().width, c.width);
    }
  }
}

}  // namespace
