// Fonts through FreeType, faces chosen through fontconfig.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "platform/font_impl.h"
#include "platform/text.h"

namespace platform {
namespace {

struct FaceAlias {
  const char* game_name;  // UTF-8
  const char* family;
};

// fontconfig knows none of the game's face names and would answer with a face
// that has no Hangul or Kana; these are the Debian faces that stand in.
constexpr FaceAlias kAliases[] = {
    {"굴림", "Baekmuk Gulim"},      {"굴림체", "Baekmuk Gulim"},   {"돋움", "Baekmuk Dotum"},
    {"돋움체", "Baekmuk Dotum"},    {"바탕", "Baekmuk Batang"},    {"바탕체", "Baekmuk Batang"},
    {"궁서", "Baekmuk Batang"},     {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},     {"MS PGothic", "IPAPGothic"},  {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

// Shared by all fonts and held for the life of the process. A face is opened once for each file
// and passed to fonts of different sizes, so code that uses a face must set its pixel size first.
struct Library {
  std::mutex mutex;
  FT_Library ft = nullptr;
  bool fc_ready = false;
  std::map<std::string, FT_Face> faces;        // by file
  std::map<std::string, std::string> resolved;  // request -> file
  std::map<std::tuple<std::string, int, bool>, std::shared_ptr<std::unordered_map<char32_t, Glyph>>> glyphs;
};

Library& Lib() {
  static Library lib;
  if (!lib.ft) FT_Init_FreeType(&lib.ft);
  if (!lib.fc_ready) lib.fc_ready = FcInit();
  return lib;
}

bool FileHasChar(const std::string& file, char32_t probe) {
  FcBlanks* blanks = nullptr;
  int count = 0;
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, blanks, &count);
  if (!p) return false;
  FcCharSet* cs = nullptr;
  bool has = FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, probe);
  FcPatternDestroy(p);
  return has;
}

// fontconfig answers with its nearest face even when nothing fits, so the file is accepted only if
// it holds the probe character. Config substitution and defaults must be applied before the match.
// The file name is copied, as its storage goes with m.
std::string Match(const char* family, const char* lang, char32_t probe) {
  FcPattern* pat = FcPatternCreate();
  if (family) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* m = FcFontMatch(nullptr, pat, &result);
  std::string file;
  if (m) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<const char*>(f);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  if (!file.empty() && !FileHasChar(file, probe)) file.clear();
  return file;
}

// Tries the alias, then the name itself, then a face for the language, each tested with U+AC00 for
// code page 949 and U+3042 otherwise. An empty result is kept too, so the message appears once for
// each name and language. The caller holds lib.mutex.
std::string ResolveFaceFile(Library& lib, const std::string& utf8_name, Codepage cp) {
  std::string key = utf8_name + (cp == Codepage::kCp949 ? "|ko" : "|ja");
  auto it = lib.resolved.find(key);
  if (it != lib.resolved.end()) return it->second;
  const char* lang = cp == Codepage::kCp949 ? "ko" : "ja";
  const char32_t probe = cp == Codepage::kCp949 ? U'\uAC00' : U'\u3042';
  std::string file;
  for (const FaceAlias& a : kAliases) {
    if (utf8_name == a.game_name) {
      file = Match(a.family, nullptr, probe);
      break;
    }
  }
  if (file.empty()) file = Match(utf8_name.c_str(), nullptr, probe);
  if (file.empty()) file = Match(nullptr, lang, probe);
  if (file.empty()) std::fprintf(stderr, "no installed font has the glyphs for \"%s\"\n", utf8_name.c_str());
  lib.resolved[key] = file;
  return file;
}

}  // namespace

std::unique_ptr<Font> Font::Create(std::string_view face, int height, bool bold, Codepage cp) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (!lib.ft || height == 0) return nullptr;
  std::string file = ResolveFaceFile(lib, ToUtf8(face, cp), cp);
  if (file.empty()) return nullptr;
  // A reference into the map, so a newly opened face is stored at once; after a failure it stays
  // null and the next Create tries again.
  FT_Face& ftface = lib.faces[file];
  if (!ftface && FT_New_Face(lib.ft, file.c_str(), 0, &ftface) != 0) {
    ftface = nullptr;
    return nullptr;
  }
  auto impl = std::make_unique<Font::Impl>();
  impl->face = ftface;
  impl->file = file;
  impl->cp = cp;
  impl->bold = bold;
  // Negative: character height = em size. Positive: the whole cell.
  if (height < 0) {
    impl->pixel_size = -height;
  } else {
    // The size is chosen so that ascender and descender together fill the height: with 1000 units,
    // ascender 900 and descender -300, the cell is 1200 and height 24 gives 24 * 1000 / 1200 = 20
    // pixels.
    int units = ftface->units_per_EM ? ftface->units_per_EM : 1000;
    int cell = ftface->ascender - ftface->descender;
    impl->pixel_size = cell > 0 ? height * units / cell : height;
    if (impl->pixel_size < 1) impl->pixel_size = 1;
  }
  // bold is part of the key because GetGlyph stores a bold advance one pixel wider.
  auto& table = lib.glyphs[{file, impl->pixel_size, bold}];
  if (!table) table = std::make_shared<std::unordered_map<char32_t, Glyph>>();
  impl->glyphs = table;
  FT_Set_Pixel_Sizes(ftface, 0, impl->pixel_size);
  // These metrics are in 1/64 pixel and rounded up: 352 (5.5 pixels) gives 415 >> 6 = 6.
  impl->metrics.ascent = static_cast<int>((ftface->size->metrics.ascender + 63) >> 6);
  impl->metrics.descent = static_cast<int>((-ftface->size->metrics.descender + 63) >> 6);
  // Rounding can miss the height asked for: ascent 19 and descent 6 for height 24 become 19 * 24 /
  // 25 = 18 and 24 - 18 = 6.
  if (height > 0 && impl->metrics.Height() != height) {
    // Keep the cell exactly as asked; the baseline stays proportional.
    int asc = impl->metrics.ascent * height / std::max(1, impl->metrics.Height());
    impl->metrics.ascent = asc;
    impl->metrics.descent = height - asc;
  }
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;
const FontMetrics& Font::Metrics() const { return impl_->metrics; }
Codepage Font::TextCodepage() const { return impl_->cp; }
const std::string& Font::FacePath() const { return impl_->file; }

// Renders a character on first use and keeps it. The returned reference stays valid as the table
// grows, since unordered_map does not move its elements. A character that fails to load is kept as
// an empty glyph with no advance and is not tried again.
const Glyph& Font::Impl::GetGlyph(char32_t c) {
  auto it = glyphs->find(c);
  if (it != glyphs->end()) return it->second;
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  Glyph g;
  FT_Set_Pixel_Sizes(face, 0, pixel_size);
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
    FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (bold ? 1 : 0);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    g.bits.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
      const unsigned char* src = slot->bitmap.buffer + y * slot->bitmap.pitch;
      for (int x = 0; x < g.width; ++x) {
        // One-bit rows hold the leftmost pixel in the highest bit: x = 10 reads byte 1 with a
        // shift of 5. Rows are pitch bytes apart, which may exceed the width in bytes. In other
        // modes a pixel is set from 128 up.
        bool on = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (src[x >> 3] >> (7 - (x & 7))) & 1
                                                                 : src[x] >= 128;
        g.bits[static_cast<size_t>(y) * g.width + x] = on;
      }
    }
  }
  return glyphs->emplace(c, std::move(g)).first->second;
}

}  // namespace platform
