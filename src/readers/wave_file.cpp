/*
 * Parses a RIFF image held in memory and hands out the bytes of its "data" chunk. Open takes the
 * bytes over, checks the header and the format, then has Rewind find the data, so opening and
 * restarting share one search. Read works with one of two cursors: memory_offset_ for sounds below
 * kWholeDataLimit, bytes_read_ for longer ones. A failure inside Open goes through Fail, which
 * drops the file, so later calls to Read and Rewind return 0.
 */
#include "readers/wave_file.h"

#include <algorithm>
#include <cstring>

#include "readers/byte_reader.h"

namespace readers {

int WaveFile::Fail(const char* why) {
  error_ = why;
  Close();
  return 0;
}

// Each step reads an 8-byte header and jumps past its body. A chunk at 12 with size 17 has its
// body at 20 and its end at 37, so the next header is sought at 38.
bool WaveFile::FindChunk(const char id[4], size_t* at, Chunk* chunk) const {
  ByteReader in(file_);
  for (;;) {
    if (static_cast<uint64_t>(*at) + 8 > riff_end_ || !in.Seek(*at)) return false;
    uint8_t name[4];
    uint32_t size = 0;
    if (!in.ReadBytes(name, 4) || !in.ReadU32(&size)) return false;
    const uint64_t body = in.Position();
    const uint64_t end = body + size;
    if (std::memcmp(name, id, 4) == 0) {
      // A chunk that claims more bytes than the file holds is refused, so no
      // read ever runs past the end.
      if (end > file_.size()) return false;
      chunk->size = size;
      chunk->data_offset = body;
      *at = static_cast<size_t>(body);
      return true;
    }
    // Chunks are padded to an even length.
    const uint64_t next = end + (size & 1);
    if (next > riff_end_) return false;
    *at = static_cast<size_t>(next);
  }
}

int WaveFile::Open(std::vector<uint8_t> file) {
  Close();
  error_.clear();
  file_ = std::move(file);
  open_ = true;

  ByteReader in(file_);
  uint8_t head[12];
  if (!in.ReadBytes(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    return Fail("not a RIFF/WAVE file");
  }
  riff_.size = Le32(head + 4);
  riff_.data_offset = 8;
  // The header's size may claim more than was loaded, so the search limit is the smaller of the
  // two.
  riff_end_ = std::min<uint64_t>(8 + static_cast<uint64_t>(riff_.size), file_.size());

  size_t at = in.Position();
  if (!FindChunk("fmt ", &at, &fmt_)) return Fail("no \"fmt \" chunk");
  in.Seek(at);
  format_ = WaveFormat{};
  if (fmt_.size < 16 || !in.ReadU16(&format_.FormatTag) || !in.ReadU16(&format_.Channels) ||
      !in.ReadU32(&format_.SamplesPerSec) || !in.ReadU32(&format_.AvgBytesPerSec) ||
      !in.ReadU16(&format_.BlockAlign) || !in.ReadU16(&format_.BitsPerSample)) {
    return Fail("short \"fmt \" chunk");
  }
  if (format_.FormatTag != kWaveFormatPcm) {
    uint16_t extra = 0;
    if (fmt_.size < 18 || !in.ReadU16(&extra)) return Fail("short \"fmt \" chunk");
    // The test for 18 bytes comes first; without it this subtraction could wrap around and let any
    // count through.
    if (extra > fmt_.size - 18) return Fail("format extra bytes beyond the \"fmt \" chunk");
    format_.Extra.resize(extra);
    if (!in.ReadBytes(format_.Extra.data(), extra)) return Fail("short \"fmt \" chunk");
  }
  // Without a byte rate the sound has no length.
  if (format_.AvgBytesPerSec == 0) return Fail("zero bytes per second");

  // Rewind searches only while open_ is set and whole_ is not, so whole_ has to wait until the
  // data is found.
  if (!Rewind()) return Fail("no \"data\" chunk, or one longer than the file");
  data_size_ = data_.size;
  // In 64 bits: a 32-bit product overflows for sounds over about 4 MB.
  duration_ = static_cast<uint32_t>(
      std::min<uint64_t>(static_cast<uint64_t>(data_size_) * 1000 / format_.AvgBytesPerSec, UINT32_MAX));

  if (data_size_ < kWholeDataLimit) {
    // Remaining() is thus 0 for a whole sound from the start, while Read still delivers it through
    // memory_offset_.
    bytes_read_ = data_size_;
    memory_offset_ = 0;
    whole_ = true;
  }
  return 1;
}

int WaveFile::Rewind() {
  if (whole_) {
    memory_offset_ = 0;
    return 1;
  }
  if (!open_) return 0;
  // 8 + 4 = 12, the first chunk after "WAVE".
  size_t at = static_cast<size_t>(riff_.data_offset + 4);
  if (!FindChunk("data", &at, &data_)) return 0;
  bytes_read_ = 0;
  return 1;
}

uint32_t WaveFile::Read(uint8_t* destination, uint32_t n) {
  if (whole_) {
    const uint32_t count = std::min<uint32_t>(n, data_size_ - memory_offset_);
    // An empty sound may come with no buffer at all.
    if (count == 0) return 0;
    std::memcpy(destination, file_.data() + data_.data_offset + memory_offset_, count);
    memory_offset_ += count;
    return count;
  }
  if (!open_) return 0;
  n = std::min(n, Remaining());
  ByteReader in(file_, static_cast<size_t>(data_.data_offset + bytes_read_));
  const uint32_t got = static_cast<uint32_t>(std::min<size_t>(n, in.Remaining()));
  if (got == 0) return 0;
  in.ReadBytes(destination, got);
  bytes_read_ += got;
  return got;
}

void WaveFile::Close() {
  file_.clear();
  file_.shrink_to_fit();
  open_ = false;
  whole_ = false;
  memory_offset_ = 0;
}

}  // namespace readers
