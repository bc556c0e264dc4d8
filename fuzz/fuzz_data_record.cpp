#include <cstddef>
#include <cstdint>
#include <vector>

#include "readers/data_record.h"

// Scrambled record files: every .apj sheet and script is read through these.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int buffer_size : {1, 16, 512, 2048}) {
    readers::DataFile file(std::vector<uint8_t>(data, data + size));
    std::vector<char> buffer(static_cast<size_t>(buffer_size));
    for (int i = 0; i < 10000 && readers::ReadDataRecord(buffer.data(), buffer_size, &file); ++i) {
    }
  }
  return 0;
}
