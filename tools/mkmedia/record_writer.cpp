/*
 * Turns strings into one buffer of length-prefixed records. UTF-8 text is converted to CP949
 * first, so the length limit applies to the converted bytes.
 */
#include "mkmedia/record_writer.h"

#include <stdexcept>

#include "platform/system.h"
#include "readers/media_format.h"

namespace mkmedia {

std::vector<uint8_t> EncodeRecords(const std::vector<std::string>& records) {
  namespace mf = readers::media_format;
  std::vector<uint8_t> out;
  for (const std::string& r : records) {
    if (r.size() > static_cast<size_t>(mf::kRecordMaxLength))
      throw std::length_error("record longer than " + std::to_string(mf::kRecordMaxLength) +
                              " bytes: " + r.substr(0, 40));
    const uint32_t len = static_cast<uint32_t>(r.size());
    // Low byte first: a length of 300 (0x12C) goes out as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back((len >> (8 * i)) & 0xFF);
    // The cast keeps the low eight bits, so a sum above 255 wraps around.
    for (unsigned char c : r) out.push_back(static_cast<uint8_t>(c + mf::kRecordByteOffset));
  }
  return out;
}

std::vector<uint8_t> EncodeTextRecords(const std::vector<std::string>& utf8_records) {
  std::vector<std::string> cp;
  cp.reserve(utf8_records.size());
  for (const std::string& r : utf8_records) cp.push_back(platform::FromUtf8(r, platform::Codepage::kCp949));
  return EncodeRecords(cp);
}

}  // namespace mkmedia
