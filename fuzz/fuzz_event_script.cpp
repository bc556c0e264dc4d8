#include <cstddef>
#include <cstdint>
#include <vector>

#include "readers/event_script.h"

// Both story script formats: the event scripts and the dialogue sections.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static readers::EventLineTable table;
  {
    readers::DataFile file(std::vector<uint8_t>(data, data + size));
    readers::ReadTextScript(&file, &table);
  }
  for (int section : {0, 1, 157, 179}) {
    readers::DataFile file(std::vector<uint8_t>(data, data + size));
    readers::ReadBattleEventScript(&file, section, &table);
  }
  return 0;
}
