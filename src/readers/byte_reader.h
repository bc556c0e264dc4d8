#pragma once

// A bounded little-endian reader over bytes in memory. Every read either
// takes all it asks for or takes nothing and fails, so a declared length or
// offset beyond the bytes at hand can never read past their end.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace readers {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes, size_t position = 0)
      : bytes_(bytes), position_(position <= bytes.size() ? position : bytes.size()) {}

  size_t Position() const { return position_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - position_; }
  bool Has(size_t n) const { return n <= Remaining(); }

  // False, position unchanged, for a position beyond the end.
  bool Seek(size_t position) {
    if (position > bytes_.size()) return false;
    position_ = position;
    return true;
  }
  bool Skip(size_t n) {
    if (!Has(n)) return false;
    position_ += n;
    return true;
  }

  bool ReadU8(uint8_t* out) {
    if (!Has(1)) return false;
    *out = bytes_[position_++];
    return true;
  }
  bool ReadU16(uint16_t* out) {
    if (!Has(2)) return false;
    *out = static_cast<uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
    position_ += 2;
    return true;
  }
  bool ReadU32(uint32_t* out) {
    if (!Has(4)) return false;
    const uint8_t* p = bytes_.data() + position_;
    *out = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
    position_ += 4;
    return true;
  }
  bool ReadI32(int32_t* out) {
    uint32_t v;
    if (!ReadU32(&v)) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  // Copies n bytes to out.
  bool ReadBytes(void* out, size_t n) {
    if (!Has(n)) return false;
    if (n) std::memcpy(out, bytes_.data() + position_, n);
    position_ += n;
    return true;
  }
  // The next n bytes in place.
  bool ReadSpan(size_t n, std::span<const uint8_t>* out) {
    if (!Has(n)) return false;
    *out = bytes_.subspan(position_, n);
    position_ += n;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_;
};

// Little-endian values at a known place of a block already checked to hold
// them.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace readers
