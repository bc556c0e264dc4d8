#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/media_folders.h"
#include "engine/picture/sprite_sheet.h"
#include "fuzz_support.h"
#include "mkmedia/manifest.h"
#include "mkmedia/record_writer.h"
#include "platform/headless/headless_system.h"
#include "platform/surface.h"
#include "readers/media_format.h"

// A sprite sheet as a scene uses it: loaded from its folder beside the
// pictures it names, its objects started, stepped and drawn over the screen
// and hit-tested, as the play-test driver and the map do. The input is the
// description's text, a record a line, stored as a record file here so that
// numbers and keys can be changed as text (fuzz_sprite_sheet takes the
// stored bytes).
namespace {

std::string Forward(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

void MakeFolders(const std::string& root, const std::string& relative) {
  for (size_t i = relative.find('/'); i != std::string::npos; i = relative.find('/', i + 1))
    if (mkdir((root + relative.substr(0, i)).c_str(), 0755) != 0 && errno != EEXIST) std::abort();
}

// The input is loaded from a folder of the media tree that holds what lies
// beside every generated sheet, each at its place relative to its sheet (the
// first of a name wins), so that any sheet among the seeds finds its
// pictures. Substitutes lie where the generator puts them.
struct Place {
  std::string game_path;  // as the game names it
  std::string file;       // below the fuzzing folder
};

const Place& SheetPlace() {
  static const Place place = [] {
    const std::string root = FuzzFolder() + "media/";
    MakeFolders(FuzzFolder(), "media/");
    engine::Media().ProgramFolder = root;
    const std::vector<mkmedia::MediaEntry> entries = mkmedia::MediaManifest();
    std::vector<std::string> folders;
    for (const auto& e : entries)
      if (e.reader == mkmedia::Reader::kSpriteSheet) folders.push_back(e.path.substr(0, e.path.rfind('\\') + 1));
    if (folders.empty()) std::abort();
    const std::string here = Forward(folders.front());
    for (const auto& e : entries) {
      std::string file;
      for (const std::string& f : folders)
        if (file.empty() && e.path.compare(0, f.size(), f) == 0)
          file = e.substitute ? Forward(mkmedia::WrittenPath(e)) : here + Forward(e.path.substr(f.size()));
      struct stat st;
      if (file.empty() || stat((root + file).c_str(), &st) == 0) continue;
      MakeFolders(root, file);
      const std::vector<uint8_t> bytes = e.make(e.substitute);
      WriteInput(("media/" + file).c_str(), bytes.data(), bytes.size());
    }
    return Place{root + folders.front() + "fuzz.apj", "media/" + here + "fuzz.apj"};
  }();
  return place;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Place& place = SheetPlace();
  std::vector<std::string> records;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    records.emplace_back(text.substr(start, std::min<size_t>(end - start, readers::media_format::kRecordMaxLength)));
    start = end + 1;
  }
  const std::vector<uint8_t> file = mkmedia::EncodeRecords(records);
  // A missing picture is shown in a box and closes the game: a new backend
  // each run, so that boxes and messages do not pile up.
  platform::Install(std::make_unique<platform::HeadlessSystem>());
  WriteInput(place.file.c_str(), file.data(), file.size());
  static auto sheet = std::make_unique<engine::SpriteSheet>();
  static const auto screen = platform::Surface::Create(640, 480);
  engine::LoadSpriteSheet(place.game_path, sheet.get());
  uint32_t now = 1000;
  const int count = sheet->ObjectCount;
  for (int i = 0; i < count; ++i) engine::StartSprite(&sheet->Objects[i], i % 3 == 2 ? 1 : 2, now);
  // Long enough for patterns to wrap and bounce and for objects to move.
  for (int round = 0; round < 12; ++round) {
    now += round == 6 ? 2000 : 45;
    for (int i = 0; i < count; ++i) {
      engine::SpriteObject* o = &sheet->Objects[i];
      engine::StepSprite(o, now);
      engine::DrawSprite(screen.get(), sheet.get(), o);
      engine::SpriteHitTest(o, 320, 240);
      engine::SpriteHitTest(o, o->X, o->Y);
    }
  }
  engine::FreeSpriteSheet(sheet.get());
  return 0;
}
