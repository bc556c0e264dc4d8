#include "engine/media/load_image.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/media/dib.h"
#include "engine/media/media_folders.h"
#include "engine/media/substitute.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/message_box.h"
#include "platform/files.h"

namespace engine {
namespace {

std::unique_ptr<platform::Surface> Convert(const readers::PackedDib& dib, int cx, int cy, unsigned flags) {
  auto bitmap = (flags & kCreateDibSection) ? readers::DibToDibSection(dib) : readers::DibToBitmap(dib);
  if (!bitmap) return nullptr;
  const int w = cx > 0 ? cx : bitmap->Width();
  const int h = cy > 0 ? cy : bitmap->Height();
  if (w == bitmap->Width() && h == bitmap->Height()) return bitmap;
  auto scaled = platform::Surface::Create(w, h, bitmap->Format());
  if (!scaled) return nullptr;
  platform::StretchBlit(*scaled, scaled->Bounds(), *bitmap, bitmap->Bounds());
  return scaled;
}

// The file under path, or its substitute when it is missing.
std::optional<readers::PackedDib> ReadPicture(std::string_view path, std::string* tried) {
  std::string use(path);
  if (!MediaFileExists(use)) {
    if (auto sub = SubstitutePath(path, PictureSubstituteKey(path))) use = *sub;
  }
  auto real = ResolveMediaPath(use);
  *tried = real ? *real : use;
  if (!real) return std::nullopt;
  return ReadDibFile(*real, readers::HeaderTransform::kOn);
}

bool OnDisc(std::string_view path) {
  const std::string& disc = Media().DiscFolder;
  return !disc.empty() && path.substr(0, disc.size()) == disc;
}

}  // namespace

std::unique_ptr<platform::Surface> LoadImageFile(std::string_view name, int cx, int cy, unsigned flags) {
  if (!(flags & kLoadFromFile)) {
    const std::vector<std::string> roots{Media().ProgramFolder};
    auto real = platform::ResolvePath(Media().ProgramFolder + "Resource\\" + std::string(name) + ".BMP", roots);
    if (!real) return nullptr;
    auto dib = ReadDibFile(*real, readers::HeaderTransform::kOff);
    return dib ? Convert(*dib, cx, cy, flags) : nullptr;
  }

  std::string tried;
  if (auto dib = ReadPicture(name, &tried)) {
    if (auto bitmap = Convert(*dib, cx, cy, flags)) return bitmap;
  }
  std::fprintf(stderr, "cannot read picture %.*s (looked for %s)\n", static_cast<int>(name.size()), name.data(),
               tried.c_str());

  if (OnDisc(name)) {
    const std::string text = PathPrintf("Varnholt의 CD-ROM을 %s드라이브에 넣어주십시오", Media().DiscFolder.c_str());
    if (ShowMessageBox(text, "경고", platform::BoxIcon::kWarning, platform::BoxButtons::kOkCancel) ==
        platform::BoxAnswer::kOk) {
      if (auto dib = ReadPicture(name, &tried)) return Convert(*dib, cx, cy, flags);
      return nullptr;
    }
    PostMainWindowMessage(platform::MessageKind::kClose);
    return nullptr;
  }

  const std::string text = PathPrintf("파일 %.*s(을)를 못읽습니다", static_cast<int>(name.size()), name.data());
  ShowMessageBox(text, "경고", platform::BoxIcon::kWarning, platform::BoxButtons::kOk);
  PostMainWindowMessage(platform::MessageKind::kClose);
  return nullptr;
}

}  // namespace engine
