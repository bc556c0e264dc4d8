#pragma once

// WAV files of the media folders, read whole and handed to the WAV reader.

#include <string>

#include "readers/wave_file.h"

namespace engine {

using readers::kWaveFormatPcm;
using readers::kWholeDataLimit;
using readers::WaveFormat;

class WaveFile : public readers::WaveFile {
 public:
  using readers::WaveFile::Open;
  // 1 on success. On failure Error() says why.
  int Open(const std::string& real_path);
};

}  // namespace engine
