#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/media/media_folders.h"
#include "engine/picture/sprite_sheet.h"
#include "fuzz_support.h"
#include "platform/headless/headless_system.h"

// A sprite-sheet description as the game finds it in its media folders.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A sheet naming a missing picture asks the game to close; the headless
  // backend takes that request and the message boxes.
  static bool installed = (platform::Install(std::make_unique<platform::HeadlessSystem>()), true);
  (void)installed;
  engine::Media().ProgramFolder = FuzzFolder();
  const std::string path = WriteInput("sheet.apj", data, size);
  auto sheet = std::make_unique<engine::SpriteSheet>();
  engine::LoadSpriteSheet(path, sheet.get());
  engine::FreeSpriteSheet(sheet.get());
  return 0;
}
