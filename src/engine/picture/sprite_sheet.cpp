#include "engine/picture/sprite_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/media/data_file.h"
#include "engine/media/substitute.h"
#include "platform/system.h"

namespace engine {
namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Reads key into value; false when the file ends first.
bool Key(DataFile* f, std::string* value, const char* key) { return FindApjKey(f, value, key) == 1; }

void LoadImage(const std::string& folder, const std::string& value, SheetImage* image) {
  int number = 0;
  char text[512] = {};
  if (std::sscanf(value.c_str(), "%d,%511s", &number, text) < 2) {
    text[0] = '\0';
    std::sscanf(value.c_str(), "%511s", text);
  }
  // The path is always taken below the description's folder; the files layer
  // refuses one that climbs out with "..".
  image->Surface = number != 0 ? LoadBitmapSurface(number) : LoadBitmapSurface(folder + text);
  if (!image->Surface) return;
  image->PictureWidth = image->Surface->Width();
  image->PictureHeight = image->Surface->Height();
  SetSurfaceColorKey(image->Surface.get(), 0);
  image->LastKey = 0;
}

void ReadUnitSize(const std::string& value, SheetImage* image) {
  int uw = 0, uh = 0;
  std::sscanf(value.c_str(), "%d, %d", &uw, &uh);
  if (uw < 1 || uw > image->PictureWidth) uw = image->PictureWidth;
  if (uh <= 0 || uh > image->PictureHeight) uh = image->PictureHeight;
  image->UnitWidth = uw;
  image->UnitHeight = uh;
  if (uw != 0 && uh != 0) {
    image->CellCount = (image->PictureWidth / uw) * (image->PictureHeight / uh);
    image->Columns = image->PictureWidth / uw;
  } else {
    image->CellCount = 1;
    image->Columns = 1;
  }
}

void ReadPattern(DataFile* f, int wanted, SpriteObject* o) {
  char record[512];
  if (!ReadDataRecord(record, sizeof record, f)) return;
  const char* p = std::strchr(record, '=');
  if (!p) return;
  ++p;
  int count = 0;
  while (count < wanted) {
    p += std::strspn(p, " ,\t\r\n");
    if (!*p) break;
    const size_t len = std::strcspn(p, " ,\t\r\n");
    o->Pattern[count++] = std::atoi(std::string(p, len).c_str());
    p += len;
  }
  o->PatternCount = count;
}

// One object block; missing keys leave their fields 0 (the next object's
// "ObjectName" then fails the load).
void ReadObject(DataFile* f, SpriteObject* o) {
  std::string v;
  if (Key(f, &v, "Size&Image")) std::sscanf(v.c_str(), "%d, %d, %d", &o->Width, &o->Height, &o->Image);
  if (Key(f, &v, "Transparent")) std::sscanf(v.c_str(), "%d, %d, %d", &o->KeyFlag, &o->KeyColor, &o->Shadow);
  if (Key(f, &v, "Options"))
    std::sscanf(v.c_str(), "%d, %d, %d, %d, %d", &o->Bounce, &o->Loop, &o->Option3, &o->MirrorX, &o->MirrorY);
  if (Key(f, &v, "Static"))
    std::sscanf(v.c_str(), "%d, %d, %d, %d", &o->Static[0], &o->Static[1], &o->Static[2], &o->Static[3]);
  int pattern_number = 0;
  if (Key(f, &v, "PatternNumber")) std::sscanf(v.c_str(), "%d", &pattern_number);
  if (Key(f, &v, "Position"))
    std::sscanf(v.c_str(), "%d, %d, %d, %d", &o->StartX, &o->StartY, &o->OffsetX, &o->OffsetY);
  if (Key(f, &v, "Speed"))
    std::sscanf(v.c_str(), "%d, %d, %d, %d", &o->FramesPerSecond, &o->MoveX, &o->MoveY, &o->MovesPerSecond);
  o->BlendMode = 0;
  o->PatternIndex = 0;
  if (pattern_number > 0) ReadPattern(f, Clamp(pattern_number, 0, kPatternLimit), o);
}

int ReadSheet(DataFile* f, const std::string& folder, SpriteSheet* s) {
  std::string v;
  if (!Key(f, &v, "ScreenSize")) return 0;
  std::sscanf(v.c_str(), "%d, %d", &s->ScreenWidth, &s->ScreenHeight);
  if (!Key(f, &v, "Options")) return 0;
  std::sscanf(v.c_str(), "%d, %d, %d", &s->Options[0], &s->Options[1], &s->Options[2]);
  if (!Key(f, &v, "Crossthatch")) return 0;
  std::sscanf(v.c_str(), "%d, %d, %d, %d", &s->Crossthatch[0], &s->Crossthatch[1], &s->Crossthatch[2],
              &s->Crossthatch[3]);
  if (!Key(f, &v, "Background")) return 0;
  std::sscanf(v.c_str(), "%d", &s->Background);
  if (s->Background != 0 && !Key(f, &v, "BackgroundFile")) return 0;
  if (!Key(f, &v, "ImageNumber")) return 0;
  int images = 0;
  std::sscanf(v.c_str(), "%d", &images);
  s->ImageCount = Clamp(images, 0, kSheetImageLimit);
  for (int i = 0; i < s->ImageCount; ++i) {
    if (!Key(f, &v, "ImageFile")) return 0;
    LoadImage(folder, v, &s->Images[i]);
    if (!Key(f, &v, "UnitSize")) return 0;
    ReadUnitSize(v, &s->Images[i]);
  }
  if (!Key(f, &v, "ObjectNumber")) return 0;
  int objects = 0;
  std::sscanf(v.c_str(), "%d", &objects);
  s->ObjectCount = Clamp(objects, 0, kSheetObjectLimit);
  for (int k = 0; k < s->ObjectCount; ++k) {
    if (!Key(f, &v, "ObjectName")) return 0;
    s->Objects[k] = SpriteObject{};
    ReadObject(f, &s->Objects[k]);
  }
  return 1;
}

}  // namespace

void SpriteSheet::Clear() {
  ScreenWidth = ScreenHeight = 0;
  for (int& o : Options) o = 0;
  for (int& c : Crossthatch) c = 0;
  Background = 0;
  ImageCount = 0;
  for (SheetImage& i : Images) i = SheetImage{};
  ObjectCount = 0;
  for (SpriteObject& o : Objects) o = SpriteObject{};
}

int FindApjKey(DataFile* stream, std::string* value, std::string_view key) {
  char record[512];
  while (ReadDataRecord(record, sizeof record, stream)) {
    const char* p = record + std::strspn(record, " =");
    const size_t len = std::strcspn(p, " =");
    if (len == 0 || !platform::EqualIgnoringCase(std::string_view(p, len), key)) continue;
    const char* rest = p + len;
    if (*rest) ++rest;  // the character that ended the key
    *value = std::string(rest, std::strcspn(rest, "\n"));
    return 1;
  }
  return 0;
}

int LoadSpriteSheet(std::string_view path, SpriteSheet* sheet) {
  if (!sheet) return 0;
  std::unique_ptr<DataFile> f = OpenDataFile(path);
  if (!f) return 0;
  sheet->Clear();
  return ReadSheet(f.get(), SplitPath(path).folder, sheet);
}

int FreeSpriteSheet(SpriteSheet* sheet) {
  if (!sheet) return 1;
  for (SheetImage& i : sheet->Images) i.Surface.reset();
  sheet->ImageCount = 0;
  sheet->ObjectCount = 0;
  return 1;
}

}  // namespace engine
