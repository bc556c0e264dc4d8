// PNG snapshots read back exactly, every row filter is undone, and hostile
// files are refused with a reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/image_file.h"
#include "platform/surface.h"

namespace {

// PNG stores numbers with the highest byte first: 12 becomes 0, 0, 0, 12.
void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

// A PNG built chunk by chunk, so that a test can bend one field.
struct Png {
  uint32_t width = 12, height = 10;
  uint8_t depth = 8, colour = 6, interlace = 0;
  // Top-down RGBA (colour 6) or RGB (colour 2) pixels.
  std::vector<uint8_t> pixels;
  // The filter of each row; rows beyond the list use filter 0.
  std::vector<uint8_t> filters;
  // A negative value means the true size of the data. Zero is a value to declare, which the "no
  // width" case needs.
  long header_width = -1;  // the size the header declares, when not the data's
  long header_height = -1;
  bool bad_crc = false;
  size_t cut = 0;  // bytes dropped from the end

  // Any colour type but 2 counts as four channels, so the palette case still has RGBA rows and
  // differs from a valid file in its header alone.
  int Channels() const { return colour == 2 ? 3 : 4; }

  // Gives the bytes that go into the compressor: for each row its filter number, then each byte
  // less its prediction. An unknown filter such as 5 predicts 0, so its row is stored like filter
  // 0 and only the number itself is wrong.
  std::vector<uint8_t> Filtered() const {
    const size_t stride = static_cast<size_t>(width) * Channels(), bpp = Channels();
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t f = y < filters.size() ? filters[y] : 0;
      out.push_back(f);
      for (size_t i = 0; i < stride; ++i) {
        auto at = [&](uint32_t row, size_t col) { return static_cast<int>(pixels[row * stride + col]); };
        // a is the same channel one pixel to the left, b the byte above, and c the one above a.
        // Neighbours outside the picture count as 0.
        const int a = i >= bpp ? at(y, i - bpp) : 0, b = y ? at(y - 1, i) : 0,
                  c = y && i >= bpp ? at(y - 1, i - bpp) : 0;
        // Paeth takes the neighbour nearest to a + b - c, and a tie goes to a, then b, then c.
        // With a = 0, b = 150, c = 100, p is 50; a and c are both 50 away, so a is taken.
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        // The average is taken in int: 200 and 100 give 150, while a sum kept in a byte would wrap
        // to 44 and give 22.
        const int pred = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? paeth : 0;
        // The difference wraps modulo 256. A byte of 10 predicted as 50 is stored as 216, and the
        // reader's 216 + 50 wraps back to 10.
        out.push_back(static_cast<uint8_t>(at(y, i) - pred));
      }
    }
    return out;
  }

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the data alone, while the CRC covers the type and the data. That is why
    // both are joined in body first.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
      Put32BE(out, static_cast<uint32_t>(data.size()));
      std::vector<uint8_t> body(type, type + 4);
      body.insert(body.end(), data.begin(), data.end());
      out.insert(out.end(), body.begin(), body.end());
      // Flipping the lowest bit is sure to make the CRC wrong; with bad_crc this happens in each
      // chunk, the header included.
      Put32BE(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))) ^ (bad_crc ? 1 : 0));
    };
    std::vector<uint8_t> ihdr;
    Put32BE(ihdr, header_width >= 0 ? static_cast<uint32_t>(header_width) : width);
    Put32BE(ihdr, header_height >= 0 ? static_cast<uint32_t>(header_height) : height);
    ihdr.insert(ihdr.end(), {depth, colour, 0, 0, interlace});
    chunk("IHDR", ihdr);
    const std::vector<uint8_t> raw = Filtered();
    // zlen goes in as the room available and comes back as the size used, so the buffer is trimmed
    // to it afterwards.
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zlen);
    compress(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(zlen);
    // Two data chunks: readers must join them.
    const size_t half = z.size() / 2;
    chunk("IDAT", std::vector<uint8_t>(z.begin(), z.begin() + static_cast<long>(half)));
    // A chunk of another type stands between the two halves. The reader must step over it and go
    // on with the same zlib stream.
    chunk("tEXt", {'a', 0, 'b'});
    chunk("IDAT", std::vector<uint8_t>(z.begin() + static_cast<long>(half), z.end()));
    chunk("IEND", {});
    // The end chunk is 12 bytes: length, type and CRC of 4 each. A cut of 6 stops inside it, 12
    // removes it whole, and 40 also takes 28 bytes from the data chunk before it.
    out.resize(out.size() - cut);
    return out;
  }
};

// Pixels whose neighbours differ, some by a lot and some not at all, so
// that every filter predicts wrong unless it is undone right (Paeth's ties
// included).
std::vector<uint8_t> Pattern(uint32_t w, uint32_t h, int channels) {
  std::vector<uint8_t> v;
  uint32_t seed = 12345;
  for (uint32_t i = 0; i < w * h * channels; ++i) {
    // The fixed seed gives the same pixels in each run, and unsigned overflow simply wraps. The
    // upper bits are used because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245 + 12345;
    const uint32_t r = seed >> 16;
    // Rows 0, 3, 6 and so on are noise. The others use only the six values 0, 50 to 250, so equal
    // neighbours and ties turn up often.
    v.push_back(static_cast<uint8_t>((i / (w * channels)) % 3 ? r % 6 * 50 : r));
  }
  return v;
}

std::vector<uint8_t> RgbOf(const std::vector<uint8_t>& pixels, int channels) {
  std::vector<uint8_t> rgb;
  // The reader returns three bytes a pixel, so alpha is dropped from the expected bytes.
  for (size_t i = 0; i < pixels.size(); i += channels) rgb.insert(rgb.end(), &pixels[i], &pixels[i] + 3);
  return rgb;
}

class PngReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = platform::MakeTempFolder("varnholt-png-");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override { platform::RemoveTree(folder_); }
  // Each call overwrites the same image.png, so a path it returned shows the latest bytes only.
  std::string Write(const std::vector<uint8_t>& bytes) {
    const std::string path = folder_ + "image.png";
    EXPECT_TRUE(platform::WriteWholeFile(path, bytes));
    return path;
  }
  // False, with a reason, when the file is refused.
  bool Read(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    std::string why;
    const bool ok = platform::ReadPngImage(path, &w, &h, &rgb, &why);
    EXPECT_TRUE(ok || !why.empty()) << path;
    return ok;
  }
  std::string folder_;
};

TEST_F(PngReadTest, SnapshotsReadBackExactly) {
  auto s = platform::Surface::Create(7, 4);
  std::vector<uint8_t> expected;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      // The 28 pixels all differ and use the high bits too: the last is 27 * 2731 + 17 = 73754,
      // which wraps to 8218.
      const uint32_t pixel = static_cast<uint32_t>((y * 7 + x) * 2731 + 17) & 0xFFFF;
      s->SetPixel(x, y, pixel);
      const platform::ColorRef c = platform::ColorFromPixel(s->Format(), pixel);
      expected.insert(expected.end(), {static_cast<uint8_t>(platform::RedOf(c)),
                                       static_cast<uint8_t>(platform::GreenOf(c)),
                                       static_cast<uint8_t>(platform::BlueOf(c))});
    }
  const std::string path = folder_ + "written.png";
  ASSERT_TRUE(platform::SaveSurfaceImage(*s, path));
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  std::string why;
  ASSERT_TRUE(platform::ReadPngImage(path, &w, &h, &rgb, &why)) << why;
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(rgb, expected);
}

TEST_F(PngReadTest, EveryRowFilterIsUndone) {
  // The two types differ in pixel size, 3 and 4 bytes, and so in how far back the left neighbour
  // lies.
  for (uint8_t colour : {2, 6}) {
    Png png;
    png.colour = colour;
    png.pixels = Pattern(png.width, png.height, png.Channels());
    // One entry for each of the ten rows, so that all five filters occur and Paeth also follows a
    // Paeth row.
    png.filters = {0, 1, 2, 3, 4, 4, 3, 2, 1, 4};
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    std::string why;
    ASSERT_TRUE(platform::ReadPngImage(Write(png.Build()), &w, &h, &rgb, &why)) << why;
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(rgb, RgbOf(png.pixels, png.Channels())) << "colour type " << int{colour};
  }
}

TEST_F(PngReadTest, HostileFilesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    void (*bend)(Png&);
  };
  // Each case bends one thing in a file that is otherwise valid. A row is 12 * 4 + 1 = 49 bytes,
  // 490 in all. A declared width of 13 asks for 530, which is too many; a height of 9 asks for
  // 441, and the bytes left over are refused as well.
  const Case cases[] = {
      {"sixteen bits", [](Png& p) { p.depth = 16; }},
      {"palette", [](Png& p) { p.colour = 3; }},
      {"interlaced", [](Png& p) { p.interlace = 1; }},
      {"no width", [](Png& p) { p.header_width = 0; }},
      {"huge", [](Png& p) { p.header_width = 100000; }},
      {"wider than its data", [](Png& p) { p.header_width = 13; }},
      {"shorter than its data", [](Png& p) { p.header_height = 9; }},
      {"unknown filter", [](Png& p) { p.filters = {0, 5}; }},
      {"wrong CRC", [](Png& p) { p.bad_crc = true; }},
      {"cut in the end chunk", [](Png& p) { p.cut = 6; }},
      {"no end chunk", [](Png& p) { p.cut = 12; }},
      {"cut in the data", [](Png& p) { p.cut = 40; }},
  };
  for (const Case& c : cases) {
    Png png;
    png.pixels = Pattern(png.width, png.height, png.Channels());
    c.bend(png);
    EXPECT_FALSE(Read(Write(png.Build()))) << c.name;
  }
  EXPECT_FALSE(Read(folder_ + "missing.png"));
  EXPECT_FALSE(Read(Write({'G', 'I', 'F', '8'})));
}

}  // namespace
