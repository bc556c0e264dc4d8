/*
 * Loads BMP pictures as surfaces, either from the program's Resource folder or, with
 * kLoadFromFile, from the media folders with a substitute for missing files. Both routes end in
 * ReadAndConvert, which first asks a cache of converted pictures and otherwise reads, converts and
 * stores. Callers get a surface of their own each time, since the cache copies on the way in and
 * out. A media picture that cannot be read brings up a message box and may ask the main window to
 * close.
 */
#include "engine/media/load_image.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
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
  // A size of 0 or less means the picture's own, separately for width and height, so giving only
  // one of them stretches the picture in that direction alone.
  const int w = cx > 0 ? cx : bitmap->Width();
  const int h = cy > 0 ? cy : bitmap->Height();
  if (w == bitmap->Width() && h == bitmap->Height()) return bitmap;
  auto scaled = platform::Surface::Create(w, h, bitmap->Format());
  if (!scaled) return nullptr;
  platform::StretchBlit(*scaled, scaled->Bounds(), *bitmap, bitmap->Bounds());
  return scaled;
}

std::unique_ptr<platform::Surface> CopyOf(const platform::Surface& s) {
  auto copy = platform::Surface::Create(s.Width(), s.Height(), s.Format());
  if (!copy) return nullptr;
  // Copying in one block works only while two surfaces of the same size and format have the same
  // pitch.
  std::memcpy(copy->Bits(), s.Bits(), static_cast<size_t>(s.Pitch()) * s.Height());
  copy->Palette() = s.Palette();
  return copy;
}

// Pictures read lately, as they were made from their files: the same faces,
// banners and calendars are read again month after month. One is given
// again (as a copy) only while its file keeps the stamp it had when it was
// read; the least recently used go first beyond kKeptBytes.
class KeptPictures {
 public:
  std::unique_ptr<platform::Surface> Find(const std::string& real, const platform::FileStamp& stamp, int cx, int cy,
                                          unsigned flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      // Pictures are stored after conversion, so the requested size and flags are part of the key
      // along with the path.
      if (it->real != real || it->cx != cx || it->cy != cy || it->flags != flags) continue;
      // The file has changed since it was read, so its entry is dropped and the caller reads it
      // again.
      if (!it->stamp.Same(stamp)) {
        bytes_ -= it->bytes;
        kept_.erase(it);
        return nullptr;
      }
      // splice moves the entry to the front without invalidating the iterator, which is still used
      // for the copy.
      kept_.splice(kept_.begin(), kept_, it);
      return CopyOf(*it->picture);
    }
    return nullptr;
  }
  void Keep(const std::string& real, const platform::FileStamp& stamp, int cx, int cy, unsigned flags,
            const platform::Surface& picture) {
    const size_t bytes = static_cast<size_t>(picture.Pitch()) * picture.Height();
    // The limit for one picture is 3 MB, an eighth of the whole, so a single large picture cannot
    // push out most of the others.
    if (!stamp.settled || bytes > kKeptBytes / 8) return;
    // The pixels are copied before the lock is taken, so other threads wait only for the list
    // work.
    auto copy = CopyOf(picture);
    if (!copy) return;
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.push_front({real, stamp, cx, cy, flags, bytes, std::move(copy)});
    bytes_ += bytes;
    // The new entry is at the front and within the limit for one picture, so trimming from the
    // back never reaches it.
    while (bytes_ > kKeptBytes) {
      bytes_ -= kept_.back().bytes;
      kept_.pop_back();
    }
  }

 private:
  static constexpr size_t kKeptBytes = 24u << 20;
  struct Entry {
    std::string real;
    platform::FileStamp stamp;
    int cx, cy;
    unsigned flags;
    size_t bytes;
    std::unique_ptr<platform::Surface> picture;
  };
  std::mutex mutex_;
  std::list<Entry> kept_;
  size_t bytes_ = 0;
};

KeptPictures& Kept() {
  static KeptPictures kept;
  return kept;
}

// The picture in the file real, from the pictures kept when its file is as
// it was.
std::unique_ptr<platform::Surface> ReadAndConvert(const std::string& real, readers::HeaderTransform transform, int cx,
                                                  int cy, unsigned flags) {
  // The stamp is taken before the file is read. If the file changes in between, the kept stamp is
  // the older one and the next Find rejects the entry.
  const auto stamp = platform::StampOf(real);
  if (stamp) {
    if (auto kept = Kept().Find(real, *stamp, cx, cy, flags)) return kept;
  }
  auto dib = ReadDibFile(real, transform);
  if (!dib) return nullptr;
  auto bitmap = Convert(*dib, cx, cy, flags);
  if (bitmap && stamp) Kept().Keep(real, *stamp, cx, cy, flags, *bitmap);
  return bitmap;
}

// The real path of the file under path, or of its substitute when it is
// missing; tried says what was looked for.
std::optional<std::string> FindPicture(std::string_view path, std::string* tried) {
  std::string use(path);
  auto real = ResolveMediaPath(use);
  if (!real || !platform::IsFile(*real)) {
    if (auto sub = SubstitutePath(path, PictureSubstituteKey(path))) {
      use = *sub;
      real = ResolveMediaPath(use);
    }
  }
  *tried = real ? *real : use;
  return real;
}

std::unique_ptr<platform::Surface> ReadPicture(std::string_view path, int cx, int cy, unsigned flags,
                                               std::string* tried) {
  auto real = FindPicture(path, tried);
  return real ? ReadAndConvert(*real, readers::HeaderTransform::kOn, cx, cy, flags) : nullptr;
}

bool OnDisc(std::string_view path) {
  const std::string& disc = Media().DiscFolder;
  // Without the check for an empty folder name, every path would match the empty prefix and count
  // as being on the disc.
  return !disc.empty() && path.substr(0, disc.size()) == disc;
}

}  // namespace

std::unique_ptr<platform::Surface> LoadImageFile(std::string_view name, int cx, int cy, unsigned flags) {
  if (!(flags & kLoadFromFile)) {
    const std::vector<std::string> roots{Media().ProgramFolder};
    auto real = platform::ResolvePath(Media().ProgramFolder + "Resource\\" + std::string(name) + ".BMP", roots);
    if (!real) return nullptr;
    return ReadAndConvert(*real, readers::HeaderTransform::kOff, cx, cy, flags);
  }

  std::string tried;
  if (auto bitmap = ReadPicture(name, cx, cy, flags, &tried)) return bitmap;
  std::fprintf(stderr, "cannot read picture %.*s (looked for %s)\n", static_cast<int>(name.size()), name.data(),
               tried.c_str());

  if (OnDisc(name)) {
    const std::string text = PathPrintf("Varnholt의 CD-ROM을 %s드라이브에 넣어주십시오", Media().DiscFolder.c_str());
    if (ShowMessageBox(text, "경고", platform::BoxIcon::kWarning, platform::BoxButtons::kOkCancel) ==
        platform::BoxAnswer::kOk) {
      // OK allows one more try. If that fails too, the caller gets null with no second message.
      return ReadPicture(name, cx, cy, flags, &tried);
    }
    PostMainWindowMessage(platform::MessageKind::kClose);
    return nullptr;
  }

  const std::string text = PathPrintf("파일 %.*s(을)를 못읽습니다", static_cast<int>(name.size()), name.data());
  ShowMessageBox(text, "경고", platform::BoxIcon::kWarning, platform::BoxButtons::kOk);
  // The close request is only posted, so control still returns to the caller, which has to cope
  // with null.
  PostMainWindowMessage(platform::MessageKind::kClose);
  return nullptr;
}

}  // namespace engine
