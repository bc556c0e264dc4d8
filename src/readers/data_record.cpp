/*
 * Serves bytes from a file held in memory and cuts them into length-prefixed records, undoing the
 * offset added to each text byte.
 */
#include "readers/data_record.h"

#include <algorithm>

#include "readers/byte_reader.h"
#include "readers/media_format.h"

namespace readers {

size_t DataFile::Read(void* out, size_t n) {
  ByteReader in(bytes_, pos_);
  const size_t take = std::min(n, in.Remaining());
  in.ReadBytes(out, take);
  pos_ = in.Position();
  return take;
}

char* ReadDataRecord(char* buffer, int size, DataFile* stream) {
  if (!buffer || size <= 0 || !stream) return nullptr;
  uint8_t len_bytes[4];
  if (stream->Read(len_bytes, 4) != 4) return nullptr;
  const int32_t len = static_cast<int32_t>(Le32(len_bytes));
  if (len <= 0) {
    buffer[0] = '\0';
    return buffer;
  }
  // Must come before the read, as the local array holds no more than this.
  if (len > media_format::kRecordMaxLength) return nullptr;
  uint8_t record[media_format::kRecordMaxLength + 1];
  if (stream->Read(record, static_cast<size_t>(len)) != static_cast<size_t>(len)) return nullptr;
  // The record has been consumed whole, so cutting the copy leaves the stream at the next length
  // prefix.
  const int keep = len < size ? len : size - 1;
  for (int i = 0; i < keep; ++i)
    buffer[i] = static_cast<char>(static_cast<uint8_t>(record[i] - media_format::kRecordByteOffset));
  buffer[keep] = '\0';
  return buffer;
}

}  // namespace readers
