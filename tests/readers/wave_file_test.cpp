#include "readers/wave_file.h"

#include <gtest/gtest.h>

#include "../engine/sound/wav_builder.h"

namespace {

using wav::Bytes;

// Long data is handed out piece by piece from the bytes, and again from the
// start after a rewind.
TEST(WaveBytes, LongDataComesInPieces) {
  const wav::Format f;
  const Bytes data = wav::Pattern(readers::kWholeDataLimit + 1001);
  readers::WaveFile w;
  ASSERT_EQ(w.Open(wav::Pcm(f, data)), 1) << w.Error();
  EXPECT_FALSE(w.Whole());
  Bytes out;
  uint8_t piece[4096];
  for (uint32_t n; (n = w.Read(piece, sizeof piece)) > 0;) out.insert(out.end(), piece, piece + n);
  EXPECT_EQ(out, data);
  EXPECT_EQ(w.Remaining(), 0u);
  ASSERT_EQ(w.Rewind(), 1);
  EXPECT_EQ(w.Remaining(), data.size());
  ASSERT_EQ(w.Read(piece, 10), 10u);
  EXPECT_TRUE(std::equal(piece, piece + 10, data.begin()));
}

// A sound opened over damaged bytes keeps nothing of the one before it.
TEST(WaveBytes, DamagedBytesCloseTheSoundBefore) {
  const wav::Format f;
  for (uint32_t size : {4000u, readers::kWholeDataLimit + 10}) {
    readers::WaveFile w;
    ASSERT_EQ(w.Open(wav::Pcm(f, wav::Pattern(size))), 1) << w.Error();
    Bytes damaged = wav::Pcm(f, wav::Pattern(16));
    damaged.resize(damaged.size() - 1);  // the data chunk runs past the end
    EXPECT_EQ(w.Open(damaged), 0);
    EXPECT_FALSE(w.Error().empty());
    uint8_t piece[16];
    EXPECT_EQ(w.Read(piece, sizeof piece), 0u) << size;
    EXPECT_EQ(w.Rewind(), 0) << size;
  }
}

// An empty data chunk is a sound of no length: every read gives nothing,
// also into no buffer at all (an empty sound's buffer has no storage).
TEST(WaveBytes, AnEmptyDataChunkReadsAsNothing) {
  readers::WaveFile w;
  ASSERT_EQ(w.Open(wav::Pcm(wav::Format{}, {})), 1) << w.Error();
  EXPECT_EQ(w.DataSize(), 0u);
  EXPECT_EQ(w.Read(nullptr, 0), 0u);
  EXPECT_EQ(w.Read(nullptr, 64), 0u);
  uint8_t piece[16];
  EXPECT_EQ(w.Read(piece, sizeof piece), 0u);
  ASSERT_EQ(w.Rewind(), 1);
  EXPECT_EQ(w.Read(nullptr, 64), 0u);
}

}  // namespace
