#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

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
// Data below this size is read whole into memory; longer sounds stream.
inline constexpr uint32_t kWholeDataLimit = 0x20000;

// Reads a RIFF/WAVE file: its format, and its "data" chunk either whole or
// piece by piece from the file.
class WaveFile {
 public:
  WaveFile() = default;
  ~WaveFile() { Close(); }
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // 1 on success. On failure the file is closed and Error() says why.
  int Open(const std::string& real_path);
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
  bool Whole() const { return whole_; }
  const std::string& Error() const { return error_; }

 private:
  struct Chunk {
    uint32_t size = 0;
    uint64_t data_offset = 0;  // first byte after the chunk's header
  };

  int Fail(const char* why);
  // Searches the RIFF chunk from the file's current position.
  bool FindChunk(const char id[4], Chunk* chunk, bool must_fit);
  bool ReadExact(void* destination, size_t n);

  std::FILE* file_ = nullptr;
  uint64_t file_size_ = 0;
  Chunk riff_, fmt_, data_;
  uint64_t riff_end_ = 0;
  WaveFormat format_;
  uint32_t duration_ = 0;
  uint32_t data_size_ = 0;
  uint32_t bytes_read_ = 0;
  bool whole_ = false;
  std::vector<uint8_t> memory_;
  uint32_t memory_offset_ = 0;
  std::string error_;
};

}  // namespace engine
