#pragma once

// Record files (sprite-sheet descriptions, scripts): length-prefixed records
// whose text bytes are stored transformed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace readers {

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

// Reads the next record into buffer (size bytes, terminator included) and
// returns buffer, or null at the end, for a record longer than 511 bytes and
// for one cut short. A record of length 0 or less is an empty string; a
// longer one than the buffer holds keeps its first size - 1 bytes.
char* ReadDataRecord(char* buffer, int size, DataFile* stream);

}  // namespace readers
