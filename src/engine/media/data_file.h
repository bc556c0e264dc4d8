#pragma once

// Data files (sprite-sheet descriptions, scripts): opened through the
// substitute mechanism and read as length-prefixed, transformed records.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// A read-only file held in memory with a read position.
class DataFile {
 public:
  explicit DataFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Copies up to n bytes and returns how many there were.
  size_t Read(void* out, size_t n);
  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return pos_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

// The file at path, or when it is missing its substitute (key: the base name,
// plus "apj" or "txt" for those extensions). Null when neither opens.
std::unique_ptr<DataFile> OpenDataFile(std::string_view path);

// Reads the next record into buffer (size bytes, terminator included) and
// returns buffer, or null at the end, for a record longer than 511 bytes and
// for one cut short. A record of length 0 or less is an empty string; a
// longer one than the buffer holds keeps its first size - 1 bytes.
char* ReadDataRecord(char* buffer, int size, DataFile* stream);

}  // namespace engine
