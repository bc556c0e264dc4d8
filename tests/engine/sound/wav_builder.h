#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Builds RIFF/WAVE files byte by byte, well formed or not.
namespace wav {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A chunk with its header; `declared` overrides the size field.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t declared = -1) {
  Bytes b(id, id + 4);
  Put32(b, declared >= 0 ? static_cast<uint32_t>(declared) : static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

struct Format {
  uint16_t tag = 1, channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int64_t avg = -1;    // -1: rate * align
  int align = -1;      // -1: channels * bits / 8
  Bytes extra;         // for formats other than PCM (count written first)
};

inline Bytes FmtBody(const Format& f) {
  const uint16_t align = f.align >= 0 ? static_cast<uint16_t>(f.align) : static_cast<uint16_t>(f.channels * f.bits / 8);
  Bytes b;
  Put16(b, f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  Put32(b, f.avg >= 0 ? static_cast<uint32_t>(f.avg) : f.rate * align);
  Put16(b, align);
  Put16(b, f.bits);
  if (f.tag != 1) {
    Put16(b, static_cast<uint32_t>(f.extra.size()));
    b.insert(b.end(), f.extra.begin(), f.extra.end());
  }
  return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body(form, form + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

inline Bytes Pcm(const Format& f, const Bytes& data) { return Riff({Chunk("fmt ", FmtBody(f)), Chunk("data", data)}); }

// n bytes of a pattern that shows where each byte came from.
inline Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
  return b;
}

// 16-bit mono ramp samples: sample i is (i * 13) mod 65536 as a signed value.
inline int16_t RampSample(size_t i) { return static_cast<int16_t>(static_cast<uint16_t>(i * 13)); }
inline Bytes Ramp16(size_t samples) {
  Bytes b;
  b.reserve(samples * 2);
  for (size_t i = 0; i < samples; ++i) Put16(b, static_cast<uint16_t>(RampSample(i)));
  return b;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wav
