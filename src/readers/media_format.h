#pragma once

// Byte-level constants of the game's media files. The game's readers and the
// media generator both use these, so what one writes the other reads.

#include <cstdint>
#include <cstdio>
#include <string>

namespace readers::media_format {

// Substitute pictures store their info header with every byte XOR-ed with
// this value, so that its size field reads neither 40 nor 12.
inline constexpr uint8_t kPictureHeaderXor = 0x5A;

// Record files store each text byte plus this value (modulo 256); the reader
// subtracts it.
inline constexpr uint8_t kRecordByteOffset = 0x2B;

// Longest valid record; a length above it ends the file for the reader.
inline constexpr int kRecordMaxLength = 511;

// Sizes of the two picture header forms and of the optional file header.
inline constexpr int kFileHeaderSize = 14;
inline constexpr int kInfoHeaderSize = 40;
inline constexpr int kCoreHeaderSize = 12;
inline constexpr uint16_t kBitmapMagic = 0x4D42;  // "BM"

// A substitute file is named by its four-digit table number plus this
// extension, in the folder of the file it stands for.
inline constexpr const char* kSubstituteExtension = ".vhw";

inline std::string SubstituteFileName(const char* number) { return std::string(number) + kSubstituteExtension; }

inline std::string SubstituteFileName(int number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", number);
  return SubstituteFileName(buf);
}

}  // namespace readers::media_format
