#include <cstddef>
#include <cstdint>
#include <vector>

#include "readers/wave_file.h"

// Every WAV the game or the launcher opens, read to its end twice.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readers::WaveFile wave;
  if (!wave.Open(std::vector<uint8_t>(data, data + size))) return 0;
  std::vector<uint8_t> out(4096);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 4096 && wave.Read(out.data(), static_cast<uint32_t>(out.size())) > 0; ++i) {
    }
    if (!wave.Rewind()) break;
  }
  return 0;
}
