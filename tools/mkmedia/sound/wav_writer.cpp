/*
 * Encodes a WavSpec as an uncompressed PCM WAV in memory, then writes it to disk in one go.
 * EncodeWav pulls samples frame by frame in rising order, with the channels interleaved, and
 * clamps them to -1..1.
 */
#include "sound/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace mkmedia {

namespace {

// Low byte first, as RIFF requires on any host.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const WavSpec& wav) {
  const uint32_t block = static_cast<uint32_t>(wav.channels * wav.bits / 8);
  const uint32_t data_size = static_cast<uint32_t>(wav.frames) * block;
  std::vector<uint8_t> out;
  out.reserve(44 + data_size + 1);
  PutTag(out, "RIFF");
  // Counts all that follows this field: the WAVE tag, the 24-byte fmt chunk, the data header, the
  // data and its pad byte. For 441 data bytes it is 478.
  Put32(out, 4 + 24 + 8 + data_size + (data_size & 1));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(wav.channels));
  Put32(out, static_cast<uint32_t>(wav.rate));
  Put32(out, static_cast<uint32_t>(wav.rate) * block);
  Put16(out, block);
  Put16(out, static_cast<uint32_t>(wav.bits));
  PutTag(out, "data");
  Put32(out, data_size);
  for (int64_t n = 0; n < wav.frames; ++n) {
    for (int c = 0; c < wav.channels; ++c) {
      const double s = std::clamp(wav.sample ? wav.sample(n, c) : 0.0, -1.0, 1.0);
      if (wav.bits == 8) {
        // 8-bit WAV samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255; 16-bit
        // ones are signed.
        out.push_back(static_cast<uint8_t>(std::lround(128.0 + s * 127.0)));
      } else {
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))));
      }
    }
  }
  if (data_size & 1) out.push_back(0);  // chunks are padded to an even size
  return out;
}

bool WriteWav(const std::filesystem::path& path, const WavSpec& wav) {
  std::error_code ec;
  // The error is not checked here: if the folder is missing, the open fails and the stream test
  // below reports it.
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::vector<uint8_t> bytes = EncodeWav(wav);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    std::fprintf(stderr, "mkmedia: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace mkmedia
