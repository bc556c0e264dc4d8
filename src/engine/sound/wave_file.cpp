#include "engine/sound/wave_file.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int WaveFile::Fail(const char* why) {
  error_ = why;
  Close();
  return 0;
}

bool WaveFile::ReadExact(void* destination, size_t n) {
  return n == 0 || std::fread(destination, 1, n, file_) == n;
}

bool WaveFile::FindChunk(const char id[4], Chunk* chunk, bool must_fit) {
  for (;;) {
    const long at = std::ftell(file_);
    if (at < 0 || static_cast<uint64_t>(at) + 8 > riff_end_) return false;
    uint8_t header[8];
    if (!ReadExact(header, 8)) return false;
    const uint32_t size = Le32(header + 4);
    const uint64_t body = static_cast<uint64_t>(at) + 8;
    const uint64_t end = body + size;
    if (std::memcmp(header, id, 4) == 0) {
      // A chunk that claims more bytes than the file holds is refused, so no
      // read ever runs past the end.
      if (must_fit && end > file_size_) return false;
      chunk->size = size;
      chunk->data_offset = body;
      return true;
    }
    // Chunks are padded to an even length.
    const uint64_t next = end + (size & 1);
    if (next > riff_end_ || std::fseek(file_, static_cast<long>(next), SEEK_SET) != 0) return false;
  }
}

int WaveFile::Open(const std::string& real_path) {
  Close();
  error_.clear();
  file_ = std::fopen(real_path.c_str(), "rb");
  if (file_ == nullptr) return Fail("cannot open the file");
  if (std::fseek(file_, 0, SEEK_END) != 0) return Fail("cannot read the file");
  const long size = std::ftell(file_);
  if (size < 0 || std::fseek(file_, 0, SEEK_SET) != 0) return Fail("cannot read the file");
  file_size_ = static_cast<uint64_t>(size);

  uint8_t head[12];
  if (!ReadExact(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    return Fail("not a RIFF/WAVE file");
  }
  riff_.size = Le32(head + 4);
  riff_.data_offset = 8;
  riff_end_ = std::min<uint64_t>(8 + static_cast<uint64_t>(riff_.size), file_size_);

  if (!FindChunk("fmt ", &fmt_, true)) return Fail("no \"fmt \" chunk");
  uint8_t f[16];
  if (fmt_.size < 16 || !ReadExact(f, 16)) return Fail("short \"fmt \" chunk");
  format_ = WaveFormat{};
  format_.FormatTag = Le16(f);
  format_.Channels = Le16(f + 2);
  format_.SamplesPerSec = Le32(f + 4);
  format_.AvgBytesPerSec = Le32(f + 8);
  format_.BlockAlign = Le16(f + 12);
  format_.BitsPerSample = Le16(f + 14);
  if (format_.FormatTag != kWaveFormatPcm) {
    uint8_t count[2];
    if (fmt_.size < 18 || !ReadExact(count, 2)) return Fail("short \"fmt \" chunk");
    const uint16_t extra = Le16(count);
    if (extra > fmt_.size - 18) return Fail("format extra bytes beyond the \"fmt \" chunk");
    format_.Extra.resize(extra);
    if (!ReadExact(format_.Extra.data(), extra)) return Fail("short \"fmt \" chunk");
  }
  // Without a byte rate the sound has no length.
  if (format_.AvgBytesPerSec == 0) return Fail("zero bytes per second");

  if (!Rewind()) return Fail("no \"data\" chunk, or one longer than the file");
  data_size_ = data_.size;
  // In 64 bits: a 32-bit product overflows for sounds over about 4 MB.
  duration_ = static_cast<uint32_t>(
      std::min<uint64_t>(static_cast<uint64_t>(data_size_) * 1000 / format_.AvgBytesPerSec, UINT32_MAX));

  if (data_size_ < kWholeDataLimit) {
    memory_.assign(data_size_, 0);
    if (!ReadExact(memory_.data(), data_size_)) return Fail("short \"data\" chunk");
    bytes_read_ = data_size_;
    memory_offset_ = 0;
    whole_ = true;
    // Everything is in memory; the file is not needed any more.
    std::fclose(file_);
    file_ = nullptr;
  }
  return 1;
}

int WaveFile::Rewind() {
  if (whole_) {
    memory_offset_ = 0;
    return 1;
  }
  if (file_ == nullptr) return 0;
  if (std::fseek(file_, static_cast<long>(riff_.data_offset + 4), SEEK_SET) != 0) return 0;
  if (!FindChunk("data", &data_, true)) return 0;
  bytes_read_ = 0;
  return 1;
}

uint32_t WaveFile::Read(uint8_t* destination, uint32_t n) {
  if (whole_) {
    const uint32_t count = std::min<uint32_t>(n, data_size_ - memory_offset_);
    std::memcpy(destination, memory_.data() + memory_offset_, count);
    memory_offset_ += count;
    return count;
  }
  if (file_ == nullptr) return 0;
  n = std::min(n, Remaining());
  const size_t got = std::fread(destination, 1, n, file_);
  bytes_read_ += static_cast<uint32_t>(got);
  return static_cast<uint32_t>(got);
}

void WaveFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  memory_.clear();
  memory_.shrink_to_fit();
  whole_ = false;
  memory_offset_ = 0;
}

}  // namespace engine
