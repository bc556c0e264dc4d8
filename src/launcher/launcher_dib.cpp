/*
 * Loads a picture file into a DIB, turns it into a bitmap and draws it. ReadLauncherDib sorts
 * failures into kinds, from which LoadBackground picks its message; the bitmap steps rely on a DIB
 * that was read successfully.
 */
#include "launcher/launcher_dib.h"

#include "platform/files.h"
#include "platform/system.h"
#include "readers/byte_reader.h"

namespace launcher {
namespace {

constexpr size_t kMaxPictureFile = (64u << 20) + 4096;

// Whether the file's info header is a well-formed 40-byte one that names a
// compression, which the reader refuses.
bool CompressedHeader(const std::vector<uint8_t>& file) {
  // A file that does not start with BM is taken to begin with the info header itself, so nothing
  // is skipped. Fewer than 40 bytes after that point count as not compressed.
  readers::ByteReader in(file);
  uint8_t fh[14];
  if (readers::ReadBitmapFileHeader(file, 0, fh) && fh[0] == 'B' && fh[1] == 'M') in.Skip(14);
  uint8_t raw[40];
  if (!in.ReadBytes(raw, 40)) return false;
  const readers::DibHeader h = readers::DibHeader::FromBytes(raw);
  return h.size == 40 && h.compression != 0;
}

}  // namespace

DibRead ReadLauncherDib(const std::string& real_path) {
  DibRead r;
  std::vector<uint8_t> bytes;
  if (real_path.empty() || !platform::IsFile(real_path) ||
      !platform::ReadWholeFile(real_path, &bytes, kMaxPictureFile)) {
    r.result = DibRead::kCannotOpen;
    return r;
  }
  r.dib = readers::ReadDibBytes(bytes, readers::HeaderTransform::kOff);
  if (r.dib) {
    r.result = DibRead::kRead;
  } else {
    // Reached after the reader has refused the bytes, so the header check just chooses between two
    // failures.
    r.result = CompressedHeader(bytes) ? DibRead::kCompressed : DibRead::kNotDib;
  }
  return r;
}

std::unique_ptr<platform::Surface> LauncherDibToBitmap(const readers::PackedDib& dib,
                                                       const std::vector<platform::ColorRef>* palette) {
  platform::System* sys = platform::Current();
  const platform::Cursor before = sys ? sys->SetCursor(platform::Cursor::kWait) : platform::Cursor::kArrow;
  auto bitmap = readers::DibToBitmap(dib, palette);
  if (sys) sys->SetCursor(before);
  return bitmap;
}

void DrawBitmapAt(platform::Surface& target, int x, int y, const platform::Surface& bitmap) {
  // When the pixel formats differ, nothing is drawn and nothing is reported.
  if (bitmap.Format() == target.Format()) platform::Blit(target, x, y, bitmap, bitmap.Bounds());
}

}  // namespace launcher
