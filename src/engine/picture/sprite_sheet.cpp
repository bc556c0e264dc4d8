/*
 * Turns a description file into a ready SpriteSheet. LoadSpriteSheet opens the file before
 * clearing the old sheet, reads the records into a temporary, copies them over and loads each
 * picture beside its cell layout. FreeSpriteSheet drops the pictures and zeroes the counts, after
 * which DrawSprite refuses every object.
 */
#include "engine/picture/sprite_sheet.h"

#include <algorithm>
#include <iterator>

#include "engine/media/data_file.h"
#include "engine/media/substitute.h"

namespace engine {
namespace {

void LoadImage(const std::string& folder, const readers::ApjImage& line, SheetImage* image) {
  // The path is always taken below the description's folder; the files layer
  // refuses one that climbs out with "..".
  image->Surface = line.Number != 0 ? LoadBitmapSurface(line.Number) : LoadBitmapSurface(folder + line.File);
  // A failed picture leaves a null surface and zero sizes; the rest of the sheet still loads.
  if (!image->Surface) return;
  image->PictureWidth = image->Surface->Width();
  image->PictureHeight = image->Surface->Height();
  SetSurfaceColorKey(image->Surface.get(), 0);
  // Must match the key just set, because DrawSprite sets the key again only when an object's
  // colour differs from LastKey.
  image->LastKey = 0;
}

void FitUnitSize(const readers::ApjImage& line, SheetImage* image) {
  int uw = line.UnitWidth, uh = line.UnitHeight;
  // A unit size outside the picture becomes the whole picture. A 200 x 100 picture with 50 x 50
  // units has 4 columns and 8 cells.
  if (uw < 1 || uw > image->PictureWidth) uw = image->PictureWidth;
  if (uh <= 0 || uh > image->PictureHeight) uh = image->PictureHeight;
  image->UnitWidth = uw;
  image->UnitHeight = uh;
  // Zero remains only when the picture did not load; the test prevents a division by zero.
  if (uw != 0 && uh != 0) {
    image->CellCount = (image->PictureWidth / uw) * (image->PictureHeight / uh);
    image->Columns = image->PictureWidth / uw;
  } else {
    image->CellCount = 1;
    image->Columns = 1;
  }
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

int LoadSpriteSheet(std::string_view path, SpriteSheet* sheet) {
  if (!sheet) return 0;
  std::unique_ptr<readers::DataFile> f = OpenDataFile(path);
  if (!f) return 0;
  sheet->Clear();
  auto read = std::make_unique<readers::ApjSheet>();
  // A partial read does not return early: what arrived is still copied, and the result is passed
  // on at the end.
  const int whole = readers::ReadApjSheet(f.get(), read.get());
  sheet->ScreenWidth = read->ScreenWidth;
  sheet->ScreenHeight = read->ScreenHeight;
  std::copy(std::begin(read->Options), std::end(read->Options), sheet->Options);
  std::copy(std::begin(read->Crossthatch), std::end(read->Crossthatch), sheet->Crossthatch);
  sheet->Background = read->Background;
  sheet->ImageCount = read->ImageCount;
  const std::string folder = SplitPath(path).folder;
  // Bounded by the records actually read; later slots stay as Clear left them.
  for (int i = 0; i < read->ImagesRead; ++i) {
    LoadImage(folder, read->Images[i], &sheet->Images[i]);
    if (read->Images[i].HasUnitSize) FitUnitSize(read->Images[i], &sheet->Images[i]);
  }
  sheet->ObjectCount = read->ObjectCount;
  std::copy(std::begin(read->Objects), std::end(read->Objects), sheet->Objects);
  return whole;
}

int FreeSpriteSheet(SpriteSheet* sheet) {
  if (!sheet) return 1;
  for (SheetImage& i : sheet->Images) i.Surface.reset();
  sheet->ImageCount = 0;
  sheet->ObjectCount = 0;
  return 1;
}

}  // namespace engine
