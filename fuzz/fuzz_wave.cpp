#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sound/wave_file.h"
#include "fuzz_support.h"

// Every WAV the game opens, read to its end twice.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteInput("sound.wav", data, size);
  engine::WaveFile wave;
  if (!wave.Open(path)) return 0;
  std::vector<uint8_t> out(4096);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 4096 && wave.Read(out.data(), static_cast<uint32_t>(out.size())) > 0; ++i) {
    }
    if (!wave.Rewind()) break;
  }
  return 0;
}
