/*
 * Picture paths are built here from the media folders and handed to LoadBitmapSurface, so each
 * successful load gives a new surface that the caller owns. Event and command pictures share one
 * helper that pastes a picture into a freshly loaded frame. MakeBattlefieldPath stops at the path,
 * and MirrorFrames works on a surface already in memory.
 */
#include "engine/picture/pictures.h"

#include "engine/media/media_folders.h"

namespace engine {
namespace {

SurfacePtr LoadFramed(const std::string& inner_path) {
  SurfacePtr frame = LoadBitmapSurface(PathPrintf("%s\\Event\\Com-eve.BMP", Media().Data2Bitmap.c_str()));
  if (!frame) return nullptr;
  if (SurfacePtr inner = LoadBitmapSurface(inner_path)) platform::Blit(*frame, 10, 23, *inner, inner->Bounds());
  // The key goes on after the paste, so pixels of the inner picture that match it are transparent
  // too.
  SetSurfaceColorKey(frame.get(), 0xFF0000);
  return frame;
}

}  // namespace

SurfacePtr LoadFace(int general, int size) {
  if (general < 0 || general > 219) return nullptr;
  // Size 40 and general 7 give face\40\f40-007.BMP.
  return LoadBitmapSurface(PathPrintf("%s\\face\\%d\\f%d-%03d.BMP", Media().Data1Bitmap.c_str(), size, size, general));
}

SurfacePtr LoadEventPicture(int index) {
  return LoadFramed(PathPrintf("%s\\Event\\event%02d.BMP", Media().Data2Bitmap.c_str(), index < 23 ? index : 17));
}

SurfacePtr LoadCommandPicture(int number) {
  return LoadFramed(PathPrintf("%s\\Event\\command%d.BMP", Media().Data2Bitmap.c_str(), number));
}

SurfacePtr LoadBattleEventPicture(int number) {
  return LoadBitmapSurface(PathPrintf("%sAttack\\Event\\Bi%02d.BMP", Media().Data2Bitmap.c_str(), number));
}

std::string MakeBattlefieldPath(int terrain, int weather) {
  // From 9 up the plain picture is used, as for 0; terrain 3 in weather 5 gives sent03d.BMP.
  if (weather >= 9) weather = 0;
  const char* letter = "";
  switch (weather) {
    case 1:
      letter = "b";
      break;
    case 4:
      letter = "c";
      break;
    case 5:
      letter = "d";
      break;
    case 7:
      letter = "b";
      break;
    case 8:
      letter = "a";
      break;
    default:
      break;
  }
  return PathPrintf("%sBattle\\sent%02d%s.BMP", Media().Data2Bitmap.c_str(), terrain, letter);
}

SurfacePtr MirrorFrames(const platform::Surface* strip, int cell_width) {
  if (!strip || cell_width < 1) return nullptr;
  const int w = strip->Width(), h = strip->Height();
  const int cells = w / cell_width;
  SurfacePtr out = platform::Surface::Create(w, h, strip->Format());
  if (!out) return nullptr;
  for (int k = 0; k < cells; ++k) {
    // Mirroring cell by cell keeps the frames in order; flipping the whole strip would also
    // reverse their sequence.
    const platform::Rect cell{k * cell_width, 0, k * cell_width + cell_width, h};
    platform::Blit(*out, cell.left, 0, *strip, cell, platform::kBlitMirrorLR);
  }
  return out;
}

}  // namespace engine
