#include "readers/save_image.h"

#include "readers/byte_reader.h"

namespace readers {

int32_t SaveWord(std::span<const uint8_t> block, size_t offset) {
  ByteReader in(block, offset);
  int32_t v = 0;
  if (in.Position() != offset || !in.ReadI32(&v)) return 0;
  return v;
}

bool ReadSaveImage(std::span<const uint8_t> bytes, SaveImage* out) {
  using namespace save_format;
  *out = SaveImage{};
  ByteReader in(bytes);
  auto take = [&](size_t n, std::vector<uint8_t>* block) {
    if (!in.Has(n)) return false;
    block->resize(n);
    in.ReadBytes(block->data(), n);
    return true;
  };
  SaveImage image;
  if (!take(kBlockASize, &image.a)) return false;
  // A block that A announces but the file cuts short fails the whole load:
  // half a rival table or name list must never reach the map.
  if (SaveWord(image.a, kBlockBFlagOffset) == 1 && !take(kBlockBSize, &image.b)) return false;
  if (SaveWord(image.a, kBlockCFlagOffset) == 1 && !take(kBlockCSize, &image.c)) return false;
  *out = std::move(image);
  return true;
}

}  // namespace readers
