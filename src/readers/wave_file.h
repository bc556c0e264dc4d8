#pragma once

// RIFF/WAVE sounds held in memory: their format, and their "data" chunk
// handed out whole or piece by piece.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace readers {

// The format block of a WAV file: the 16 bytes every format has and, for
// formats other than PCM, the extra bytes that follow their count.
struct WaveFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
  std::vector<uint8_t> Extra;
};

inline constexpr uint16_t kWaveFormatPcm = 1;
// Data below this size is played from one buffer; longer sounds stream.
inline constexpr uint32_t kWholeDataLimit = 0x20000;

class WaveFile {
 public:
  WaveFile() = default;
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // 1 on success. On failure the sound is closed and Error() says why.
  int Open(std::vector<uint8_t> file);
  // Back to the first byte of the data; 0 when the data cannot be found again.
  int Rewind();
  // Up to n bytes of data from where the last read stopped; the count delivered.
  uint32_t Read(uint8_t* destination, uint32_t n);
  uint32_t Remaining() const { return data_size_ - bytes_read_; }
  uint8_t SilenceByte() const { return format_.BitsPerSample == 8 ? 0x80 : 0; }
  void Close();

  const WaveFormat& Format() const { return format_; }
  uint32_t DataSize() const { return data_size_; }
  // Milliseconds of sound: data size * 1000 / average bytes per second.
  uint32_t Duration() const { return duration_; }
  uint32_t AvgBytesPerSec() const { return format_.AvgBytesPerSec; }
  // Whether the data is below kWholeDataLimit and counts as read at opening.
  bool Whole() const { return whole_; }
  const std::string& Error() const { return error_; }

 protected:
  // Closes the sound and keeps why; returns 0.
  int Fail(const char* why);

 private:
  struct Chunk {
    uint32_t size = 0;
    uint64_t data_offset = 0;  // first byte after the chunk's header
  };

  // Searches the RIFF chunk from position *at on; leaves *at after the
  // found chunk's header.
  bool FindChunk(const char id[4], size_t* at, Chunk* chunk) const;

  std::vector<uint8_t> file_;
  bool open_ = false;
  Chunk riff_, fmt_, data_;
  uint64_t riff_end_ = 0;
  WaveFormat format_;
  uint32_t duration_ = 0;
  uint32_t data_size_ = 0;
  uint32_t bytes_read_ = 0;
  bool whole_ = false;
  uint32_t memory_offset_ = 0;
  std::string error_;
};

}  // namespace readers
