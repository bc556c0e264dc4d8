#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "readers/dib.h"

namespace launcher {

// The launcher reads its pictures with the BMP reader the game uses, without
// the substitute pictures' header transform: a header whose size is neither
// 40 nor 12 is no DIB here.
struct DibRead {
  enum Result {
    kRead,
    kCannotOpen,
    kNotDib,
    kCompressed,  // a valid header over pixels that the reader cannot take whole
  };
  Result result = kCannotOpen;
  std::optional<readers::PackedDib> dib;
};
DibRead ReadLauncherDib(const std::string& real_path);

// The DIB as a bitmap of the display's format, with the wait cursor shown
// while it is converted. Null on failure.
std::unique_ptr<platform::Surface> LauncherDibToBitmap(const readers::PackedDib& dib,
                                                       const std::vector<platform::ColorRef>* palette);

// Copies the whole bitmap to (x, y) of the target, clipped.
void DrawBitmapAt(platform::Surface& target, int x, int y, const platform::Surface& bitmap);

}  // namespace launcher
