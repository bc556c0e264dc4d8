/*
 * Reads a sprite-sheet description in one forward pass: FindApjKey takes records off the stream
 * until a key matches, and the callers parse the value with sscanf. Records passed over are gone,
 * so the keys must stand in the file in the order the code asks for them. ReadApjSheet fills the
 * sheet-wide fields, then the pictures, then the objects through ReadObject, and gives up at the
 * first key it misses outside an object's own fields.
 */
#include "readers/apj_sheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace readers {
namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Reads key into value; false when the file ends first.
bool Key(DataFile* f, std::string* value, const char* key) { return FindApjKey(f, value, key) == 1; }

// "3,a.bmp" gives number 3 and file "a.bmp". A line without a leading number, such as "a.bmp",
// fails the first scan and is taken whole as the name with number 0. Either way the name ends at
// the first blank.
void ReadImageLine(const std::string& value, ApjImage* image) {
  int number = 0;
  char text[512] = {};
  if (std::sscanf(value.c_str(), "%d,%511s", &number, text) < 2) {
    text[0] = '\0';
    std::sscanf(value.c_str(), "%511s", text);
  }
  image->Number = number;
  image->File = text;
}

// Takes the very next record, whatever its key, and reads the numbers after its '='. PatternCount
// is what was found, which may be fewer than wanted; wanted must not exceed kPatternLimit, or
// Pattern would overflow.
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

}  // namespace

int ReadApjSheet(DataFile* f, ApjSheet* s) {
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
  // The cut keeps the loop inside Images. With 25 declared, 20 are read and the search for
  // "ObjectNumber" passes over the other lines.
  s->ImageCount = Clamp(images, 0, kSheetImageLimit);
  for (int i = 0; i < s->ImageCount; ++i) {
    if (!Key(f, &v, "ImageFile")) return 0;
    ReadImageLine(v, &s->Images[i]);
    // Counted before "UnitSize" is looked for, so a picture whose size is missing still counts as
    // read.
    s->ImagesRead = i + 1;
    if (!Key(f, &v, "UnitSize")) return 0;
    ApjImage& image = s->Images[i];
    image.HasUnitSize = true;
    std::sscanf(v.c_str(), "%d, %d", &image.UnitWidth, &image.UnitHeight);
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

int FindApjKey(DataFile* stream, std::string* value, std::string_view key) {
  char record[512];
  while (ReadDataRecord(record, sizeof record, stream)) {
    const char* p = record + std::strspn(record, " =");
    const size_t len = std::strcspn(p, " =");
    // Empty records yield no token and are passed over like records with another key.
    if (len == 0 || !platform::EqualIgnoringCase(std::string_view(p, len), key)) continue;
    const char* rest = p + len;
    if (*rest) ++rest;  // the character that ended the key
    *value = std::string(rest, std::strcspn(rest, "\n"));
    return 1;
  }
  return 0;
}

}  // namespace readers
