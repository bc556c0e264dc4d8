#pragma once

// The save image as the title's load reads it from a file's bytes: block A,
// then the blocks B (rival pairs) and C (names) that A announces. Held as
// a record of three blocks instead of addresses in A's reference fields,
// which cannot hold a pointer on 64 bits; the bytes stay as written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace readers {

namespace save_format {
inline constexpr size_t kBlockASize = 18896;
inline constexpr size_t kBlockBSize = 2160;
inline constexpr size_t kBlockCSize = 5140;
inline constexpr size_t kTagOffset = 0;
inline constexpr size_t kBlockBFlagOffset = 18824;
inline constexpr size_t kBlockBReferenceOffset = 18828;
inline constexpr size_t kBlockCFlagOffset = 18832;
inline constexpr size_t kBlockCReferenceOffset = 18836;
}  // namespace save_format

struct SaveImage {
  std::vector<uint8_t> a;  // kBlockASize bytes
  std::vector<uint8_t> b;  // empty when A announces none
  std::vector<uint8_t> c;  // empty when A announces none
  bool HasB() const { return !b.empty(); }
  bool HasC() const { return !c.empty(); }
};

// Block A's word at an offset (little-endian int).
int32_t SaveWord(std::span<const uint8_t> block, size_t offset);

// False, and out emptied, for bytes shorter than block A or shorter than
// a block that A announces.
bool ReadSaveImage(std::span<const uint8_t> bytes, SaveImage* out);

}  // namespace readers
