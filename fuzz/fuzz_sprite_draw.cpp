#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/media_folders.h"
#include "engine/picture/sprite_sheet.h"
#include "fuzz_support.h"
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

namespace fs = std::filesystem;

// The input is loaded from a copy of the generated media tree named by
// $VARNHOLT_FUZZ_MEDIA (scripts/fuzz makes one), in the first folder that
// holds a sheet, which also gets every file that lies beside any other sheet
// (the first of a name wins): any sheet among the seeds finds its pictures.
struct Place {
  std::string game_path;  // as the game names it
  std::string file;       // below the fuzzing folder
};

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

const Place& SheetPlace() {
  static const Place place = [] {
    const char* media = std::getenv("VARNHOLT_FUZZ_MEDIA");
    if (!media || !*media) {
      std::fprintf(stderr, "fuzz_sprite_draw: VARNHOLT_FUZZ_MEDIA names no generated media tree\n");
      std::abort();
    }
    const fs::path root = fs::path(FuzzFolder()) / "media";
    fs::copy(media, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<fs::path> folders;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && Lower(e.path().extension().string()) == ".apj") folders.push_back(e.path().parent_path());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    if (folders.empty()) std::abort();
    const fs::path here = folders.front();
    for (const fs::path& f : folders)
      for (const auto& e : fs::directory_iterator(f))
        if (e.is_regular_file() && !fs::exists(here / e.path().filename())) fs::copy_file(e.path(), here / e.path().filename());
    engine::Media().ProgramFolder = root.string() + "/";
    std::string game = fs::relative(here, root).string() + "/fuzz.apj";
    const std::string file = "media/" + game;
    std::replace(game.begin(), game.end(), '/', '\\');
    return Place{root.string() + "/" + game, file};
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
