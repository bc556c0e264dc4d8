/*
 * Supplies the window's icon: LoadLauncherIcon tries the named file first and draws a built-in
 * picture when there is no path or the file yields no icon. The result is null if even the
 * built-in surface cannot be created.
 */
#include "launcher/launcher_icon.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "readers/icon_file.h"

namespace launcher {

namespace {

constexpr size_t kMaxIconFile = 4u << 20;

}  // namespace

std::unique_ptr<platform::Surface> ReadIconFile(const std::string& real_path, int index) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(real_path, &bytes, kMaxIconFile)) return nullptr;
  return readers::ReadIconBytes(bytes, index);
}

std::unique_ptr<platform::Surface> LoadLauncherIcon(const std::string& real_path, int index) {
  if (!real_path.empty())
    if (auto icon = ReadIconFile(real_path, index)) return icon;
  return BuiltInIcon();
}

std::unique_ptr<platform::Surface> BuiltInIcon() {
  auto icon = platform::Surface::Create(32, 32);
  if (!icon) return nullptr;
  icon->SetColorKey(readers::kIconColorKey);
  const platform::PixelFormat& f = icon->Format();
  const uint32_t rim = platform::PixelFromColor(f, platform::Rgb(40, 32, 96));
  const uint32_t face = platform::PixelFromColor(f, platform::Rgb(72, 88, 200));
  const uint32_t disc = platform::PixelFromColor(f, platform::Rgb(236, 228, 200));
  const uint32_t hole = platform::PixelFromColor(f, platform::Rgb(24, 24, 40));
  // A disc on a shield-like rounded square.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Doubled coordinates put the centre between pixels 15 and 16: x = 0 gives -31, 15 gives -1
      // and 16 gives 1. Radii are doubled too, so 22 means 11 pixels.
      const int dx = 2 * x - 31, dy = 2 * y - 31;
      const int corner = std::max(std::abs(dx), std::abs(dy));
      const int d2 = dx * dx + dy * dy;
      uint32_t v = readers::kIconColorKey;
      // Column 0 has corner 31 and stays transparent, 1 and 2 give 29 and 27 and form the rim, and
      // 3 gives 25, the face. The circle of 40 rounds the corners: pixel (1, 1) has d2 = 1682,
      // above 1600. Disc and hole come later because they overwrite the face.
      if (corner <= 29 && d2 <= 40 * 40) v = corner >= 27 || d2 >= 38 * 38 ? rim : face;
      if (d2 <= 22 * 22) v = disc;
      if (d2 <= 6 * 6) v = hole;
      icon->SetPixel(x, y, v);
    }
  }
  return icon;
}

}  // namespace launcher
