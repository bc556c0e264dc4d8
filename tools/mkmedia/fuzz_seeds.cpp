#include "mkmedia/fuzz_seeds.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "campaign/front/new_game.h"
#include "campaign/save/save_codec.h"
#include "engine/media/registry.h"
#include "readers/data_record.h"
#include "readers/media_format.h"
#include "platform/settings.h"
#include "readers/save_image.h"

namespace mkmedia {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c += 32;
  return s;
}

// The smallest files with one of the endings: small seeds run fastest.
std::vector<fs::path> Smallest(const fs::path& root, std::vector<std::string> endings, size_t count) {
  std::vector<std::pair<uintmax_t, fs::path>> found;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string name = Lower(e.path().filename().string());
    for (const std::string& end : endings)
      if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
        found.emplace_back(e.file_size(), e.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (size_t i = 0; i < found.size() && i < count; ++i) out.push_back(found[i].second);
  return out;
}

bool CopyInto(const std::vector<fs::path>& files, const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  int n = 0;
  for (const fs::path& f : files) {
    fs::copy_file(f, dir / (std::to_string(n++) + "-" + f.filename().string()), fs::copy_options::overwrite_existing,
                  ec);
    if (ec) {
      std::fprintf(stderr, "mkmedia: cannot write %s: %s\n", dir.c_str(), ec.message().c_str());
      return false;
    }
  }
  return true;
}

// Seeds written from bytes, one file each: the target's choice byte, then
// the text (without a choice byte when has_choice is false).
struct Seed {
  char choice;
  std::string text;
};

bool WriteSeeds(const fs::path& dir, const std::vector<Seed>& seeds, bool has_choice = true) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  int n = 0;
  for (const Seed& seed : seeds) {
    std::FILE* f = std::fopen((dir / std::to_string(n++)).c_str(), "wb");
    if (!f) {
      std::fprintf(stderr, "mkmedia: cannot write %s\n", dir.c_str());
      return false;
    }
    if (has_choice) std::fputc(seed.choice, f);
    std::fwrite(seed.text.data(), 1, seed.text.size(), f);
    std::fclose(f);
  }
  return true;
}

std::string ReadAll(const fs::path& file) {
  std::string bytes;
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

}  // namespace

bool WriteFuzzSeeds(const fs::path& media_root, const fs::path& out) {
  // Plain pictures and substitutes with their transformed headers.
  std::vector<fs::path> pictures = Smallest(media_root, {".bmp"}, 6);
  for (const fs::path& p : Smallest(media_root, {".vhw"}, 6)) pictures.push_back(p);
  if (!CopyInto(pictures, out / "dib")) return false;
  if (!CopyInto(Smallest(media_root, {".apj", ".txt"}, 6), out / "data_record")) return false;
  if (!CopyInto(Smallest(media_root, {".apj"}, 4), out / "sprite_sheet")) return false;
  std::vector<fs::path> scripts = Smallest(media_root / "Data1", {".txt"}, 8);
  for (const fs::path& p : Smallest(media_root / "Data1", {"bivent2.txt"}, 1)) scripts.push_back(p);
  if (!CopyInto(scripts, out / "event_script")) return false;
  {
    // Save files as the game writes them, of a new game with and without
    // its own names, and block A alone.
    std::error_code mk;
    fs::create_directories(out / "save_image", mk);
    campaign::World world = campaign::StartWorld();
    campaign::StartNewGame(world, 0, 0);
    campaign::MapSaveState map;
    for (int k = 0; k < campaign::kKingdomCount; ++k) map.TurnOrder[k] = k;
    const std::vector<uint8_t> plain = campaign::EncodeSave(world, map);
    world.CustomNamesFlag = 1;
    const std::vector<uint8_t> named = campaign::EncodeSave(world, map);
    const std::vector<uint8_t> a_only(plain.begin(), plain.begin() + readers::save_format::kBlockASize);
    const std::pair<const char*, const std::vector<uint8_t>*> seeds[] = {
        {"a_only", &a_only}, {"new_game", &plain}, {"new_game_named", &named}};
    for (const auto& [name, bytes] : seeds) {
      std::FILE* f = std::fopen((out / "save_image" / name).c_str(), "wb");
      if (!f) return false;
      std::fwrite(bytes->data(), 1, bytes->size(), f);
      std::fclose(f);
    }
  }
  if (!CopyInto(Smallest(media_root, {".wav"}, 6), out / "wave")) return false;
  if (!CopyInto(Smallest(media_root, {"cadrelle.ini"}, 1), out / "launcher_ini")) return false;
  // Command lines from the launcher's INI file, each behind its limit byte.
  {
    std::error_code mk;
    fs::create_directories(out / "expand_launch_string", mk);
    const char* lines[] = {"%SRCDIR<\\varnholt>", "%WINDIR<\\xdg-open>%SPACE<README.TXT>", "%REG1",
                           "%CDDRIVE<setup\\setup>"};
    int n = 0;
    for (const char* line : lines) {
      std::FILE* f = std::fopen((out / "expand_launch_string" / std::to_string(n++)).c_str(), "wb");
      if (!f) return false;
      std::fputc(64, f);
      std::fputs(line, f);
      std::fclose(f);
    }
  }
  if (!CopyInto(Smallest(media_root, {".ico"}, 2), out / "icon")) return false;
  // The generated sheets as text, a record a line: the drawing target
  // stores them beside the pictures they name.
  {
    std::vector<Seed> sheets;
    for (const fs::path& apj : Smallest(media_root, {".apj"}, 4)) {
      const std::string bytes = ReadAll(apj);
      readers::DataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
      std::string text;
      char record[readers::media_format::kRecordMaxLength + 1];
      while (readers::ReadDataRecord(record, sizeof record, &file)) (text += record) += '\n';
      sheets.push_back({0, text});
    }
    if (!WriteSeeds(out / "sprite_draw", sheets, false)) return false;
  }
  // The target reads only AVI files; the smallest keeps each run short.
  if (!CopyInto(Smallest(media_root, {".avi"}, 1), out / "movie")) return false;
  // Text behind its code-page byte (even CP949, odd CP932): Korean and
  // Japanese words, a trail byte that looks like "\", and UTF-8.
  if (!WriteSeeds(out / "codepage", {{0, "Data1\\Bitmap1\\\xB1\xD7\xB8\xB2.bmp"},
                                     {1, "\x83\x5C\x83\x74\x83\x67\\setup.exe"},
                                     {0, "\xC1\xF6\xB5\xB5"},
                                     {1, "\xE3\x82\xBD\xE3\x83\x95\xC2\xA5"}}))
    return false;
  // Paths after a root behind their choice byte (code page, roots, form),
  // naming the fuzzing target's own small tree.
  if (!WriteSeeds(out / "resolve_path", {{0, "data1\\bitmap1\\map\\D1.BMP"},
                                         {2, "DATA1/ONLY.TXT"},
                                         {4, "Bitmap1\\Map\\d1.bmp"},
                                         {16, "\xB1\xD7\xB8\xB2\\\xC1\xF6\xB5\xB5.bmp"},
                                         {1, "\x83\x5C\x83\x74\x83\x67\\run"},
                                         {0, "a\\B\\c\\D\\e\\F\\deep"},
                                         {6, "c\\d\\e\\f\\DEEP"},
                                         {0, "History\\new"},
                                         {0, "Data1\\..\\README.TXT"},
                                         {8, "/tmp"}}))
    return false;
  // Command lines behind their choice byte (code page, working folder).
  if (!WriteSeeds(out / "command_line", {{2, "setup\\SETUP.EXE /s"},
                                         {2, "My Game\\Play Now.sh -window 1"},
                                         {2, "\"My Game\\Play Now.sh\" \"a b\" c\\\"d \"\"\"e\""},
                                         {3, "\x83\x5C\x83\x74\x83\x67\\bin\\run x"},
                                         {0, "Setup.EXE /q"},
                                         {4, "../disc/varnholt"},
                                         {0, "/bin/sh \\\\\"x\\\" y"}}))
    return false;
  // The generated CADRELLE.INI with the store the game writes beside it.
  {
    const std::vector<fs::path> ini = Smallest(media_root, {"cadrelle.ini"}, 1);
    if (ini.empty()) {
      std::fprintf(stderr, "mkmedia: no CADRELLE.INI under %s\n", media_root.c_str());
      return false;
    }
    const std::string text = ReadAll(ini.front());
    const std::string store = "[Software\\Tollmarsh\\Varnholt\\1.00]\nSetupType=Compact\n"
                              "SetupSource=/media/cdrom/\n[HKEY_CURRENT_USER\\Software\\Other]\nName=x\n";
    if (!WriteSeeds(out / "launch_registry", {{0, text + std::string(1, '\0') + store}, {0, text}}, false))
      return false;
  }
  // A settings file as the game and the launcher write it.
  std::error_code ec;
  fs::create_directories(out / "settings", ec);
  const std::string settings = (out / "settings" / "installed.ini").string();
  if (!platform::WriteSetting(settings, engine::kSettingsKey, "SetupType", "Compact") ||
      !platform::WriteSetting(settings, engine::kSettingsKey, "SetupSource", "/media/cdrom/") ||
      !platform::WriteSettingNumber(settings, engine::kSettingsKey, "NewGame", 1) ||
      !platform::WriteSetting(settings, engine::kSettingsKey, "OpenType", "Big")) {
    std::fprintf(stderr, "mkmedia: cannot write %s\n", settings.c_str());
    return false;
  }
  return true;
}

}  // namespace mkmedia
