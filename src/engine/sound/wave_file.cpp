#include "engine/sound/wave_file.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace engine {
namespace {

// Far above any sound of the game; bounds what a damaged file costs.
constexpr size_t kMaxSoundFile = 256u << 20;

}  // namespace

int WaveFile::Open(const std::string& real_path) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(real_path, &bytes, kMaxSoundFile))
    return Fail(platform::IsFile(real_path) ? "cannot read the file" : "cannot open the file");
  return Open(std::move(bytes));
}

}  // namespace engine
