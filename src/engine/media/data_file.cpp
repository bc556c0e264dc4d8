/*
 * Reads a whole data file into memory and hands its bytes to the record reader, trying the
 * substitute path when the requested file gives nothing.
 */
#include "engine/media/data_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/media/media_folders.h"
#include "engine/media/substitute.h"
#include "platform/files.h"

namespace engine {
namespace {

// Record files of the game are small; this bounds what a damaged one costs.
constexpr size_t kMaxDataFile = 16u << 20;

std::unique_ptr<readers::DataFile> OpenReal(std::string_view path) {
  auto real = ResolveMediaPath(path);
  if (!real || !platform::IsFile(*real)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(*real, &bytes, kMaxDataFile)) {
    std::fprintf(stderr, "cannot read %s\n", real->c_str());
    return nullptr;
  }
  return std::make_unique<readers::DataFile>(std::move(bytes));
}

}  // namespace

std::unique_ptr<readers::DataFile> OpenDataFile(std::string_view path) {
  // OpenReal returns null for an unreadable file as well as a missing one, so both lead to the
  // substitute, which gets no substitute of its own.
  if (auto f = OpenReal(path)) return f;
  auto sub = SubstitutePath(path, DataFileSubstituteKey(path));
  if (!sub) return nullptr;
  return OpenReal(*sub);
}

}  // namespace engine
