#include "engine/media/data_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/media/media_folders.h"
#include "engine/media/media_format.h"
#include "engine/media/substitute.h"
#include "platform/files.h"

namespace engine {
namespace {

// Record files of the game are small; this bounds what a damaged one costs.
constexpr size_t kMaxDataFile = 16u << 20;

std::unique_ptr<DataFile> OpenReal(std::string_view path) {
  auto real = ResolveMediaPath(path);
  if (!real || !platform::IsFile(*real)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(*real, &bytes, kMaxDataFile)) {
    std::fprintf(stderr, "cannot read %s\n", real->c_str());
    return nullptr;
  }
  return std::make_unique<DataFile>(std::move(bytes));
}

}  // namespace

size_t DataFile::Read(void* out, size_t n) {
  size_t take = std::min(n, bytes_.size() - pos_);
  if (take) std::memcpy(out, bytes_.data() + pos_, take);
  pos_ += take;
  return take;
}

std::unique_ptr<DataFile> OpenDataFile(std::string_view path) {
  if (auto f = OpenReal(path)) return f;
  auto sub = SubstitutePath(path, DataFileSubstituteKey(path));
  if (!sub) return nullptr;
  return OpenReal(*sub);
}

char* ReadDataRecord(char* buffer, int size, DataFile* stream) {
  if (!buffer || size <= 0 || !stream) return nullptr;
  uint8_t len_bytes[4];
  if (stream->Read(len_bytes, 4) != 4) return nullptr;
  const int32_t len =
      static_cast<int32_t>(static_cast<uint32_t>(len_bytes[0]) | (static_cast<uint32_t>(len_bytes[1]) << 8) |
                           (static_cast<uint32_t>(len_bytes[2]) << 16) | (static_cast<uint32_t>(len_bytes[3]) << 24));
  if (len <= 0) {
    buffer[0] = '\0';
    return buffer;
  }
  if (len > media_format::kRecordMaxLength) return nullptr;
  uint8_t record[media_format::kRecordMaxLength + 1];
  if (stream->Read(record, static_cast<size_t>(len)) != static_cast<size_t>(len)) return nullptr;
  const int keep = len < size ? len : size - 1;
  for (int i = 0; i < keep; ++i)
    buffer[i] = static_cast<char>(static_cast<uint8_t>(record[i] - media_format::kRecordByteOffset));
  buffer[keep] = '\0';
  return buffer;
}

}  // namespace engine
