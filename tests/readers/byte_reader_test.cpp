/*
 * Checks a bounds-checked cursor over borrowed bytes: little-endian integers, copied runs, spans,
 * seeks and skips. The tests share one constant nine-byte array or use an empty span, and no
 * reader's position carries from one test to the next. The rule behind them is all or nothing: a
 * call that fits succeeds, and one that does not returns false and leaves position and output as
 * they were.
 */
#include "readers/byte_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using readers::ByteReader;

// Nine bytes, so valid positions run from 0 to 9; the four from index 5 read as -2 in a signed
// word.
const std::vector<uint8_t> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0xFE, 0xFF, 0xFF, 0xFF};

TEST(ByteReader, ValuesAreLittleEndian) {
  ByteReader in(kBytes);
  uint8_t b = 0;
  uint16_t w = 0;
  uint32_t d = 0;
  int32_t i = 0;
  ASSERT_TRUE(in.ReadU8(&b));
  EXPECT_EQ(b, 0x01);
  ASSERT_TRUE(in.ReadU16(&w));
  EXPECT_EQ(w, 0x0302);
  // Three bytes are already taken, so this word starts at the odd index 3: 04 05 FE FF gives
  // 0xFFFE0504.
  ASSERT_TRUE(in.ReadU32(&d));
  EXPECT_EQ(d, 0xFFFE0504u);
  ASSERT_TRUE(in.Seek(5));
  ASSERT_TRUE(in.ReadI32(&i));
  EXPECT_EQ(i, -2);  // FE FF FF FF
  EXPECT_EQ(in.Position(), kBytes.size());
  EXPECT_EQ(in.Remaining(), 0u);
}

// Every read that would run past the end fails, leaves the position where it
// was and writes nothing; the read that ends exactly at the end succeeds.
TEST(ByteReader, ReadPastTheEndFailsAndTakesNothing) {
  struct Case {
    const char* what;
    size_t start;  // position before the read
    size_t fits;   // bytes the read takes when it fits
  };
  // In each row start + fits is 10, one more than the bytes hold, so the read fails from start and
  // just fits from start - 1: u32 from 6 fails, from 5 it ends at 9.
  const Case cases[] = {{"u8", 9, 1}, {"u16", 8, 2}, {"u32", 6, 4}, {"i32", 6, 4}, {"bytes", 4, 6}, {"span", 1, 9}};
  for (const Case& c : cases) {
    for (size_t start : {c.start, c.start - 1}) {
      ByteReader in(kBytes, start);
      // Aligned because the buffer is also written through uint16_t and uint32_t pointers; the
      // 0xAA fill reveals any byte a failed read touches.
      alignas(8) std::array<uint8_t, 16> out;
      out.fill(0xAA);
      std::span<const uint8_t> span;
      bool ok = false;
      if (std::string_view(c.what) == "u8") ok = in.ReadU8(out.data());
      if (std::string_view(c.what) == "u16") ok = in.ReadU16(reinterpret_cast<uint16_t*>(out.data()));
      if (std::string_view(c.what) == "u32") ok = in.ReadU32(reinterpret_cast<uint32_t*>(out.data()));
      if (std::string_view(c.what) == "i32") ok = in.ReadI32(reinterpret_cast<int32_t*>(out.data()));
      if (std::string_view(c.what) == "bytes") ok = in.ReadBytes(out.data(), c.fits);
      if (std::string_view(c.what) == "span") ok = in.ReadSpan(c.fits, &span);
      const bool fits = start + c.fits <= kBytes.size();
      EXPECT_EQ(ok, fits) << c.what << " from " << start;
      if (fits) {
        EXPECT_EQ(in.Position(), start + c.fits) << c.what;
        continue;
      }
      EXPECT_EQ(in.Position(), start) << c.what;
      EXPECT_TRUE(span.empty()) << c.what;
      for (uint8_t v : out) EXPECT_EQ(v, 0xAA) << c.what << ": a failed read wrote";
    }
  }
}

TEST(ByteReader, LengthsNearTheLimitsDoNotWrap) {
  ByteReader in(kBytes, 3);
  std::span<const uint8_t> span;
  EXPECT_FALSE(in.ReadSpan(SIZE_MAX, &span));
  // From position 3 this sum wraps to exactly 0, so a test of position + length against the size
  // would let it through.
  EXPECT_FALSE(in.ReadSpan(SIZE_MAX - 2, &span));
  EXPECT_FALSE(in.Skip(SIZE_MAX));
  EXPECT_FALSE(in.Has(SIZE_MAX));
  EXPECT_EQ(in.Position(), 3u);
  EXPECT_TRUE(span.empty());
}

TEST(ByteReader, SeekAndSkipStayInside) {
  ByteReader in(kBytes, 2);
  EXPECT_TRUE(in.Seek(kBytes.size()));  // the end itself is a place
  EXPECT_FALSE(in.Seek(kBytes.size() + 1));
  EXPECT_EQ(in.Position(), kBytes.size());
  ASSERT_TRUE(in.Seek(7));
  EXPECT_FALSE(in.Skip(3));
  EXPECT_EQ(in.Position(), 7u);
  EXPECT_TRUE(in.Skip(2));
  EXPECT_EQ(in.Remaining(), 0u);
  // A start beyond the bytes is the end.
  EXPECT_EQ(ByteReader(kBytes, 100).Position(), kBytes.size());
}

TEST(ByteReader, SpanIsTheBytesInPlace) {
  ByteReader in(kBytes, 2);
  std::span<const uint8_t> span;
  ASSERT_TRUE(in.ReadSpan(3, &span));
  // Equal addresses prove that nothing is copied, so a span is usable only as long as the bytes it
  // points into.
  EXPECT_EQ(span.data(), kBytes.data() + 2);
  EXPECT_EQ(span.size(), 3u);
  ASSERT_TRUE(in.ReadSpan(0, &span));
  EXPECT_EQ(span.size(), 0u);
  EXPECT_EQ(in.Position(), 5u);
}

TEST(ByteReader, EmptyInputReadsNothing) {
  ByteReader in(std::span<const uint8_t>{});
  uint8_t b = 7;
  EXPECT_FALSE(in.ReadU8(&b));
  EXPECT_EQ(b, 7);
  // A read of no bytes fits even where there are none.
  EXPECT_TRUE(in.ReadBytes(&b, 0));
  EXPECT_EQ(in.Position(), 0u);
}

}  // namespace
