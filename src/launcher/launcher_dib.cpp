#include "launcher/launcher_dib.h"

#include "platform/files.h"
#include "platform/system.h"

namespace launcher {
namespace {

constexpr size_t kMaxPictureFile = (64u << 20) + 4096;

// Whether the file's info header is a well-formed 40-byte one that names a
// compression, which the reader refuses.
bool CompressedHeader(const std::vector<uint8_t>& file) {
  uint8_t fh[14];
  size_t at = 0;
  if (engine::ReadBitmapFileHeader(file, 0, fh) && fh[0] == 'B' && fh[1] == 'M') at = 14;
  if (file.size() < at + 40) return false;
  const engine::DibHeader h = engine::DibHeader::FromBytes(file.data() + at);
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
  r.dib = engine::ReadDibBytes(bytes, engine::HeaderTransform::kOff);
  if (r.dib) {
    r.result = DibRead::kRead;
  } else {
    r.result = CompressedHeader(bytes) ? DibRead::kCompressed : DibRead::kNotDib;
  }
  return r;
}

std::unique_ptr<platform::Surface> LauncherDibToBitmap(const engine::PackedDib& dib,
                                                       const std::vector<platform::ColorRef>* palette) {
  platform::System* sys = platform::Current();
  const platform::Cursor before = sys ? sys->SetCursor(platform::Cursor::kWait) : platform::Cursor::kArrow;
  auto bitmap = engine::DibToBitmap(dib, palette);
  if (sys) sys->SetCursor(before);
  return bitmap;
}

void DrawBitmapAt(platform::Surface& target, int x, int y, const platform::Surface& bitmap) {
  if (bitmap.Format() == target.Format()) platform::Blit(target, x, y, bitmap, bitmap.Bounds());
}

}  // namespace launcher
